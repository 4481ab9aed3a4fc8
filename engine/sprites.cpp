/*
 * Passes one picture to the blitter with the level's work buffer as target; a null image or a size
 * of zero or less returns first.
 */
#include "engine/sprites.h"

#include "common/blitter.h"

namespace engine {

void draw_keyed(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                int16_t direction) {
  if (image == nullptr || width <= 0 || height <= 0) return;
  blit::blit_sprite(image, level().work_buffer, x, y, static_cast<int16_t>(x + width),
                    static_cast<int16_t>(y + height), 0, 0, width, blit::WORK_WIDTH, 1,
                    direction, 1);
}

}  // namespace engine
