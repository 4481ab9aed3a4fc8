/*
 * Holds two separate palettes over the same lettered ranges, one for the marsh and one for the
 * witch's hut. In each namespace the accessors choose ranges and palette() colours them. Because
 * both sets reuse the letters, a picture must take its ramps and its palette from the same
 * namespace: witch::flame() asks for D, which under the marsh palette is a dull brown ending at
 * {120, 100, 60} instead of a pale yellow at {255, 240, 160}.
 */
#include "data/palettes/zendrel/palette.h"

namespace zendrel {

using level::WorldRange;
using level::world_ramp;

namespace marsh {
const Ramp& sky() { return world_ramp(WorldRange::A); }
// The moon's row has no dark end: its lowest stop is already {120, 100, 50}, so even the bottom of
// this ramp looks lit.
const Ramp& moon() { return world_ramp(WorldRange::B); }
const Ramp& reeds() { return world_ramp(WorldRange::C); }
const Ramp& mud() { return world_ramp(WorldRange::F); }
// Most of the brightness sits at the top of this ramp, where the stops leap from {40, 60, 96} to
// {170, 180, 200}; lower shades stay dark water.
const Ramp& pool() { return world_ramp(WorldRange::H); }

datagen::Palette palette() {
  return level::world_palette({
      {{4, 6, 22}, {16, 26, 64}, {50, 70, 120}, {130, 140, 170}},       // A sky
      {{120, 100, 50}, {220, 200, 130}, {255, 250, 220}},               // B moon
      {{4, 12, 6}, {18, 40, 20}, {60, 90, 40}, {170, 170, 90}},         // C reeds
      {{20, 16, 10}, {60, 50, 30}, {120, 100, 60}},                     // D
      {{40, 0, 40}, {120, 40, 90}, {220, 120, 170}},                    // E
      {{10, 8, 6}, {34, 26, 18}, {70, 56, 36}, {120, 100, 70}},         // F mud
      {{20, 18, 26}, {70, 66, 82}, {136, 130, 148}, {214, 210, 222}},   // G
      {{2, 6, 14}, {10, 24, 44}, {40, 60, 96}, {170, 180, 200}},        // H pool
      {{60, 40, 10}, {160, 120, 50}, {226, 200, 120}},                  // I
      {{40, 8, 4}, {120, 34, 14}, {196, 90, 40}},                       // J
      {{8, 4, 20}, {40, 20, 70}, {110, 60, 130}},                       // K
      {{60, 60, 60}, {120, 120, 120}, {200, 200, 200}},                 // L
  });
}
}  // namespace marsh

namespace witch {
const Ramp& gloom() { return world_ramp(WorldRange::A); }
const Ramp& skin() { return world_ramp(WorldRange::B); }
const Ramp& robe() { return world_ramp(WorldRange::C); }
const Ramp& flame() { return world_ramp(WorldRange::D); }
const Ramp& wood() { return world_ramp(WorldRange::F); }
const Ramp& bog() { return world_ramp(WorldRange::G); }
// Green is already full at the third stop, {120, 255, 120}; the last one raises red and blue
// instead, so the top of the ramp whitens like a hot core.
const Ramp& magic() { return world_ramp(WorldRange::H); }
const Ramp& hair() { return world_ramp(WorldRange::I); }

datagen::Palette palette() {
  // Rows E, J, K and L repeat the marsh palette's stops, while the ranges named above have their
  // own. The two tables are independent, so a colour meant to stay equal in both must be changed
  // in both.
  return level::world_palette({
      {{6, 2, 10}, {22, 12, 34}, {50, 30, 70}, {100, 70, 120}},         // A gloom
      {{20, 40, 16}, {70, 120, 50}, {160, 200, 110}},                   // B skin
      {{24, 4, 24}, {80, 20, 70}, {150, 60, 130}, {220, 140, 200}},     // C robe
      {{80, 20, 0}, {220, 120, 20}, {255, 240, 160}},                   // D flame
      {{40, 0, 40}, {120, 40, 90}, {220, 120, 170}},                    // E
      {{16, 8, 4}, {50, 30, 16}, {100, 66, 36}, {160, 120, 70}},        // F wood
      {{8, 12, 8}, {24, 36, 22}, {56, 70, 40}, {110, 120, 70}},         // G bog
      {{0, 30, 10}, {20, 140, 40}, {120, 255, 120}, {230, 255, 220}},   // H magic
      {{30, 30, 34}, {100, 100, 110}, {200, 200, 210}, {250, 250, 255}},// I hair
      {{40, 8, 4}, {120, 34, 14}, {196, 90, 40}},                       // J
      {{8, 4, 20}, {40, 20, 70}, {110, 60, 130}},                       // K
      {{60, 60, 60}, {120, 120, 120}, {200, 200, 200}},                 // L
  });
}
}  // namespace witch

}  // namespace zendrel
