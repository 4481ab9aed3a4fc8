// The stage loop: one stage from the hero's arrival until the goal room, a door or Esc. It
// draws the head-up display once (bars, room map, pods, weapon icons), then runs frames back to
// back with no timer: each frame scrolls, composes the background, advances the player, runs
// the world's scenery and objects, moves the weapons, draws the player and presents the window.
// After a frame that finds a key waiting (or the demo autopilot holding one) exactly one key is
// dispatched, and every other waiting key is thrown away.
#pragma once

#include <cstdint>

#include "platform/dos/keys.h"

namespace engine {

constexpr uint8_t KEY_GRAVE = 96;     // the screen clear
constexpr uint8_t RAW_KEY_SCRIPTED = 1;  // raw_key while a scripted key is dispatched

// Returns 1 when the current room is the goal room at the end, otherwise stage_result (0 after
// Esc, n after door n).
int16_t run_stage_loop();

// One frame of the loop. False when the world's scenery took a door (stage_result set in the
// middle of the frame): the loop then returns at once.
bool run_stage_frame();

// Reads the waiting key (or takes the autopilot's) into raw_key and last_key and acts on it.
void read_and_dispatch_key();

}  // namespace engine
