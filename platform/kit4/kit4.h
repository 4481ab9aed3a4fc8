// The imaging kit of the 16-colour edition (version 4.00, graphics kernel 1.00): display type
// and mode, library records of the ".gxl" picture libraries, palettes, pictures shown on the
// planar screen or loaded into image buffers with their masks, virtual buffers, blits with a
// raster operation between buffers, and buffer rectangles copied to the planar screen.
//
// Every operation returns 0 or a negative code (the library codes of format/image_library.h
// and the kit's own below); the programs keep it in `kit_result`. A failed operation leaves its
// outputs (screen, palette, library record, out pointers, buffers) as they were, and a picture
// that cannot be read is said once on the host's standard error (dos/diagnostics.h).
//
// A library is opened once into a library record (its directory read whole), used for several
// pictures and closed; a library name is a DOS name in the current directory. Pictures are
// found by name as the format finds them (upper-cased, the first of two entries of one name).
//
// New buffers have the layout of the 256-colour kit's (platform/kit/kit.h): one far block from
// the arena of (width / 8 + 2) * 8 * height + 128 bytes; bytes 0..127 a PCX header that says the
// buffer's width and height, one byte a pixel and bytes per line = the width rounded up to
// even; pixel (x, y) at byte 128 + y * stride + x, a colour 0..15; its header says only its
// size, its pixels 0. A loaded picture costs what it costs on the card: its block is its own
// header (its palette at bytes 16..63 included) and its rows as the card's planes hold them, one
// bit a pixel, four planes (a mask one); the kit reads it in the one-byte layout (pixels_of).
//
// Screen writes go through the card's registers (ports 3C4h/3C5h, 3CEh/3CFh): each plane in
// turn through the map mask, in write mode 0, the edge bytes of a rectangle through the bit
// mask against the latches. The card pays the video pace for every byte it stores, and the
// kit's writes leave its registers and latches as the program had them.
#pragma once

#include <cstdint>
#include <string>

#include "format/gxl_library.h"
#include "format/image_library.h"

namespace kit4 {

constexpr int16_t DISPLAY_TYPE_EGA = 2;   // "EGA 320x200x16"
constexpr int16_t KIT_MODE_TEXT = 0;      // BIOS mode 3
constexpr int16_t KIT_MODE_GRAPHICS = 1;  // the display type's graphics mode, 0Dh

constexpr int16_t SCREEN_WIDTH_PX = 320;
constexpr int16_t SCREEN_HEIGHT_PX = 200;
constexpr int PALETTE16_BYTES = 48;  // 16 colours' red, green, blue

// Codes of this kit beside the library codes.
constexpr int16_t KIT_BAD_ARGUMENT = -2;  // a display type, mode or raster operation it does
                                          // not know, a size below 1, a library record that is
                                          // not open, or a pointer that is no image buffer
constexpr int16_t KIT_NO_MEMORY = -4;     // the arena has no block of that size
constexpr int16_t KIT_NOT_PLANAR = -6;    // the picture is not one bit a pixel in four planes,
                                          // or its header gives it no pixels

// An open library: its DOS name and its file with the directory. Moved, never copied; closed
// when it goes.
struct Library {
  std::string name;
  imagelib::GxlLibrary file;

  bool is_open() const { return file.file != nullptr; }
};

// How a blit combines a source pixel with the destination pixel it lands on.
enum class Rop : uint8_t { COPY = 0, AND = 1, OR = 2, XOR = 3 };

// A destination rectangle a blit stays inside, bounds inclusive.
struct Clip {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};

int16_t set_display_type(int16_t type);
// 0: text mode (always set, so the screen is cleared); 1: mode 0Dh, set only when the machine's
// current mode differs (another program of the chain may have left it set).
int16_t set_mode(int16_t mode);

// Opens the library and reads its directory into `out`, closing what `out` held before.
// KIT_CANNOT_OPEN, KIT_BAD_LIBRARY (a header cut short or its first word not CA01h),
// KIT_SHORT_READ (the file ends inside the directory); `out` untouched on failure.
int16_t open_library(const char* library, Library& out);
int16_t close_library(Library& library);

// The picture's 16 colours as its header holds them (bytes 16..63, 8-bit values).
int16_t read_palette(const Library& library, const char* image, uint8_t* palette48);
// Palette entries 0..15 (what mode 0Dh shows) from 16 colours of 8-bit values, each cut to the
// DAC's 6 bits as the 256-colour kit cuts a picture's 8-bit palette; entries 16..255 stay.
int16_t set_palette(const uint8_t* palette48);

// The picture with its top-left corner at screen (x, y); the parts that fall outside the
// 320 x 200 screen are left out. The palette is not touched.
int16_t show_image(const Library& library, const char* image, int16_t x, int16_t y);

// The picture in a new image buffer; with `mask`, also its mask (imagelib::mask_name of the
// image: "pod1.pcx" -> "pod1.msk") in a buffer of its own. Nothing is allocated and the out
// pointers stay unless every picture asked for was read and got its buffer.
int16_t load_image(const Library& library, const char* image, uint8_t*& buffer);
int16_t load_image(const Library& library, const char* image, uint8_t*& buffer, uint8_t*& mask);
// Frees a loaded picture and its mask (nullptr when it has none); nothing is freed unless both
// are image buffers.
int16_t free_image(uint8_t* buffer, uint8_t* mask = nullptr);

// A buffer's or a loaded picture's pixels as the kit reads and writes them: a header in the
// layout of a new buffer (the width, the height, the even stride), then pixel (x, y) at byte
// 128 + y * stride + x. A new buffer is its own; a loaded picture's block holds the picture as
// the card's planes do (one bit a pixel in four planes, a mask in one) and these are a copy of
// it the kit keeps beside it. nullptr for a pointer that is no buffer.
uint8_t* pixels_of(const uint8_t* buffer);

// A new buffer of the size, pixels 0.
int16_t create_buffer(int16_t width, int16_t height, uint8_t*& out);
int16_t free_buffer(uint8_t* buffer);

// The w x h rectangle of `source` at (sx, sy) onto `destination` at (dx, dy), each pixel
// combined with the one under it by `rop`. Pixels outside either buffer or outside `clip`
// (when given, in destination coordinates) are left out. Source and destination may be the
// same buffer: the rectangle is read whole before it is written.
int16_t blit(const uint8_t* source, int16_t sx, int16_t sy, int16_t w, int16_t h,
             uint8_t* destination, int16_t dx, int16_t dy, Rop rop, const Clip* clip);

// The buffer's pixels from (source_x, source_y) onto the screen rectangle x1..x2, y1..y2
// (inclusive), opaque; the parts outside the buffer or the 320 x 200 screen are left out.
int16_t show_buffer_rect(const uint8_t* buffer, int16_t source_x, int16_t source_y, int16_t x1,
                         int16_t y1, int16_t x2, int16_t y2);

// Size of the arena's largest free block in bytes.
int32_t largest_free_block();

}  // namespace kit4
