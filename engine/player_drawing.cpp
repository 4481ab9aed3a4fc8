/*
 * Draws the player and copies the play window to the screen; the copy must come last to show him.
 */
#include "engine/player_drawing.h"

#include "common/blitter.h"
#include "common/drawing.h"
#include "engine/level_state.h"
#include "engine/sprites.h"

namespace engine {

void draw_player_sprite() {
  LevelState& l = level();
  const PlayerState& p = l.player;
  // Poses count from 1, so 0 draws nothing.
  if (p.pose < 1 || p.pose > PLAYER_POSES) return;
  draw_set_image(l.player_set, p.pose, p.x, p.y, p.facing);
}

void present_play_window() {
  const blit::Viewport& v = level().viewport;
  draw::present(v.left, v.top, v.left, v.top, v.right, static_cast<int16_t>(v.bottom - 1));
}

}  // namespace engine
