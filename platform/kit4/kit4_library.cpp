// Library records: opening and closing them, the pictures' palettes, and a picture's four
// planes decoded to one byte a pixel.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "format/gxl_library.h"
#include "format/pcx16.h"
#include "platform/dos/diagnostics.h"
#include "platform/dos/files.h"
#include "platform/kit/kit_internal.h"
#include "platform/kit4/kit4.h"
#include "platform/kit4/kit4_internal.h"

namespace kit4 {

namespace {

// Turns the entries of an opened library into palettes and pixels for the rest of the kit. The
// calls that read or close a library first test that its record is open; decode_picture then
// checks the header, gathers the rows of the four planes and merges them into one colour index a
// pixel. open_library and decode_picture build their result in a local and move it to the caller's
// object last, so an early return leaves that object alone.
constexpr int BITS_PER_BYTE = 8;
constexpr uint8_t LEFTMOST_BIT = 0x80;

}  // namespace

namespace detail {

const imagelib::LibraryOpener& library_opener() { return kit::detail::library_opener(); }

int16_t said_result(int16_t result, const char* library, const char* image, const char* part) {
  // The one result of this kit's own; the rest are said as the 256-colour kit says them.
  if (result != KIT_NOT_PLANAR) return kit::detail::said_result(result, library, image, part);
  dos::report_data_problem(library, image, "not a 16-colour picture");
  return result;
}

int16_t decode_picture(const Library& library, const char* image, DecodedPicture& out) {
  if (image == nullptr) return KIT_BAD_ARGUMENT;
  if (!library.is_open()) return KIT_BAD_ARGUMENT;
  const char* name = library.name.c_str();
  DecodedPicture picture;
  int16_t result = imagelib::gxl_read_header(library.file, image, picture.header);
  if (result != imagelib::KIT_OK) return said_result(result, name, image, "header");
  const uint8_t* h = picture.header;
  const int width = imagelib::pcx_width(h);
  const int height = imagelib::pcx_height(h);
  const int bytes_per_line = imagelib::pcx_bytes_per_line(h);
  // The last test keeps the pixel loop inside a plane's line: a width of 320 needs 40 bytes, and
  // 39 (312 pixels) is refused.
  if (h[imagelib::PCX_OFFSET_BITS_PER_PIXEL] != 1 ||
      imagelib::pcx_planes(h) != imagelib::PCX16_PLANES || width < 1 || height < 1 ||
      bytes_per_line * BITS_PER_BYTE < width) {
    return said_result(KIT_NOT_PLANAR, name, image, "header");
  }

  // The rows as the file holds them: per row, plane 0's line first. Gathered run by run, so a
  // header that promises more than the data holds costs no more than the data.
  const uint64_t total = imagelib::pcx_decoded_size(h);
  std::vector<uint8_t> lines;
  // The rows call gets a header array of its own, so picture.header stays the one the sizes were
  // taken from.
  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  result = imagelib::gxl_read_rows(
      library.file, image, header, [&](uint64_t position, uint8_t value, uint32_t count) {
        // Cuts a run at the decoded size: with a total of 160, a run of 5 at position 158 fills
        // only 158 and 159, and one starting at 160 is dropped.
        const uint64_t end = std::min<uint64_t>(position + count, total);
        if (end <= position) return;
        if (lines.size() < end) lines.resize(static_cast<size_t>(end));
        std::memset(lines.data() + position, value, static_cast<size_t>(end - position));
      });
  if (result != imagelib::KIT_OK) return said_result(result, name, image, "rows");
  // Rows the data never reached become zero bytes, so they decode as colour 0.
  lines.resize(static_cast<size_t>(total));

  const size_t row_bytes = static_cast<size_t>(bytes_per_line) * imagelib::PCX16_PLANES;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = lines.data() + static_cast<size_t>(y) * row_bytes;
    uint8_t* pixels = picture.pixels.data() + static_cast<size_t>(y) * width;
    for (int plane = 0; plane < imagelib::PCX16_PLANES; ++plane) {
      const uint8_t* line = row + static_cast<size_t>(plane) * bytes_per_line;
      for (int x = 0; x < width; ++x) {
        if (line[x / BITS_PER_BYTE] & (LEFTMOST_BIT >> (x % BITS_PER_BYTE))) {
          // Plane p supplies bit p of the index. Pixel 10 is tested in byte 1 with mask 20h; set
          // in planes 0 and 2 only, it becomes 1 + 4 = 5.
          pixels[x] |= static_cast<uint8_t>(1 << plane);
        }
      }
    }
  }
  out = std::move(picture);
  return imagelib::KIT_OK;
}

}  // namespace detail

int16_t open_library(const char* library, Library& out) {
  if (library == nullptr) return KIT_BAD_ARGUMENT;
  Library opened;
  const int16_t result = imagelib::open_gxl_library(detail::library_opener(), library, opened.file);
  if (result != imagelib::KIT_OK) {
    return detail::said_result(result, library, nullptr, "directory");
  }
  // The name is kept because later messages about this library's pictures quote it.
  opened.name = library;
  out = std::move(opened);
  return imagelib::KIT_OK;
}

int16_t close_library(Library& library) {
  if (!library.is_open()) return KIT_BAD_ARGUMENT;
  imagelib::close_gxl_library(library.file);
  library.name.clear();
  return imagelib::KIT_OK;
}

int16_t read_palette(const Library& library, const char* image, uint8_t* palette48) {
  if (palette48 == nullptr || image == nullptr || !library.is_open()) return KIT_BAD_ARGUMENT;
  // Success takes this path too, and its code is handed back like any other. The plane layout is
  // not checked here as decode_picture does.
  return detail::said_result(imagelib::gxl_read_palette(library.file, image, palette48),
                             library.name.c_str(), image, "palette");
}

}  // namespace kit4
