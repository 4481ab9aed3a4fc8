// The drawing seam: the one place that knows how a picture reaches the work buffer and how the
// work buffer reaches the screen. Every draw of the levels, the hub and the intro goes through
// it. In the 256-colour edition each function here is one call of the work-buffer blitter
// (common/blitter.h), whose comments give the exact rectangles. In the 16-colour edition they
// are kit 4.00 blits (platform/kit4/kit4.h) of the exact width x height rectangle: a keyed
// sprite is its mask ANDed in and the picture ORed over it, facing left it is the picture's
// left twin as stored (common/picture_files.h), clipped to the same window as the 256-colour
// clip; unkeyed sprites, opaque rectangles and the background's pieces are copies; the present
// is the kit's buffer-to-screen copy. The pictures themselves come from common/picture_files.h.
//
//   sprite              a picture into the work buffer, keyed or not, as stored or mirrored,
//                       clipped to the play window (the clip window in the hub and the intro)
//   sprite_unclipped    the same, not clipped
//   sprite_from_column  the same clipped, read from a later column (a strip's wrap piece)
//   into_picture        a picture into another picture (the door canvas, the intro's title)
//   opaque              a rectangle of a picture copied into the work buffer as it is
//   present             a rectangle of the work buffer onto the screen
//   background          the level's background into the work buffer around the wrap point
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace draw {

// The picture's top-left width x height pixels (rows `stride` bytes apart) at (x, y) of the work
// buffer, clipped; keyed leaves out its key colour; direction > 0 as stored, <= 0 mirrored.
void sprite(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
            int16_t stride, uint8_t keyed, int16_t direction);

// As sprite, without the clip.
void sprite_unclipped(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                      int16_t stride, uint8_t keyed, int16_t direction);

// As sprite, read from column source_x of the picture's first row.
void sprite_from_column(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                        int16_t stride, int16_t source_x, uint8_t keyed, int16_t direction);

// As sprite, into `canvas` instead of the work buffer, clipped or not.
void into_picture(blit::Canvas canvas, const uint8_t* image, int16_t width, int16_t height,
                  int16_t x, int16_t y, int16_t stride, uint8_t keyed, int16_t direction,
                  blit::Clip clip);

// The image's rectangle from (source_x, source_y) onto the work buffer's destination_x .. right,
// destination_y .. bottom, opaque.
void opaque(const uint8_t* image, int16_t source_x, int16_t source_y, int16_t destination_x,
            int16_t destination_y, int16_t right, int16_t bottom, int16_t source_stride);

// The work buffer from (source_x, source_y) onto the screen's screen_x .. right,
// screen_y .. bottom.
void present(int16_t source_x, int16_t source_y, int16_t screen_x, int16_t screen_y, int16_t right,
             int16_t bottom);

// The level's background buffer into the work buffer, turned around the wrap point.
void background(const blit::GroundLineInputs& inputs);

}  // namespace draw
