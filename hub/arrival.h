// The arrival: the destination planet grows in the view while the approach sound plays, the
// world's profile is shown with the ship computer's voice and a small planet turning in its
// corner, and the next stage code is set before the wait for a key.
#pragma once

#include <cstdint>

namespace hub {

// The profile wait's time-out, in ticks.
constexpr int16_t PROFILE_TICKS = 16383, DEMO_PROFILE_TICKS = 50;

void load_planet_images();
void free_planet_images();
void play_planet_approach();
void show_world_profile();
// Writes the next stage code, then turns the spin frames (or ticks in 1-second pauses) until a
// key waits or the time-out (none in the 16-colour edition); the key byte is read.
void await_key_after_arrival();
void free_spin_images();

}  // namespace hub
