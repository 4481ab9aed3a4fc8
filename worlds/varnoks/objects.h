// World 7 part 1's creatures (objects.cpp implements varnoks' update_world_objects): the one
// kind its rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace engine {

enum VarnoksKind : int16_t {
  VARNOKS_WALKER = 4,
};

// The walker's images: walking 1..4, the attack 5..9.
constexpr int16_t VARNOKS_WALK_FIRST = 1, VARNOKS_WALK_LAST = 4;
constexpr int16_t VARNOKS_ATTACK_FIRST = 5;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_varnoks_object(int16_t slot);

}  // namespace engine
