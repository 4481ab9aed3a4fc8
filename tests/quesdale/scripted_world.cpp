// The four world operations of the stage-loop tests (scripted_world.h). The player is drawn
// and the window presented as the plain drawing does.
#include "tests/quesdale/scripted_world.h"

#include "engine/level_state.h"
#include "engine/player_drawing.h"
#include "engine/world_operations.h"

namespace quesdale_test {

std::vector<FrameSeen> frames_seen;
std::function<void(int frame)> frame_script;

namespace {
// Snapshot taken by update_scenery, held until update_world_objects joins it to the same frame's
// record.
uint8_t g_scenery_last_key = 0;
int16_t g_scenery_pose = 0;
uint8_t g_scenery_scripted_key = 0;
}

// Clearing the script also drops a lambda that may hold references to a finished test's locals.
void reset_scripted_world() {
  frames_seen.clear();
  frame_script = nullptr;
  g_scenery_last_key = 0;
}

}  // namespace quesdale_test

namespace engine {

void run_world_stages() {}

void update_scenery() {
  quesdale_test::g_scenery_last_key = level().last_key;
  quesdale_test::g_scenery_pose = level().player.pose;
  quesdale_test::g_scenery_scripted_key = level().scripted_key;
}

void update_world_objects() {
  const LevelState& l = level();
  const PlayerState& p = l.player;
  // Recorded before the script runs, so what a script changes in frame 12 first shows in the
  // record of frame 13.
  quesdale_test::frames_seen.push_back({quesdale_test::g_scenery_last_key, quesdale_test::g_scenery_pose,
                                      quesdale_test::g_scenery_scripted_key, l.last_key, p.pose, p.x,
                                      p.y, p.facing, p.on_ground, l.record.salt_shots});
  // The size after the push is the frame's 1-based number: the first frame passes 1.
  if (quesdale_test::frame_script) {
    quesdale_test::frame_script(static_cast<int>(quesdale_test::frames_seen.size()));
  }
}

void draw_player_and_present() {
  draw_player_sprite();
  present_play_window();
}

}  // namespace engine
