// libFuzzer target: the picture search and the header, palette and row reads over arbitrary
// library bytes. Besides the sanitizers' findings it traps when a read breaks its promises:
// a run past the picture's size, or an output changed by a read that failed.
#include <cstdio>
#include <cstring>
#include <vector>

#include "format/image_library.h"
#include "format/pcx_codec.h"
#include "fuzz_input.h"

namespace {

constexpr uint8_t SENTINEL = 0xA7;
constexpr size_t ROW_BYTES_KEPT = 4096;  // like a small image buffer

void require(bool condition) {
  if (!condition) __builtin_trap();
}

bool untouched(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != SENTINEL) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input;
  if (!fuzz::split_input(data, size, input) || input.library_size == 0) return 0;
  // fmemopen wants a writable buffer even for reading.
  std::vector<uint8_t> library(input.library, input.library + input.library_size);
  const imagelib::LibraryOpener open = [&](const char*) {
    return fmemopen(library.data(), library.size(), "rb");
  };
  const char* name = input.name.c_str();

  // The search alone.
  if (std::FILE* f = open("lib")) {
    imagelib::ImageLocation where;
    const int16_t result = imagelib::find_image(f, imagelib::make_library_key(name), where);
    require(result == imagelib::KIT_OK || result == imagelib::KIT_BAD_LIBRARY ||
            result == imagelib::KIT_BAD_ENTRY || result == imagelib::KIT_NOT_FOUND);
    if (result == imagelib::KIT_OK) require(where.data_offset <= library.size());
    std::fclose(f);
  }

  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  std::memset(header, SENTINEL, sizeof header);
  const int16_t header_result = imagelib::library_read_header(open, "lib", name, header);
  if (header_result != imagelib::KIT_OK) require(untouched(header, sizeof header));

  uint8_t palette[imagelib::PALETTE_BYTES];
  std::memset(palette, SENTINEL, sizeof palette);
  if (imagelib::library_read_palette(open, "lib", name, palette) != imagelib::KIT_OK) {
    require(untouched(palette, sizeof palette));
  }

  uint8_t rows_header[imagelib::IMAGE_HEADER_SIZE];
  std::memset(rows_header, SENTINEL, sizeof rows_header);
  std::vector<uint8_t> kept(ROW_BYTES_KEPT);
  uint64_t total = 0;
  const int16_t rows_result = imagelib::library_read_rows(
      open, "lib", name, rows_header,
      [&](uint64_t position, uint8_t value, uint32_t count) {
        require(count > 0 && position + count <= total);
        if (position < kept.size()) {
          const size_t n = static_cast<size_t>(std::min<uint64_t>(count, kept.size() - position));
          std::memset(kept.data() + position, value, n);
        }
      },
      [&](const uint8_t* h) { total = imagelib::pcx_decoded_size(h); });
  if (rows_result != imagelib::KIT_OK) require(untouched(rows_header, sizeof rows_header));
  return 0;
}
