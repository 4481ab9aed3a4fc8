// The beam: the hero arrives in a stage and leaves it through nine pictures shown one after
// another at his position, each held for one playing of the beam sample "sf11a", then
// "sf11b" once. The pictures are loaded at the start of each beam and each is freed right after
// its frame; during a beam only the landscape and the beam picture are drawn.
#pragma once

#include <cstdint>

namespace engine {

constexpr const char* BEAM_LIBRARY = "./dorbd.kvd";

void load_beam_images();
// Beam images first, first + step, ... while the number is not stop.
void play_beam_animation(int16_t first, int16_t stop, int16_t step);
// Departure: images 1..9, then the bare landscape.
void play_beam_out();
// Arrival: images 9..1; image 1 stays until the stage loop draws its first frame.
void play_beam_in();

}  // namespace engine
