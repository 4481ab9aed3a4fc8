// Zendrel's creatures and boss (objects.cpp implements engine::update_world_objects): the kinds
// its stage rows use, the witch's talks, and one slot's behaviour and removal without the
// contact step.
#pragma once

#include <cstdint>

namespace zendrel {

enum Kind : int16_t {
  RIDER = 1,
  GLOOP = 2,
  SPIT = 3,
  BOSS = 4,
  BOSS_STRIKE = 5,
};

// The boss's talks: its pictures in the boss stage's library, shown at (2, 25).
constexpr const char* FIRST_TALK[] = {"wtalk1a.pcx", "wtalk1b.pcx", "wtalk1c.pcx"};
constexpr const char* SECOND_TALK = "wtalk2.pcx";
constexpr const char* THIRD_TALK = "wtalk3.pcx";
constexpr int16_t TALK_X = 2, TALK_Y = 25;
constexpr const char* BOSS_SOUND = "sf87";  // through the sound-file player

// The kind's behaviour for the slot, then its removal when it has left the screen (never for
// the boss's strike).
void update_object(int16_t slot);

}  // namespace zendrel
