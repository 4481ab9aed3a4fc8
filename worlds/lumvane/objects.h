// World 4's creatures and boss (objects.cpp implements world 4's update_world_objects): the
// kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace engine {

enum World4Kind : int16_t {
  WORLD4_WHIRLWIND = 1,
  WORLD4_CARRIER = 2,
  WORLD4_HOPPER = 3,
  WORLD4_STRIKE = 4,
  WORLD4_RAINDROP = 5,
  WORLD4_BOSS = 6,
  WORLD4_BOMBS_ITEM = 7,
};

// The landscape's slots: the order carries meaning (the carrier drops the hopper of the slot
// after it, the rain copies the whirlwind's pick-up).
constexpr int16_t WORLD4_STRIKE_SLOT = 1, WORLD4_WHIRLWIND_SLOT = 2, WORLD4_CARRIER_SLOT = 3,
                  WORLD4_HOPPER_SLOT = 4, WORLD4_FIRST_RAINDROP_SLOT = 5,
                  WORLD4_LAST_RAINDROP_SLOT = 18, WORLD4_BOMBS_ITEM_SLOT = 19;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_world4_object(int16_t slot);

}  // namespace engine
