#include "common/drawing.h"

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "platform/kit4/kit4.h"

namespace draw {
namespace {

// The rectangle a clipped sprite stays inside, as the 256-colour blitter cuts it: the play
// window from 2 columns left of it to 5 right of it (the levels), or the clip window to 3
// columns right of it and a row short of its bottom (the hub and the intro).
kit4::Clip window_clip() {
  const blit::BlitterState& s = *blit::bound();
  if (s.sprite_clip == blit::SpriteClip::VIEWPORT) {
    const blit::Viewport& v = s.viewport;
    return {static_cast<int16_t>(v.left - 2), v.top, static_cast<int16_t>(v.right + 5), v.bottom};
  }
  const blit::ClipWindow& c = s.clip_window;
  return {c.clip_left, c.clip_top, static_cast<int16_t>(c.clip_right + 3),
          static_cast<int16_t>(c.clip_bottom - 1)};
}

// The 16-colour sprite: facing left, the picture's left twin as stored (the picture itself when
// it has none); keyed, its mask ANDed in and the picture ORed over it, so the destination stays
// where the mask is 15 and takes the picture where it is 0; unkeyed (or without a mask) a copy.
// The width x height rectangle from column source_x, clipped to the window when asked.
void masked_sprite(uint8_t* destination, const uint8_t* image, int16_t width, int16_t height,
                   int16_t x, int16_t y, int16_t source_x, uint8_t keyed, int16_t direction,
                   bool clipped) {
  if (image == nullptr || destination == nullptr) return;
  if (direction <= 0) {
    if (const uint8_t* twin = twin_of(image)) image = twin;
  }
  const kit4::Clip clip = window_clip();
  const kit4::Clip* to = clipped ? &clip : nullptr;
  const uint8_t* mask = keyed ? mask_of(image) : nullptr;
  if (mask != nullptr) {
    svc::kit_result = kit4::blit(mask, source_x, 0, width, height, destination, x, y,
                                 kit4::Rop::AND, to);
    svc::kit_result = kit4::blit(image, source_x, 0, width, height, destination, x, y,
                                 kit4::Rop::OR, to);
  } else {
    svc::kit_result = kit4::blit(image, source_x, 0, width, height, destination, x, y,
                                 kit4::Rop::COPY, to);
  }
}

// The inclusive rectangle from (source_x, source_y) of `image` onto the work buffer's
// destination_x .. right, destination_y .. bottom, copied.
void copy_rect(const uint8_t* image, int16_t source_x, int16_t source_y, int16_t destination_x,
               int16_t destination_y, int16_t right, int16_t bottom) {
  const int w = right - destination_x + 1, h = bottom - destination_y + 1;
  if (w <= 0 || h <= 0) return;
  svc::kit_result = kit4::blit(image, source_x, source_y, static_cast<int16_t>(w),
                               static_cast<int16_t>(h), blit::bound()->work_buffer,
                               destination_x, destination_y, kit4::Rop::COPY, nullptr);
}

}  // namespace

void sprite(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
            int16_t stride, uint8_t keyed, int16_t direction) {
  if (game::ega()) {
    masked_sprite(blit::bound()->work_buffer, image, width, height, x, y, 0, keyed, direction,
                  true);
    return;
  }
  blit::draw_clipped(image, width, height, x, y, stride, keyed, direction);
}

void sprite_unclipped(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                      int16_t stride, uint8_t keyed, int16_t direction) {
  if (game::ega()) {
    masked_sprite(blit::bound()->work_buffer, image, width, height, x, y, 0, keyed, direction,
                  false);
    return;
  }
  blit::draw_unclipped(image, width, height, x, y, stride, keyed, direction);
}

void sprite_from_column(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                        int16_t stride, int16_t source_x, uint8_t keyed, int16_t direction) {
  if (game::ega()) {
    masked_sprite(blit::bound()->work_buffer, image, width, height, x, y, source_x, keyed,
                  direction, true);
    return;
  }
  blit::draw_sprite({blit::bound()->work_buffer, blit::WORK_WIDTH}, image, width, height, x, y,
                    stride, source_x, keyed, direction, blit::Clip::TO_WINDOW);
}

void into_picture(blit::Canvas canvas, const uint8_t* image, int16_t width, int16_t height,
                  int16_t x, int16_t y, int16_t stride, uint8_t keyed, int16_t direction,
                  blit::Clip clip) {
  if (game::ega()) {
    masked_sprite(canvas.pixels, image, width, height, x, y, 0, keyed, direction,
                  clip == blit::Clip::TO_WINDOW);
    return;
  }
  blit::draw_sprite(canvas, image, width, height, x, y, stride, 0, keyed, direction, clip);
}

void opaque(const uint8_t* image, int16_t source_x, int16_t source_y, int16_t destination_x,
            int16_t destination_y, int16_t right, int16_t bottom, int16_t source_stride) {
  if (game::ega()) {
    copy_rect(image, source_x, source_y, destination_x, destination_y, right, bottom);
    return;
  }
  blit::copy_image_rect(image, source_x, source_y, destination_x, destination_y, right, bottom,
                        source_stride);
}

void present(int16_t source_x, int16_t source_y, int16_t screen_x, int16_t screen_y, int16_t right,
             int16_t bottom) {
  if (game::ega()) {
    svc::kit_result = kit4::show_buffer_rect(blit::bound()->work_buffer, source_x, source_y,
                                             screen_x, screen_y, right, bottom);
    return;
  }
  blit::present_rect(source_x, source_y, screen_x, screen_y, right, bottom);
}

void background(const blit::GroundLineInputs& inputs) {
  if (game::ega()) {
    blit::BackgroundPiece pieces[blit::MAX_BACKGROUND_PIECES];
    const int count = blit::background_pieces(inputs, pieces);
    for (int k = 0; k < count; ++k) {
      const blit::BackgroundPiece& p = pieces[k];
      copy_rect(blit::bound()->background_buffer, p.source_x, p.source_y, p.destination_x,
                p.destination_y, p.right, p.bottom);
    }
    return;
  }
  blit::draw_background(inputs);
}

}  // namespace draw
