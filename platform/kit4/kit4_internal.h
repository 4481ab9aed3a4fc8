// What the kit's library, buffer and screen parts share: libraries opened in the current
// directory, what a failed read says, a 16-colour picture decoded to one byte a pixel, the
// geometry of an image buffer, and rectangles of pixels written to the planar screen.
#pragma once

#include <cstdint>
#include <vector>

#include "format/pcx_codec.h"
#include "platform/kit4/kit4.h"

namespace kit4::detail {

// Opens a DOS name in the current directory.
const imagelib::LibraryOpener& library_opener();

// What a read of the picture came to: a result other than KIT_OK is said once on the host's
// standard error (dos/diagnostics.h). `image` is null for the library as a whole; `part` names
// what was read ("directory", "header", "rows", "palette"). Returns the result.
int16_t said_result(int16_t result, const char* library, const char* image, const char* part);

// A 16-colour picture as a buffer holds it: its header, and width x height colour indices
// row by row.
struct DecodedPicture {
  uint8_t header[imagelib::IMAGE_HEADER_SIZE] = {};
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// The whole picture, or a code with `out` as it was (KIT_NOT_PLANAR for a header that is not
// one bit a pixel in four planes with at least one pixel).
int16_t decode_picture(const Library& library, const char* image, DecodedPicture& out);

// An image buffer: its block and the part of the picture its header gives that lies inside the
// block.
struct BufferView {
  uint8_t* base = nullptr;
  uint32_t size = 0;  // bytes of the block
  int width = 0;      // pixels of a row inside the block: at most the header's bytes per line
  int height = 0;     // whole rows inside the block
  int stride = 0;     // bytes per line
  uint8_t* pixel(int x, int y) const {
    return base + imagelib::IMAGE_HEADER_SIZE + static_cast<int64_t>(y) * stride + x;
  }
};

// False when the pointer is not the start of a far block that can hold a header.
bool view_buffer(const uint8_t* buffer, BufferView& out);

// One axis of a rectangle copy: `from` and `to` are where it starts in the source and the
// destination, `length` its size. Cut so that the source stays in 0 .. source_size - 1 and the
// destination in to_first .. to_end - 1; false when nothing is left.
bool clip_axis(int& from, int& to, int& length, int source_size, int to_first, int to_end);

// Colour indices (pixels[k * stride + i] for i < w, k < h) to screen pixels (x + i, y + k),
// each plane in turn through the map mask; the parts off the 320 x 200 screen are left out.
void write_planar(const uint8_t* pixels, int stride, int x, int y, int w, int h);

}  // namespace kit4::detail
