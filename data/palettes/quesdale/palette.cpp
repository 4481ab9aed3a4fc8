/*
 * Pairs names for the ice world's colours with the table that fills them. Each accessor asks
 * world_ramp for one lettered range, while palette() hands world_palette one row of colour stops
 * per letter. Nothing but the letter ties the two, so an accessor and its row must move together:
 * if fur() asked for G, it would draw in the shell's reds.
 */
#include "data/palettes/quesdale/palette.h"

namespace quesdale {

using level::WorldRange;
using level::world_ramp;

const Ramp& ice() { return world_ramp(WorldRange::A); }
const Ramp& aurora() { return world_ramp(WorldRange::B); }
const Ramp& night() { return world_ramp(WorldRange::C); }
const Ramp& veil() { return world_ramp(WorldRange::D); }
const Ramp& tint() { return world_ramp(WorldRange::E); }
const Ramp& fur() { return world_ramp(WorldRange::F); }
const Ramp& shell() { return world_ramp(WorldRange::G); }
const Ramp& cat() { return world_ramp(WorldRange::H); }
const Ramp& crystal() { return world_ramp(WorldRange::I); }
const Ramp& rock() { return world_ramp(WorldRange::J); }
const Ramp& deep() { return world_ramp(WorldRange::K); }

datagen::Palette palette() {
  // Rows count by position, A first and L twelfth; the letters at the right are just remarks.
  // Swapping two rows recolours both ranges without a compile error. Stops run dark to light and
  // their number varies, five for A but three for D. L is white at all its stops and has no
  // accessor here.
  return level::world_palette({
      {{10, 24, 56}, {30, 70, 120}, {80, 150, 200}, {176, 226, 246}, {248, 253, 255}},  // A ice
      {{8, 40, 44}, {20, 110, 90}, {80, 210, 150}, {200, 255, 210}},                   // B aurora
      {{4, 6, 20}, {10, 18, 44}, {22, 40, 78}, {44, 72, 112}},                         // C night
      {{22, 10, 50}, {80, 40, 130}, {190, 120, 230}},                                  // D veil
      {{110, 20, 50}, {220, 70, 110}, {255, 170, 190}},                                // E tint
      {{40, 30, 30}, {110, 92, 84}, {186, 174, 164}, {240, 236, 228}},                 // F fur
      {{50, 10, 8}, {140, 40, 20}, {226, 100, 50}, {255, 200, 150}},                   // G shell
      {{36, 24, 56}, {100, 80, 140}, {180, 164, 214}, {246, 240, 255}},                // H cat
      {{16, 20, 70}, {50, 70, 160}, {110, 150, 230}, {200, 230, 255}},                 // I crystal
      {{8, 10, 18}, {30, 36, 54}, {70, 80, 104}, {140, 150, 170}},                     // J rock
      {{2, 8, 16}, {6, 26, 44}, {14, 56, 80}, {40, 110, 130}},                         // K deep
      {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},                             // L
  });
}

}  // namespace quesdale
