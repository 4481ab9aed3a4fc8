// Tobrik's one object (objects.cpp implements engine::update_world_objects): the salt gun,
// placed in the stage's first frame as the exit pick-up.
#pragma once

#include <cstdint>

namespace tobrik {

enum Kind : int16_t {
  SALT_GUN = 1,
};

constexpr int16_t SALT_GUN_X = 25;            // its centre, at the screen's left
constexpr int16_t SALT_GUN_ABOVE_BOTTOM = 5;  // its bottom edge this far above the window's
constexpr int16_t SALT_SHOTS = 20;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace tobrik
