// Halvenor's creatures (objects.cpp implements engine::update_world_objects): the kinds its
// stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace halvenor {

enum Kind : int16_t {
  FLIER = 2,
  GUARD = 3,
};

constexpr int16_t FLIER_FRAMES = 4;  // frames 1..4; a flier keeps the one it was given
constexpr int16_t GUARD_FRAME = 5;   // the guard is always drawn with frame 5

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace halvenor
