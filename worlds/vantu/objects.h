// World 7 part 2's creatures and boss (objects.cpp implements vantu's update_world_objects):
// the kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace engine {

enum VantuKind : int16_t {
  VANTU_WALKER = 1,
  VANTU_SHOT = 2,
  VANTU_ROBOT = 5,
  VANTU_MISSILE = 6,
};

// The walker's images: walking 1..4, the attack 5..7, its shot 8.
constexpr int16_t VANTU_WALK_FIRST = 1, VANTU_WALK_LAST = 4;
constexpr int16_t VANTU_SHOT_FRAME = 8;
// A walker's shot flies in the slot two after its own.
constexpr int16_t VANTU_SHOT_SLOT_OFFSET = 2;
// The robot's energy gift when it dies.
constexpr int16_t VANTU_ENERGY_AT_DEATH = 250;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_vantu_object(int16_t slot);

}  // namespace engine
