/*
 * Dresses the level family's world ranges for the salt caves. The accessors look ranges up by
 * letter and palette() supplies the colours by row, so a name shows its intended colour only under
 * this palette.
 */
#include "data/palettes/tobrik/palette.h"

namespace tobrik {

using level::WorldRange;
using level::world_ramp;

const Ramp& salt() { return world_ramp(WorldRange::A); }
const Ramp& brine() { return world_ramp(WorldRange::B); }
const Ramp& rock() { return world_ramp(WorldRange::C); }
const Ramp& lamp() { return world_ramp(WorldRange::D); }
// The letters jump from D to F here: row E holds pinks in palette() but has no accessor in this
// file.
const Ramp& crystal() { return world_ramp(WorldRange::F); }
const Ramp& space() { return world_ramp(WorldRange::G); }

datagen::Palette palette() {
  // A row's place decides its range, so the rows without an accessor must stay. Dropping E, for
  // example, would move the crystal's whites into E and the space blues into F, where crystal()
  // looks. H to K share one plain grey run, {20, 20, 20} to {220, 220, 220}.
  return level::world_palette({
      {{44, 14, 26}, {120, 52, 70}, {200, 120, 132}, {244, 200, 204}, {255, 240, 240}},  // A salt
      {{6, 30, 36}, {20, 90, 96}, {90, 180, 176}, {200, 246, 236}},                      // B brine
      {{14, 6, 16}, {40, 20, 40}, {76, 44, 70}, {120, 84, 110}},                         // C rock
      {{60, 24, 4}, {180, 100, 20}, {255, 214, 120}},                                    // D lamp
      {{80, 20, 40}, {200, 80, 110}, {255, 180, 200}},                                   // E tint
      {{70, 60, 80}, {160, 150, 176}, {230, 224, 240}, {255, 255, 255}},                 // F crystal
      {{2, 2, 10}, {10, 12, 34}, {30, 34, 70}, {70, 80, 120}},                           // G space
      {{20, 20, 20}, {120, 120, 120}, {220, 220, 220}},                                  // H
      {{20, 20, 20}, {120, 120, 120}, {220, 220, 220}},                                  // I
      {{20, 20, 20}, {120, 120, 120}, {220, 220, 220}},                                  // J
      {{20, 20, 20}, {120, 120, 120}, {220, 220, 220}},                                  // K
      {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},                               // L
  });
}

}  // namespace tobrik
