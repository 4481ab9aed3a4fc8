// The kit's display side: display type and mode, palettes, pictures and buffer rectangles on
// the screen, and the header read.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "format/pcx_codec.h"
#include "platform/dos/diagnostics.h"
#include "platform/dos/files.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_internal.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

namespace kit {

namespace {

// Display type chosen by pcx_set_display_type; the programs always pick VGA.
int16_t g_display_type = DISPLAY_TYPE_VGA;

}  // namespace

namespace detail {

const imagelib::LibraryOpener& library_opener() {
  static const imagelib::LibraryOpener open = [](const char* library) {
    return dos::open_stream(library, "rb");
  };
  return open;
}

int16_t said_result(int16_t result, const char* library, const char* image, const char* part) {
  if (result == imagelib::KIT_OK) return result;
  std::string what;
  switch (result) {
    case imagelib::KIT_CANNOT_OPEN: what = "the library cannot be opened"; break;
    case imagelib::KIT_SHORT_READ: what = std::string(part) + " past the end of the library"; break;
    case imagelib::KIT_NOT_PCX: what = "not a PCX picture"; break;
    case imagelib::KIT_BAD_PALETTE_MARKER: what = "no palette after the picture"; break;
    case imagelib::KIT_BAD_VERSION: what = "not a version 5 PCX picture"; break;
    case imagelib::KIT_BAD_LIBRARY: what = "not an image library"; break;
    case imagelib::KIT_BAD_ENTRY: what = "a damaged entry before it in the library"; break;
    case imagelib::KIT_NOT_FOUND: what = "not in the library"; break;
    case KIT_NO_MEMORY: what = "larger than its buffer"; break;
    default: what = "cannot be read (result " + std::to_string(result) + ")"; break;
  }
  dos::report_data_problem(library, image, what.c_str());
  return result;
}

}  // namespace detail

int16_t pcx_set_display_type(int16_t type) {
  if (type != DISPLAY_TYPE_VGA) return KIT_BAD_ARGUMENT;
  g_display_type = type;
  return imagelib::KIT_OK;
}

int16_t pcx_set_mode(int16_t mode) {
  if (mode == KIT_MODE_TEXT) {
    bios::set_video_mode(pc::MODE_TEXT);
    return imagelib::KIT_OK;
  }
  if (mode == KIT_MODE_GRAPHICS && g_display_type == DISPLAY_TYPE_VGA) {
    // The machine's mode, which the program before this one may have left in graphics.
    if (bios::video_mode() != pc::MODE_VGA) bios::set_video_mode(pc::MODE_VGA);
    return imagelib::KIT_OK;
  }
  return KIT_BAD_ARGUMENT;
}

int16_t pcx_read_library_palette(int16_t type, const char* library, const char* image,
                                 uint8_t* palette) {
  if (type != DISPLAY_TYPE_VGA || palette == nullptr) return KIT_BAD_ARGUMENT;
  return detail::said_result(
      imagelib::library_read_palette(detail::library_opener(), library, image, palette), library,
      image, "palette");
}

int16_t pcx_set_palette(const uint8_t* palette) {
  if (palette == nullptr) return KIT_BAD_ARGUMENT;
  pc::set_palette(palette);
  return imagelib::KIT_OK;
}

int16_t pcx_read_library_header(const char* library, const char* image, uint8_t* header) {
  if (header == nullptr) return KIT_BAD_ARGUMENT;
  return detail::said_result(
      imagelib::library_read_header(detail::library_opener(), library, image, header), library,
      image, "header");
}

int16_t pcx_show_library_image(const char* library, const char* image, int16_t x, int16_t y,
                               int16_t /*page: mode 13h has one*/) {
  // Draw on a copy of the screen and show it only when the whole picture was read.
  std::vector<uint8_t> screen(pc::vga_memory(), pc::vga_memory() + detail::SCREEN_BYTES);
  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  uint64_t row_length = 0;  // decoded bytes of one row: bytes per line x planes
  uint64_t width = 0;       // of which the picture's own pixels
  uint64_t stored = 0;
  const int16_t result = imagelib::library_read_rows(
      detail::library_opener(), library, image, header,
      [&](uint64_t position, uint8_t value, uint32_t count) {
        for (uint64_t p = position; p < position + count; ++p) {
          const uint64_t row = p / row_length, column = p % row_length;
          if (column >= width) continue;
          const int64_t sx = x + static_cast<int64_t>(column), sy = y + static_cast<int64_t>(row);
          if (sx < 0 || sx >= detail::SCREEN_WIDTH || sy < 0 || sy >= detail::SCREEN_HEIGHT) continue;
          screen[static_cast<size_t>(sy * detail::SCREEN_WIDTH + sx)] = value;
          ++stored;
        }
      },
      [&](const uint8_t* h) {
        // Without positive bytes per line and planes no run comes; the 1 keeps the division defined.
        row_length = static_cast<uint64_t>(std::max<int16_t>(imagelib::pcx_bytes_per_line(h), 1)) *
                     std::max<uint8_t>(imagelib::pcx_planes(h), 1);
        width = static_cast<uint64_t>(std::max<int16_t>(imagelib::pcx_width(h), 0));
      });
  if (result != imagelib::KIT_OK) return detail::said_result(result, library, image, "rows");
  std::memcpy(pc::vga_memory(), screen.data(), screen.size());
  pc::video_written(stored);
  return imagelib::KIT_OK;
}

int16_t pcx_show_buffer_rect(const uint8_t* buffer, int16_t source_x, int16_t source_y,
                             int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                             int16_t /*page: mode 13h has one*/) {
  detail::BufferView view;
  if (!detail::view_buffer(buffer, view)) return KIT_BAD_ARGUMENT;
  uint8_t* screen = pc::vga_memory();
  const int64_t columns = static_cast<int64_t>(x2) - x1 + 1;
  uint64_t stored = 0;
  for (int64_t k = 0; k <= static_cast<int64_t>(y2) - y1; ++k) {
    // Unclipped: a row runs on in screen memory as the offsets say, up to the screen's end.
    const int64_t dst = (y1 + k) * detail::SCREEN_WIDTH + x1;
    const int64_t src = imagelib::IMAGE_HEADER_SIZE + (source_y + k) * view.stride + source_x;
    const int64_t lo = std::max<int64_t>({0, -dst, imagelib::IMAGE_HEADER_SIZE - src});
    const int64_t hi = std::min<int64_t>({columns, detail::SCREEN_BYTES - dst,
                                          static_cast<int64_t>(view.size) - src});
    if (lo >= hi) continue;
    std::memcpy(screen + dst + lo, view.base + src + lo, static_cast<size_t>(hi - lo));
    stored += static_cast<uint64_t>(hi - lo);
  }
  pc::video_written(stored);
  return imagelib::KIT_OK;
}

}  // namespace kit
