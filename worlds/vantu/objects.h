// Vantu's creatures and boss (objects.cpp implements engine::update_world_objects): the kinds
// its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace vantu {

enum Kind : int16_t {
  WALKER = 1,
  SHOT = 2,
  ROBOT = 5,
  MISSILE = 6,
};

// The walker's images: walking 1..4, the attack 5..7, its shot 8.
constexpr int16_t WALK_FIRST = 1, WALK_LAST = 4;
constexpr int16_t SHOT_FRAME = 8;
// A walker's shot flies in the slot two after its own.
constexpr int16_t SHOT_SLOT_OFFSET = 2;
// The robot's energy gift when it dies.
constexpr int16_t ENERGY_AT_DEATH = 250;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace vantu
