// Lumvane's creatures and boss (objects.cpp implements engine::update_world_objects): the
// kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace lumvane {

enum Kind : int16_t {
  WHIRLWIND = 1,
  CARRIER = 2,
  HOPPER = 3,
  STRIKE = 4,
  RAINDROP = 5,
  BOSS = 6,
  BOMBS_ITEM = 7,
};

// The landscape's slots: the order carries meaning (the carrier drops the hopper of the slot
// after it, the rain copies the whirlwind's pick-up).
constexpr int16_t STRIKE_SLOT = 1, WHIRLWIND_SLOT = 2, CARRIER_SLOT = 3, HOPPER_SLOT = 4,
                  FIRST_RAINDROP_SLOT = 5, LAST_RAINDROP_SLOT = 18, BOMBS_ITEM_SLOT = 19;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace lumvane
