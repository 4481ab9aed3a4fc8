// A world for the stage-loop tests: no creatures and no scenery; every frame is recorded (what
// the scenery and the object update saw of last_key and the player) and a case's script runs
// at the object update of each frame, where it may type keys or change the state.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace quesdale_test {

struct FrameSeen {
  uint8_t scenery_last_key;
  int16_t scenery_pose;         // the pose when the scenery update ran
  uint8_t scenery_scripted_key;  // the autopilot's key then
  uint8_t objects_last_key;
  int16_t pose;
  int16_t x, y;
  int16_t facing;
  int16_t on_ground;
  int16_t salt_shots;
};

extern std::vector<FrameSeen> frames_seen;
// Called with the 1-based number of the frame at its object update.
extern std::function<void(int frame)> frame_script;

void reset_scripted_world();

}  // namespace quesdale_test
