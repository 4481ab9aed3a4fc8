// Quesdale's player drawing: the floor of the bottom room row swallows a player standing on it
// unless the stage marks it safe (world 3 always does), then the hero is drawn and the play
// window presented as in the plain drawing.
#include "engine/level_state.h"
#include "engine/player_drawing.h"
#include "engine/world_operations.h"

namespace quesdale {
namespace {

constexpr int16_t FLOOR_REACH_PX = 6;    // feet at bottom - 6 or lower stand on the floor
constexpr int16_t SINK_FEET_GAP_PX = 4;  // a sinking player's feet stay this far above bottom

// Sinking: any pose but the hit, dead, tumbling and sinking ones becomes POSE_SINK, the feet
// are set just above the window bottom and one energy point goes. The energy bar is redrawn,
// and a death found, by its next redraw.
void sink_into_floor() {
  engine::LevelState& l = engine::level();
  engine::PlayerState& p = l.player;
  const int16_t feet = static_cast<int16_t>(p.y + engine::pose_height(p.pose));
  const bool on_unsafe_floor = l.rooms.row == l.rooms.last_row &&
                               feet >= l.viewport.bottom - FLOOR_REACH_PX && !l.config.floor_safe;
  // A walk step may have taken the sinking pose past the last picture.
  if (!on_unsafe_floor && p.pose <= engine::PLAYER_POSES) return;
  if (p.pose < engine::POSE_HIT_2 || p.pose > engine::PLAYER_POSES) p.pose = engine::POSE_SINK;
  p.y = static_cast<int16_t>(l.viewport.bottom - SINK_FEET_GAP_PX - engine::pose_height(p.pose));
  --l.record.energy;
  p.contact_counter = 1;
}

}  // namespace
}  // namespace quesdale

void engine::draw_player_and_present() {
  quesdale::sink_into_floor();
  engine::draw_player_sprite();
  engine::present_play_window();
}
