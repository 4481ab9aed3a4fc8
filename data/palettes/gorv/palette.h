// Gorv's palettes. Its landscape and its creatures are drawn under the border's palette
// (`level::base_palette`, in force on every world-7 landscape), so they use its general ranges;
// the robot's hall brings a palette of its own: the level family's common part with the world
// ranges filled for the hall, its machine and the closing scene.
#pragma once

#include "data/palettes/level/level.h"

namespace gorv_hall {

using datagen::Ramp;

// Gorv's hall (w7-boss3.kvd): teal plating, bio-glow, swamp dark, the dawn sky through the
// opened roof, the robot's copper, the craft's white hull, the pod's glass, the floor.
const Ramp& plating();  // WORLD_A
const Ramp& glow();     // WORLD_B
const Ramp& swamp();    // WORLD_C
const Ramp& dawn();     // WORLD_D
const Ramp& copper();   // WORLD_F
const Ramp& hull();     // WORLD_G
const Ramp& glass();    // WORLD_H
const Ramp& floor();    // WORLD_I
datagen::Palette palette();

}  // namespace gorv_hall
