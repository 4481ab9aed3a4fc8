#include "engine/player_drawing.h"

#include "common/blitter.h"
#include "engine/level_state.h"

namespace engine {

void draw_player_sprite() {
  LevelState& l = level();
  const PlayerState& p = l.player;
  if (p.pose < 1 || p.pose > PLAYER_POSES) return;
  const uint8_t* image = l.player_set.image[p.pose];
  if (image == nullptr) return;
  const int16_t w = pose_width(p.pose), h = pose_height(p.pose);
  blit::blit_sprite(image, l.work_buffer, p.x, p.y, static_cast<int16_t>(p.x + w),
                    static_cast<int16_t>(p.y + h), 0, 0, w, blit::WORK_WIDTH, 1, p.facing, 1);
}

void present_play_window() {
  const blit::Viewport& v = level().viewport;
  blit::present_rect(v.left, v.top, v.left, v.top, v.right, static_cast<int16_t>(v.bottom - 1));
}

}  // namespace engine
