// World 8's creatures and boss (objects.cpp implements world 8's update_world_objects): the
// kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace engine {

enum World8Kind : int16_t {
  W8_LEAPER = 1,
  W8_SNAKE = 2,
  W8_SPIT = 3,
};

// The stage result of a player who has fallen off the ledge into the pit.
constexpr int16_t W8_FELL_OFF_LEDGE = 99;
// Past this x the snake loses the floor and falls into the pit.
constexpr int16_t W8_PIT_EDGE_X = 120;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_world8_object(int16_t slot);

}  // namespace engine
