// Quesdale's palette (the ice world): the level family's common part with the world's ranges
// filled with ice, aurora and night sky, and the creatures' own ramps. The landscape, the boss
// background and every world-3 sprite carry it.
#pragma once

#include "data/palettes/level/level.h"

namespace quesdale {

using datagen::Ramp;

const Ramp& ice();     // WORLD_A: deep blue to white
const Ramp& aurora();  // WORLD_B: green veils
const Ramp& night();   // WORLD_C: the night sky
const Ramp& veil();    // WORLD_D: violet veils
const Ramp& fur();     // WORLD_F: the thrower's pale fur
const Ramp& shell();   // WORLD_G: the rider's shell
const Ramp& cat();     // WORLD_H: the leaper's lilac fur
const Ramp& crystal(); // WORLD_I: the guardian's ice body
const Ramp& rock();    // WORLD_J: the guardian's cavern
const Ramp& deep();    // WORLD_K: dark water
const Ramp& tint();    // WORLD_E: pink tints (eyes, mouths)

datagen::Palette palette();

}  // namespace quesdale
