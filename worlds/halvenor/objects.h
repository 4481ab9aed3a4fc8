// World 1's creatures (objects.cpp implements world 1's update_world_objects): the kinds its
// stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace engine {

enum World1Kind : int16_t {
  W1_FLIER = 2,
  W1_GUARD = 3,
};

constexpr int16_t W1_FLIER_FRAMES = 4;   // frames 1..4; a flier keeps the one it was given
constexpr int16_t W1_GUARD_FRAME = 5;    // the guard is always drawn with frame 5

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_world1_object(int16_t slot);

}  // namespace engine
