// Halvenor's palette (the dusk moors where the hero lands first): the level family's common
// part with the world's ranges filled with the dusk sky, the far hills, the moor's moss, its
// rocks, the fliers' jelly, the guard's fiery fur and the ship's computer room. Every picture of
// "w1-lscp.kvd" and "w1-enemy.kvd" carries it.
#pragma once

#include "data/palettes/level/level.h"

namespace halvenor {

using datagen::Ramp;

const Ramp& sky();     // WORLD_A: indigo night to rose dusk at the horizon
const Ramp& hills();   // WORLD_B: the far hills' blue-violet
const Ramp& moss();    // WORLD_C: the moor, dark teal to pale green
const Ramp& rock();    // WORLD_D: warm grey stone
const Ramp& tint();    // WORLD_E: eyes
const Ramp& jelly();   // WORLD_F: the fliers, deep magenta to pale pink
const Ramp& fur();     // WORLD_G: the guard, ember to flame yellow
const Ramp& hull();    // WORLD_H: the ship's panels
const Ramp& screen();  // WORLD_I: the computer's green screens
const Ramp& moon();    // WORLD_J: the big pale moon
const Ramp& shadow();  // WORLD_K: the ship's deep shadows

datagen::Palette palette();

}  // namespace halvenor
