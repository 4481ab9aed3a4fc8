// Quesdale's creatures and boss (objects.cpp implements engine::update_world_objects): the
// kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace quesdale {

enum Kind : int16_t {
  RIDER = 1,
  LEAPER = 3,
  THROWER = 4,
  BOSS = 5,
  JETS = 6,
};

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace quesdale
