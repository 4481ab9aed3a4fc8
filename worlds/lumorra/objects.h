// Lumorra's creatures and boss (objects.cpp implements engine::update_world_objects): the
// kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace lumorra {

enum Kind : int16_t {
  FLIER = 1,
  LURKER = 2,
  BOSS = 3,
  THREAD = 4,
  SPIT = 5,
};

// A flier or lurker that has left the screen is freed with this state: its slot stays silent
// (the creatures' samples sound only in state 0) until a creature appears in it again.
constexpr int16_t FREED_SILENT = 5;

// The boss's dx is a mode code: dropping 20 px a frame, or climbing.
constexpr int16_t BOSS_DROPPING = 120;
constexpr int16_t BOSS_CLIMBING = -120;

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

}  // namespace lumorra
