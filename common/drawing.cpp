#include "common/drawing.h"

namespace draw {

void sprite(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
            int16_t stride, uint8_t keyed, int16_t direction) {
  blit::draw_clipped(image, width, height, x, y, stride, keyed, direction);
}

void sprite_unclipped(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                      int16_t stride, uint8_t keyed, int16_t direction) {
  blit::draw_unclipped(image, width, height, x, y, stride, keyed, direction);
}

void sprite_from_column(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                        int16_t stride, int16_t source_x, uint8_t keyed, int16_t direction) {
  blit::draw_sprite({blit::bound()->work_buffer, blit::WORK_WIDTH}, image, width, height, x, y,
                    stride, source_x, keyed, direction, blit::Clip::TO_WINDOW);
}

void into_picture(blit::Canvas canvas, const uint8_t* image, int16_t width, int16_t height,
                  int16_t x, int16_t y, int16_t stride, uint8_t keyed, int16_t direction,
                  blit::Clip clip) {
  blit::draw_sprite(canvas, image, width, height, x, y, stride, 0, keyed, direction, clip);
}

void opaque(const uint8_t* image, int16_t source_x, int16_t source_y, int16_t destination_x,
            int16_t destination_y, int16_t right, int16_t bottom, int16_t source_stride) {
  blit::copy_image_rect(image, source_x, source_y, destination_x, destination_y, right, bottom,
                        source_stride);
}

void present(int16_t source_x, int16_t source_y, int16_t screen_x, int16_t screen_y, int16_t right,
             int16_t bottom) {
  blit::present_rect(source_x, source_y, screen_x, screen_y, right, bottom);
}

void background(const blit::GroundLineInputs& inputs) { blit::draw_background(inputs); }

}  // namespace draw
