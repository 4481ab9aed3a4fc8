// Lumvane's palettes (the rain world). The landscape stage is drawn under the border's palette,
// so the landscape, its strips and the creatures use the general world ranges of
// level::base_palette (sky, cloud, foliage, earth, stone, water, dusk). The boss stage brings
// its own palette in "w4-bk1e.pcx": the common part with the ranges filled for a storm at
// night, and the mist giant's own ramps; its pictures use these.
#pragma once

#include "data/palettes/level/level.h"

namespace lumvane {

using datagen::Ramp;

// The boss stage's ranges.
const Ramp& storm();      // WORLD_A: the night storm's sky, blue-black to slate
const Ramp& mist();       // WORLD_B: the giant's mist, grey-violet to white
const Ramp& glow();       // WORLD_C: the giant's cold eyes and core, teal to white
const Ramp& bolt();       // WORLD_D: lightning, violet to white
const Ramp& moor();       // WORLD_F: the wet moor, black-green to olive
const Ramp& rock();       // WORLD_G: standing stones
const Ramp& puddle();     // WORLD_H: pools of rain

datagen::Palette boss_palette();

}  // namespace lumvane
