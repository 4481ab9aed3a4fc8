// The hub's palettes. The flight palette ("brdg2v.pcx") is the one everything of the flight is
// drawn under: the bridge, stars, sights, bolts, explosions, hazards, the hole, the planets and
// the console's panels. The profile palette ("pspin5.pcx") is the one the world profiles of
// stages 1 to 5 are shown under (and world 1's, which brings it along itself).
//
// Both keep index 0 black, 1 visible black and 15 near white (the console's text colour).
#pragma once

#include "data/gen/palette.h"

namespace hubpal {

using datagen::Ramp;

// Flight palette: the star dots of every stage take these indices, bright on black.
constexpr uint8_t STAR_DOTS[] = {3, 4, 19, 43, 50, 100, 198, 209, 254, 255};
// The console lights.
constexpr uint8_t LIGHT_RED = 240, LIGHT_GREEN = 241, LIGHT_BLUE = 242, LIGHT_YELLOW = 243,
                  LIGHT_LIGHT_BLUE = 244, LIGHT_ORANGE = 245;
constexpr uint8_t OUTLINE = 1, TEXT = 15;

const Ramp& grey();      // 12 greys
const Ramp& steel();     // the bridge's blue steel
const Ramp& glass();     // the dark glass of the panels
const Ramp& fire();      // explosions and bolts: deep red to white
const Ramp& electric();  // the discharges: violet to cyan
const Ramp& rock();      // asteroids
const Ramp& pod();       // pod hulls, green metal
const Ramp& swoop();     // the swooping things, crimson
const Ramp& hole();      // the hyperspace hole: indigo to white
const Ramp& amber();     // panel text and markings
const Ramp& planet(int world);  // the destination's planet: world 1, 3, 4, 6, 7 or 8
datagen::Palette flight();
// The flight palette tinted red for the hits' flash.
datagen::Palette flash();

// Profile palette ramps.
const Ramp& profile_grey();
const Ramp& profile_night();
const Ramp& profile_gold();
const Ramp& profile_planet(int world);
datagen::Palette profile();

}  // namespace hubpal
