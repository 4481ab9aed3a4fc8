/*
 * Maps this world's ramp names onto the level palette's lettered ranges and supplies their
 * colours; the ramps can be used for drawing on their own, but the shades appear only under
 * boss_palette().
 */
#include "data/palettes/lumvane/palette.h"

namespace lumvane {

using level::WorldRange;
using level::world_ramp;

const Ramp& storm() { return world_ramp(WorldRange::A); }
const Ramp& mist() { return world_ramp(WorldRange::B); }
const Ramp& glow() { return world_ramp(WorldRange::C); }
const Ramp& bolt() { return world_ramp(WorldRange::D); }
// F starts at index 156, just past the player's dot at 155; E (152..154) is skipped here but still
// receives stops below.
const Ramp& moor() { return world_ramp(WorldRange::F); }
const Ramp& rock() { return world_ramp(WorldRange::G); }
const Ramp& puddle() { return world_ramp(WorldRange::H); }

datagen::Palette boss_palette() {
  return level::world_palette({
      {{4, 6, 14}, {16, 22, 44}, {44, 56, 88}, {96, 110, 140}},         // A storm
      {{34, 30, 52}, {100, 96, 130}, {176, 174, 204}, {246, 246, 255}}, // B mist
      {{0, 40, 44}, {20, 140, 140}, {120, 240, 220}, {240, 255, 250}},  // C glow
      {{60, 30, 120}, {170, 140, 255}, {255, 255, 255}},                // D bolt
      {{10, 14, 10}, {30, 42, 26}, {70, 84, 48}, {130, 138, 84}},       // E
      {{6, 10, 8}, {22, 36, 24}, {54, 74, 44}, {110, 124, 76}},         // F moor
      {{14, 14, 20}, {50, 50, 64}, {100, 100, 116}, {170, 170, 186}},   // G rock
      {{4, 8, 20}, {20, 40, 70}, {70, 100, 140}, {180, 200, 230}},      // H puddle
      {{40, 20, 10}, {120, 70, 30}, {220, 170, 90}},                    // I
      {{40, 8, 4}, {120, 34, 14}, {196, 90, 40}},                       // J
      {{8, 4, 20}, {40, 20, 70}, {110, 60, 130}},                       // K
      {{60, 60, 60}, {120, 120, 120}, {200, 200, 200}},                 // L
  });
}

}  // namespace lumvane
