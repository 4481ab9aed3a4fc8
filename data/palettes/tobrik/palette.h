// Tobrik's palette (the salt caves): the level family's common part with the world's ranges
// filled with rose salt, white crystal, the cave's dark rock, lamp light and brine. The cave
// picture, the salt gun and its end picture carry it.
#pragma once

#include "data/palettes/level/level.h"

namespace tobrik {

using datagen::Ramp;

const Ramp& salt();     // WORLD_A: rose salt, dark to pale
const Ramp& brine();    // WORLD_B: the pools' teal
const Ramp& rock();     // WORLD_C: the cave's dark plum rock
const Ramp& lamp();     // WORLD_D: amber lamp light
const Ramp& crystal();  // WORLD_F: white crystal with a pink cast
const Ramp& space();    // WORLD_G: night sky from orbit

datagen::Palette palette();

}  // namespace tobrik
