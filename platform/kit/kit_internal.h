// What the kit's operations and the transition add-on share: opening libraries in the current
// directory, the geometry of an image buffer as its block and header give it, and rectangle
// copies from a buffer to the screen that never leave the block or the screen.
#pragma once

#include <cstdint>

#include "format/image_library.h"

namespace kit::detail {

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;

// Opens a DOS name in the current directory.
const imagelib::LibraryOpener& library_opener();

// What a library read of the picture came to: a result other than KIT_OK is said once on the
// host's standard error (dos/diagnostics.h). `part` names what was read ("header", "rows",
// "palette"). Returns the result.
int16_t said_result(int16_t result, const char* library, const char* image, const char* part);

// An image buffer: its block and what its header says.
struct BufferView {
  const uint8_t* base = nullptr;
  uint32_t size = 0;   // bytes of the block
  int16_t width = 0;   // xmax - xmin + 1
  int16_t height = 0;  // ymax - ymin + 1
  int16_t stride = 0;  // bytes per line
};

// False when the pointer is not the start of a far block that can hold a header.
bool view_buffer(const uint8_t* buffer, BufferView& out);

// Rectangle copy with the screen as a rectangle: source pixel (sx + i, sy + k) goes to screen
// pixel (dx + i, dy + k) for i < w, k < h; pixels off the 320 x 200 screen or from outside the
// block are left out. Returns the number of bytes stored (the caller reports them to the
// machine with pc::video_written).
uint64_t copy_rect_clipped(const BufferView& buffer, int sx, int sy, int dx, int dy, int w, int h);

}  // namespace kit::detail
