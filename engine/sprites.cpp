/*
 * Funnels the pictures from the header's draw templates into the shared sprite routine.
 */
#include "engine/sprites.h"

#include "common/drawing.h"

namespace engine {

void draw_keyed(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                int16_t direction) {
  // Stops a null image before draw::sprite gets it.
  if (image == nullptr || width <= 0 || height <= 0) return;
  draw::sprite(image, width, height, x, y, width, 1, direction);
}

}  // namespace engine
