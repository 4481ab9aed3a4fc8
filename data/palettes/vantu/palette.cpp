/*
 * Gives the robot's hall its colours: the accessors pick ranges by letter, and palette() lists the
 * stops for those ranges in letter order.
 */
#include "data/palettes/vantu/palette.h"

namespace vantu_hall {

using level::WorldRange;
using level::world_ramp;

const Ramp& sandstone() { return world_ramp(WorldRange::A); }
const Ramp& bronze() { return world_ramp(WorldRange::B); }
const Ramp& night() { return world_ramp(WorldRange::C); }
const Ramp& hazard() { return world_ramp(WorldRange::D); }
const Ramp& olive() { return world_ramp(WorldRange::F); }
const Ramp& floor() { return world_ramp(WorldRange::G); }

datagen::Palette palette() {
  // The rows of empty stops, E and H to L, hold places and bring no colours of their own. The one
  // for E matters most: without it olive's five stops would fall into E and the floor's four into
  // F. To put a new range to use, fill its row in place and add an accessor with the same letter.
  return level::world_palette({
      {{40, 22, 12}, {112, 70, 40}, {186, 130, 80}, {236, 196, 140}, {255, 236, 200}},  // A
      {{30, 18, 6}, {96, 60, 20}, {176, 120, 50}, {236, 190, 110}},                      // B
      {{4, 4, 18}, {14, 12, 44}, {36, 30, 86}, {80, 70, 140}},                           // C
      {{40, 30, 0}, {170, 130, 10}, {250, 210, 40}},                                     // D
      {{}, {}, {}},                                                                      // E
      {{14, 20, 8}, {50, 64, 26}, {104, 120, 56}, {170, 184, 110}, {226, 236, 180}},     // F
      {{16, 12, 10}, {56, 44, 36}, {110, 92, 76}, {176, 156, 132}},                      // G
      {{}, {}, {}}, {{}, {}, {}}, {{}, {}, {}}, {{}, {}, {}}, {{}, {}, {}},
  });
}

}  // namespace vantu_hall
