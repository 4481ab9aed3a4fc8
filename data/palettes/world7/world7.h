// World 7's palettes. Its three landscapes and their creatures are drawn under the border's
// palette (`level::base_palette`, in force on every world-7 landscape), so they use its general
// ranges; the two boss halls bring palettes of their own: the level family's common part with
// the world ranges filled for the hall, its machine and (part 3) the closing scene.
#pragma once

#include "data/palettes/level/level.h"

namespace world7 {

using datagen::Ramp;

// Part 2's hall (w7-boss2.kvd): sandstone, bronze, the night through the arches, hazard paint.
namespace hall2 {
const Ramp& sandstone();  // WORLD_A
const Ramp& bronze();     // WORLD_B
const Ramp& night();      // WORLD_C
const Ramp& hazard();     // WORLD_D
const Ramp& olive();      // WORLD_F: the robot's paint
const Ramp& floor();      // WORLD_G
datagen::Palette palette();
}  // namespace hall2

// Part 3's hall (w7-boss3.kvd): teal plating, bio-glow, swamp dark, the dawn sky through the
// opened roof, the robot's copper, the craft's white hull, the pod's glass, the floor.
namespace hall3 {
const Ramp& plating();  // WORLD_A
const Ramp& glow();     // WORLD_B
const Ramp& swamp();    // WORLD_C
const Ramp& dawn();     // WORLD_D
const Ramp& copper();   // WORLD_F
const Ramp& hull();     // WORLD_G
const Ramp& glass();    // WORLD_H
const Ramp& floor();    // WORLD_I
datagen::Palette palette();
}  // namespace hall3

}  // namespace world7
