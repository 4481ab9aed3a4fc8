// The drawing seam's pictures: library pictures loaded into image buffers and freed, shown
// straight on the screen, loaded into a buffer that exists, and the blank buffers frames are
// composed in; text mode and the free-memory figure through the edition's kit. Libraries are
// named by their 256-colour paths (common/library_names.h).
//
// The 256-colour edition makes exactly the calls of kit 3.56 the programs always made. The
// 16-colour edition uses kit 4.00: a library is opened into a library record, once for a burst
// of loads (LibraryBurst) or around a single call; a picture loaded for drawing comes with its
// ".msk" mask, and the seam remembers, for every image buffer it loaded, its mask and the
// left-facing picture that stands in for it when it is drawn facing left (set_twin). The
// background buffer is 328 pixels wide there.
//
// Every kit result goes to svc::kit_result.
#pragma once

#include <cstdint>

namespace draw {

// The background buffer's width: 320 in the 256-colour edition, 328 in the 16-colour one.
int16_t background_width();

// While it lives, loads from that library share one open library record (16-colour edition;
// nothing in the 256-colour one). Bursts do not nest: an inner one is ignored.
class LibraryBurst {
 public:
  explicit LibraryBurst(const char* library);
  ~LibraryBurst();
  LibraryBurst(const LibraryBurst&) = delete;
  LibraryBurst& operator=(const LibraryBurst&) = delete;

 private:
  bool opened_ = false;
};

// The picture in a new image buffer (`image`), its width rounded up to even (the buffer's
// stride) and its height; its 128-byte header copied into `header`. A picture that cannot be
// had (missing, damaged, too large for memory; in the 16-colour edition also one without its
// mask) leaves `image` null and the sizes 0.
void load_picture(const char* library, const char* name, uint8_t* header, uint8_t*& image,
                  int16_t& width, int16_t& height);
// Frees a loaded picture (and its mask) or a created buffer; the pointer becomes null. What
// the seam knew of it (mask, twin, being another's twin) is forgotten.
void free_picture(uint8_t*& image);

// In the 16-colour edition a draw of `image` facing left (direction 0 or below) draws `twin`
// as stored; null forgets it. Nothing in the 256-colour edition, which mirrors.
void set_twin(const uint8_t* image, const uint8_t* twin);
// What the seam keeps of a loaded picture: its mask and its left twin (null when none).
const uint8_t* mask_of(const uint8_t* image);
const uint8_t* twin_of(const uint8_t* image);
// Everything the seam keeps forgotten (a program's start).
void forget_pictures();

// The hub's pictures: in the 256-colour edition the header read, a buffer of the size it gives
// (the width rounded up to even) created when that size is positive and the picture loaded into
// it, no result checked; the sizes are the header's, the width rounded. In the 16-colour edition
// load_picture when `masked`, else the picture alone; a picture that cannot be had leaves
// `image` null and the sizes 0.
void load_sized_picture(const char* library, const char* name, uint8_t*& image, int16_t& width,
                        int16_t& height, bool masked);

// A new width x height buffer (the edition's display type) with the picture's pixels in its
// top-left corner; null when the buffer cannot be had. In the 16-colour edition the picture
// copied in, and with `masked` its mask remembered with the buffer (a picture without its mask
// gives no buffer).
uint8_t* load_fixed_picture(const char* library, const char* name, int16_t width, int16_t height,
                            bool masked);

// The scenes' pictures: a new buffer of the picture's own size, kit 3.56's add-on load in the
// 256-colour edition; in the 16-colour edition kit 4.00's, with `masked` also its mask. `image`
// stays null when the picture cannot be had.
void load_scene_picture(const char* library, const char* name, uint8_t*& image, bool masked);

// The picture straight onto the screen with its top-left corner at (x, y).
void show_picture(const char* library, const char* name, int16_t x, int16_t y);

// The buffer's pixels from (source_x, source_y) onto the screen's x1 .. x2, y1 .. y2
// (inclusive), opaque.
void show_buffer(const uint8_t* buffer, int16_t source_x, int16_t source_y, int16_t x1,
                 int16_t y1, int16_t x2, int16_t y2);

// The display type the edition's kit is set to: 320 x 200 x 256 (kit 3.56's 8) or 320 x 200 x
// 16 (kit 4.00's 2).
int16_t display_type();
// The picture's palette from its library into `palette`: 256 colours (768 bytes) in the
// 256-colour edition, the 16 of its header (48 bytes) in the 16-colour one. The palette stays
// as it was when the picture cannot be read.
void read_palette(const char* library, const char* name, uint8_t* palette);
// The colour registers from `palette` (all 256 entries, or entries 0..15 from its first 48
// bytes).
void set_palette(const uint8_t* palette);

// A new width x height buffer (the edition's display type).
void create_buffer(uint8_t*& buffer, int16_t width, int16_t height);
// The picture's pixels into the top-left of a buffer that exists.
void load_into_buffer(const char* library, const char* name, uint8_t* buffer);

// Text mode through the edition's kit (the screen cleared), result into kit_result.
void text_mode();
// The arena's largest free block as the edition's kit reports it, in bytes.
int32_t largest_free_block();

}  // namespace draw
