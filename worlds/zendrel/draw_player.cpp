// Zendrel's player drawing: the swamp's floor drains a player standing in it (the bottom room
// row, his feet at bottom - 6 or lower, the floor not marked safe), one energy point a frame
// with the bar redrawn at once, so that he dies when it runs out; he sinks in and can neither
// fire nor crouch there. Then the hero is drawn and the play window presented as in the plain
// drawing.
#include "engine/level_state.h"
#include "engine/player_drawing.h"
#include "engine/status_bars.h"
#include "engine/world_operations.h"

namespace zendrel {
namespace {

constexpr int16_t FLOOR_REACH_PX = 6;    // feet at bottom - 6 or lower stand in the swamp
constexpr int16_t SINK_FEET_GAP_PX = 4;  // a sinking player's feet stay this far above bottom

void drain_in_swamp() {
  engine::LevelState& l = engine::level();
  engine::PlayerState& p = l.player;
  const int16_t feet = static_cast<int16_t>(p.y + engine::pose_height(p.pose));
  const bool in_swamp = l.rooms.row == l.rooms.last_row &&
                        feet >= l.viewport.bottom - FLOOR_REACH_PX && !l.config.floor_safe;
  // A walk step may have taken the sinking pose past the last picture.
  if (!in_swamp && p.pose <= engine::PLAYER_POSES) return;
  // The first hit pose stays, unlike quesdale's floor.
  if (p.pose < engine::POSE_HIT_1 || p.pose > engine::PLAYER_POSES) p.pose = engine::POSE_SINK;
  p.y = static_cast<int16_t>(l.viewport.bottom - SINK_FEET_GAP_PX - engine::pose_height(p.pose));
  // Only while there is energy: at 0 (a contact can leave it there) he sinks without dying.
  if (l.record.energy != 0) {
    --l.record.energy;
    engine::update_energy_bar();  // the death when it has run out; does not return then
  }
  p.crouch_phase = 0;
  p.fire_phase = 0;
  // contact_counter is left as it is.
}

}  // namespace
}  // namespace zendrel

void engine::draw_player_and_present() {
  zendrel::drain_in_swamp();
  engine::draw_player_sprite();
  engine::present_play_window();
}
