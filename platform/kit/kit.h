// The imaging kit: display type and mode, palettes, pictures from image libraries shown on the
// screen or loaded into image buffers, buffer rectangles copied to the screen.
//
// Every operation returns 0 or a negative code (the library codes of format/image_library.h
// and the two below); the programs keep it in `kit_result`, and only the level's picture loader
// tests it (a picture that cannot be read is left without an image). A failed
// operation leaves its output (screen, palette buffer, header buffer, image buffer, out
// pointer) as it was. Every operation that takes a library path opens the library in the
// current directory, finds the picture and closes the file again.
//
// An image buffer is one far block: bytes 0..127 hold a copy of the picture's PCX header, the
// pixel (x, y) is byte 128 + y * stride + x with stride = the header's bytes per line. A new
// buffer carries a header of its own size (bytes per line = width rounded up to even) and
// zeroed pixels, so a buffer that was never loaded can still be shown.
#pragma once

#include <cstdint>

#include "format/image_library.h"

namespace kit {

constexpr int16_t DISPLAY_TYPE_VGA = 8;  // "VGA 320x200x256"
constexpr int16_t KIT_MODE_TEXT = 0;     // BIOS mode 3
constexpr int16_t KIT_MODE_GRAPHICS = 1; // the display type's graphics mode, 13h
constexpr int16_t BUFFER_KIND_CONVENTIONAL = 1;

// Codes of this kit beside the library codes.
constexpr int16_t KIT_BAD_ARGUMENT = -2;  // a display type, mode or kind it does not know, or
                                          // a pointer that is no image buffer
constexpr int16_t KIT_NO_MEMORY = -4;     // the arena has no block of that size, or the picture
                                          // does not fit the buffer it is loaded into

int16_t pcx_set_display_type(int16_t type);
// 0: text mode (always set, so the screen is cleared); 1: mode 13h, set only when the
// machine's current mode differs (another program of the chain may have left it set).
int16_t pcx_set_mode(int16_t mode);
// 768 bytes of 6-bit colour values from the picture's palette.
int16_t pcx_read_library_palette(int16_t type, const char* library, const char* image,
                                 uint8_t* palette);
int16_t pcx_set_palette(const uint8_t* palette);
// The picture with its top-left corner at screen (x, y); each row's `width` pixels are written,
// the parts that fall outside the 320 x 200 screen are left out. The palette is not touched.
int16_t pcx_show_library_image(const char* library, const char* image, int16_t x, int16_t y,
                               int16_t page);
int16_t pcx_read_library_header(const char* library, const char* image, uint8_t* header);
// Allocates (width / 8 + 2) * 8 * height + 128 bytes from the far-memory arena; a buffer larger
// than a whole screen's (320 x 200) is refused with KIT_NO_MEMORY: no picture of the game is.
int16_t pcx_create_buffer(int16_t kind, uint8_t** out, int16_t type, int16_t width,
                          int16_t height);
// Header into bytes 0..127, decoded rows after it at the picture's bytes per line. A picture
// larger than the buffer is refused (KIT_NO_MEMORY) instead of written past its end.
int16_t pcx_load_library_image(const char* library, const char* image, uint8_t* buffer);
int16_t pcx_free_buffer(uint8_t* buffer);
// The buffer's picture from (source_x, source_y) onto the screen rectangle x1..x2, y1..y2
// (inclusive), opaque and unclipped: screen offset y * 320 + x, as far as the 64000 bytes of
// the screen go; bytes outside the buffer's block are not read.
int16_t pcx_show_buffer_rect(const uint8_t* buffer, int16_t source_x, int16_t source_y,
                             int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t page);
// Size of the arena's largest free block in bytes.
int32_t pcx_largest_free_block(int16_t kind);

}  // namespace kit
