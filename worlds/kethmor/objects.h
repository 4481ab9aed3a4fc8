// Kethmor's creatures and boss (objects.cpp implements engine::update_world_objects): the kinds
// its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace kethmor {

enum Kind : int16_t {
  LEAPER = 1,
  SNAKE = 2,
  SPIT = 3,
};

// The stage result of a player who has fallen off the ledge into the pit.
constexpr int16_t FELL_OFF_LEDGE = 99;
// Past this x the snake loses the floor and falls into the pit.
constexpr int16_t PIT_EDGE_X = 120;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace kethmor
