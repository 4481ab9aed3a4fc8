/*
 * Ties this world's ramp names to the level palette's lettered ranges and fills those ranges with
 * colour; a name and its row meet only through the letter, so moving a ramp to another range means
 * moving its stops too.
 */
#include "data/palettes/halvenor/palette.h"

namespace halvenor {

using level::WorldRange;
using level::world_ramp;

const Ramp& sky() { return world_ramp(WorldRange::A); }
const Ramp& hills() { return world_ramp(WorldRange::B); }
const Ramp& moss() { return world_ramp(WorldRange::C); }
const Ramp& rock() { return world_ramp(WorldRange::D); }
// The narrowest range named here: three indices, 152..154, for the three stops in its row.
const Ramp& tint() { return world_ramp(WorldRange::E); }
const Ramp& jelly() { return world_ramp(WorldRange::F); }
// These are indices 172..187, which level::base_palette() fills with its stone ramp, so fur would
// show in stone shades under that palette.
const Ramp& fur() { return world_ramp(WorldRange::G); }
const Ramp& hull() { return world_ramp(WorldRange::H); }
const Ramp& screen() { return world_ramp(WorldRange::I); }
const Ramp& moon() { return world_ramp(WorldRange::J); }
const Ramp& shadow() { return world_ramp(WorldRange::K); }

datagen::Palette palette() {
  // The list must hold twelve rows in order; L has no ramp name above, yet its row is still needed
  // to complete the set.
  return level::world_palette({
      {{10, 8, 34}, {34, 20, 70}, {84, 40, 110}, {160, 70, 120}, {232, 130, 120}},  // A sky
      {{20, 18, 50}, {50, 46, 96}, {96, 90, 146}},                                 // B hills
      {{6, 20, 22}, {14, 52, 50}, {36, 98, 78}, {110, 170, 110}},                  // C moss
      {{26, 20, 22}, {70, 58, 56}, {130, 116, 104}, {200, 190, 170}},              // D rock
      {{255, 230, 80}, {255, 250, 200}, {255, 255, 255}},                          // E tint
      {{60, 10, 60}, {150, 40, 140}, {240, 120, 210}, {255, 220, 250}},            // F jelly
      {{50, 8, 4}, {160, 40, 10}, {240, 130, 30}, {255, 230, 120}},                // G fur
      {{16, 22, 34}, {44, 60, 84}, {100, 124, 150}, {190, 210, 226}},              // H hull
      {{4, 30, 16}, {20, 110, 50}, {80, 220, 120}, {210, 255, 220}},               // I screen
      {{90, 80, 90}, {190, 180, 170}, {255, 248, 226}},                            // J moon
      {{2, 4, 8}, {8, 12, 22}, {18, 24, 40}},                                      // K shadow
      {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},                         // L
  });
}

}  // namespace halvenor
