// The work-buffer blitter: frames are composed in a 320 x 200 work buffer and the play window
// is copied from it to the screen.
//
//   present_rect     work buffer -> screen (segment A000h), in words
//   copy_image_rect  image -> work buffer, opaque, in words
//   blit_sprite      keyed or unkeyed, as stored or mirrored, clipped to the viewport (levels)
//                    or to the clip window (hub and intro)
//   draw_clipped     a picture's top-left part at (x, y) of the work buffer, clipped
//   draw_unclipped   the same without the clip
//   draw_sprite      either into another image buffer, or from a later column of the picture
//   draw_background  background buffer -> work buffer around the wrap point (levels)
//
// An image buffer is one far block: a 128-byte header, then the pixel (x, y) at byte
// 128 + y * stride + x. Every address is a 16-bit offset from the buffer's start, wrapping
// within its 64 KB as the original's did; a byte whose offset lies outside the buffer's block
// is neither read (it counts as transparent, or is skipped by a copy) nor written, so no
// argument makes a write leave its destination. A pointer that is no far block counts as one
// whole 64 KB segment.
//
// Each program binds its own BlitterState once; the level engine's state holds its viewport
// and buffers there, the hub and the intro theirs with a clip window.
#pragma once

#include <cstdint>

namespace blit {

constexpr int WORK_WIDTH = 320;   // pixels, also the stride of work and background buffers
constexpr int WORK_HEIGHT = 200;
constexpr int IMAGE_HEADER_BYTES = 128;
constexpr int KEY_OFFSET = 129;   // the transparent key: pixel (1, 0) of the source picture

// The level's play window and the background's wrap point.
struct Viewport {
  int16_t left = 0;
  int16_t right = 0;
  int16_t top = 0;
  int16_t bottom = 0;
  int16_t wrap_x = 0;
  int16_t wrap_y = 0;
  int16_t scroll_margin = 0;  // not read by the blitter; part of the same table
};

// The hub's and the intro's sprite clip.
struct ClipWindow {
  int16_t clip_left = 0;
  int16_t clip_right = 0;
  int16_t clip_top = 0;
  int16_t clip_bottom = 0;
};

enum class SpriteClip : uint8_t {
  VIEWPORT,     // the level programs
  CLIP_WINDOW,  // the hub and the intro
};

// What a program's blitter works on.
struct BlitterState {
  uint8_t* work_buffer = nullptr;        // 320 x 200, destination of copies and the present source
  uint8_t* background_buffer = nullptr;  // 320 x 200, the level's landscape
  Viewport viewport{};
  ClipWindow clip_window{};
  SpriteClip sprite_clip = SpriteClip::VIEWPORT;
};

// Whether a sprite is cut to the play window: the viewport in the levels, the clip window in the
// hub and the intro.
enum class Clip : int16_t {
  NONE = 0,
  TO_WINDOW = 1,
};

// An image buffer a sprite is drawn into, and its row stride in bytes.
struct Canvas {
  uint8_t* pixels = nullptr;
  int16_t stride = WORK_WIDTH;
};

// What draw_background reads beside the viewport: the room grid's last row, the stage's
// ground-line and floor flags, background objects 1 and 3's y and background image 3's height.
struct GroundLineInputs {
  int16_t last_row = 0;
  int16_t ground_line = 0;
  int16_t floor_safe = 0;
  int16_t object1_y = 0;
  int16_t object3_y = 0;
  int16_t image3_height = 0;
};

// The state the operations below use (not owned). Bind before the first call.
void bind(BlitterState* state);
BlitterState* bound();

// Rows screen_y .. bottom: (right - screen_x) / 2 + 1 words each, from work-buffer pixel
// (source_x, source_y + k) to screen pixel (screen_x, screen_y + k).
void present_rect(int16_t source_x, int16_t source_y, int16_t screen_x, int16_t screen_y,
                  int16_t right, int16_t bottom);

// Rows destination_y .. bottom: (right - destination_x + 1) / 2 + 1 words each, opaque, from
// the image at (source_x, source_y + k) into the work buffer at (destination_x, destination_y + k).
void copy_image_rect(const uint8_t* image, int16_t source_x, int16_t source_y,
                     int16_t destination_x, int16_t destination_y, int16_t right, int16_t bottom,
                     int16_t source_stride);

// The destination rectangle x1 <= x < x2, y1 <= y < y2. keyed: leave out the source's key
// byte (else colour 0); direction > 0 as stored, <= 0 mirrored; clip > 0 clips to the viewport
// (or the clip window). Rows are drawn in pixel pairs and leave out the last two source columns
// (four when mirrored).
void blit_sprite(const uint8_t* source, uint8_t* destination, int16_t x1, int16_t y1, int16_t x2,
                 int16_t y2, int16_t source_x, int16_t source_y, int16_t source_stride,
                 int16_t destination_stride, uint8_t keyed, int16_t direction, int16_t clip);

// A picture, its rows `stride` bytes apart, read from its top-left pixel into the destination
// rectangle x .. x + width - 1, y .. y + height - 1 of the bound state's work buffer, clipped to
// the viewport (or the clip window). keyed and direction as for blit_sprite, and like it the
// rows leave out the rectangle's last two columns (four when mirrored).
void draw_clipped(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                  int16_t stride, uint8_t keyed, int16_t direction);
// The same without the clip: a row that reaches past the buffer's right edge runs on into the
// next row.
void draw_unclipped(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                    int16_t stride, uint8_t keyed, int16_t direction);
// The general form: into `canvas`, read from column source_x of the picture's first row.
void draw_sprite(Canvas canvas, const uint8_t* image, int16_t width, int16_t height, int16_t x,
                 int16_t y, int16_t stride, int16_t source_x, uint8_t keyed, int16_t direction,
                 Clip clip);

// The background buffer into the work buffer, turned around the wrap point: up to four
// rectangles in a world with several room rows, one or two (above or below a ground line) in a
// world with one.
void draw_background(const GroundLineInputs& inputs);

// One rectangle of draw_background: the background from (source_x, source_y) onto the work
// buffer's destination_x .. right, destination_y .. bottom, as copy_image_rect takes it.
struct BackgroundPiece {
  int16_t source_x, source_y, destination_x, destination_y, right, bottom;
};
constexpr int MAX_BACKGROUND_PIECES = 4;
// The rectangles draw_background copies for the bound viewport, in its order; their number.
int background_pieces(const GroundLineInputs& inputs,
                      BackgroundPiece out[MAX_BACKGROUND_PIECES]);

}  // namespace blit
