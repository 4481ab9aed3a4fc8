// Varnoks' creatures (objects.cpp implements engine::update_world_objects): the one kind its
// rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace varnoks {

enum Kind : int16_t {
  WALKER = 4,
};

// The walker's images: walking 1..4, the attack 5..9.
constexpr int16_t WALK_FIRST = 1, WALK_LAST = 4;
constexpr int16_t ATTACK_FIRST = 5;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace varnoks
