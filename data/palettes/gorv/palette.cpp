/*
 * Gives names to ranges of the shared level palette and builds the palette that colours them; the
 * ramps yield indices, not colours, so a picture drawn with them needs palette() to look as
 * intended.
 */
#include "data/palettes/gorv/palette.h"

namespace gorv_hall {

using level::WorldRange;
using level::world_ramp;

const Ramp& plating() { return world_ramp(WorldRange::A); }
const Ramp& glow() { return world_ramp(WorldRange::B); }
const Ramp& swamp() { return world_ramp(WorldRange::C); }
const Ramp& dawn() { return world_ramp(WorldRange::D); }
// Range E, only three indices wide (152..154), is passed over here and gets default stops in
// palette().
const Ramp& copper() { return world_ramp(WorldRange::F); }
const Ramp& hull() { return world_ramp(WorldRange::G); }
const Ramp& glass() { return world_ramp(WorldRange::H); }
const Ramp& floor() { return world_ramp(WorldRange::I); }

datagen::Palette palette() {
  // Rows go to ranges by position, A to L, and all twelve are needed: without the E row, copper's
  // stops would land in E and each later row would move up one letter.
  return level::world_palette({
      {{6, 20, 24}, {20, 56, 62}, {50, 110, 112}, {120, 180, 176}, {210, 240, 232}},  // A
      {{10, 40, 10}, {60, 150, 40}, {170, 250, 90}},                                  // B
      {{2, 8, 6}, {8, 24, 18}, {18, 48, 36}, {40, 80, 60}},                           // C
      {{40, 30, 80}, {170, 90, 120}, {250, 170, 110}},                                // D
      {{}, {}, {}},                                                                   // E
      {{30, 10, 4}, {100, 44, 16}, {180, 96, 40}, {236, 160, 90}, {255, 226, 180}},   // F
      {{40, 46, 60}, {110, 120, 140}, {190, 200, 214}, {248, 250, 255}},              // G
      {{4, 30, 40}, {20, 100, 130}, {90, 200, 230}, {210, 250, 255}},                 // H
      {{10, 12, 14}, {40, 44, 48}, {86, 92, 98}, {150, 156, 160}},                    // I
      {{}, {}, {}}, {{}, {}, {}}, {{}, {}, {}},
  });
}

}  // namespace gorv_hall
