// Pictures of the level's image sets drawn into the work buffer: the sizes of a set's image
// (0 for a number outside the set), and the keyed, clipped draw every sprite of a frame uses.
#pragma once

#include <cstdint>

#include "engine/level_state.h"

namespace engine {

// The facing that draws a picture as stored (a facing of 0 or below mirrors it).
constexpr int16_t AS_STORED = 2;

template <int N>
int16_t set_width(const ImageSet<N>& set, int n) {
  return (n >= 0 && n <= N) ? set.width[n] : 0;
}
template <int N>
int16_t set_height(const ImageSet<N>& set, int n) {
  return (n >= 0 && n <= N) ? set.height[n] : 0;
}

// A picture keyed by its pixel (1, 0) into the work buffer with its top-left corner at (x, y),
// as stored or mirrored by `direction`, clipped to the play window. A picture that is not
// loaded, or has no size, draws nothing.
void draw_keyed(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                int16_t direction);

// Image n of a set, its top-left corner at (x, y); nothing for a number outside the set.
template <int N>
void draw_set_image(const ImageSet<N>& set, int n, int16_t x, int16_t y, int16_t direction) {
  if (n < 1 || n > N) return;
  draw_keyed(set.image[n], set.width[n], set.height[n], x, y, direction);
}

// Image n of a set centred on (x, y).
template <int N>
void draw_set_image_centred(const ImageSet<N>& set, int n, int16_t x, int16_t y,
                            int16_t direction) {
  if (n < 1 || n > N) return;
  draw_set_image(set, n, static_cast<int16_t>(x - set.width[n] / 2),
                 static_cast<int16_t>(y - set.height[n] / 2), direction);
}

}  // namespace engine
