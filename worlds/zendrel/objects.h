// World 6's creatures and boss (objects.cpp implements world 6's update_world_objects): the
// kinds its stage rows use, and one slot's behaviour and removal without the contact step.
#pragma once

#include <cstdint>

namespace engine {

enum World6Kind : int16_t {
  WORLD6_RIDER = 1,
  WORLD6_GLOOP = 2,
  WORLD6_SPIT = 3,
  WORLD6_BOSS = 4,
  WORLD6_BOSS_STRIKE = 5,
};

// The boss's talks: its pictures in the boss stage's library, shown at (2, 25).
constexpr const char* WORLD6_FIRST_TALK[] = {"wtalk1a.pcx", "wtalk1b.pcx", "wtalk1c.pcx"};
constexpr const char* WORLD6_SECOND_TALK = "wtalk2.pcx";
constexpr const char* WORLD6_THIRD_TALK = "wtalk3.pcx";
constexpr int16_t WORLD6_TALK_X = 2, WORLD6_TALK_Y = 25;
constexpr const char* WORLD6_BOSS_SOUND = "sf87";  // through the sound-file player

// The kind's behaviour for the slot, then its removal when it has left the screen (never for
// the boss's strike).
void update_world6_object(int16_t slot);

}  // namespace engine
