// Vantu's palettes. Its landscape and its creatures are drawn under the border's palette
// (`level::base_palette`, in force on every world-7 landscape), so they use its general ranges;
// the robot's hall brings a palette of its own: the level family's common part with the world
// ranges filled for the hall and its machine.
#pragma once

#include "data/palettes/level/level.h"

namespace vantu_hall {

using datagen::Ramp;

// Vantu's hall (w7-boss2.kvd): sandstone, bronze, the night through the arches, hazard paint.
const Ramp& sandstone();  // WORLD_A
const Ramp& bronze();     // WORLD_B
const Ramp& night();      // WORLD_C
const Ramp& hazard();     // WORLD_D
const Ramp& olive();      // WORLD_F: the robot's paint
const Ramp& floor();      // WORLD_G
datagen::Palette palette();

}  // namespace vantu_hall
