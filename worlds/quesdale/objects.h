// World 3's creatures and boss (objects.cpp implements world 3's update_world_objects): the
// kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace engine {

enum World3Kind : int16_t {
  WORLD3_RIDER = 1,
  WORLD3_LEAPER = 3,
  WORLD3_THROWER = 4,
  WORLD3_BOSS = 5,
  WORLD3_JETS = 6,
};

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_world3_object(int16_t slot);

}  // namespace engine
