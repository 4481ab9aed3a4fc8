// Zendrel's palettes (the swamp world). The swamp stage is drawn under the border's palette, so
// its landscape, strips, platforms and creatures use the general world ranges of
// level::base_palette (water, foliage, bark, earth, stone, dusk). The parallax stage brings
// its own in "w6-bk2.pcx" (a marsh at moonrise), the witch's stage its own in "w6-bk3.pcx"
// (her hut in the bog), which her talks and the end picture share; the shared pictures under
// them use only the common part.
#pragma once

#include "data/palettes/level/level.h"

namespace zendrel {

using datagen::Ramp;

// The parallax stage's ranges.
namespace marsh {
const Ramp& sky();    // WORLD_A: night blue to the moon's haze
const Ramp& moon();   // WORLD_B: pale gold
const Ramp& reeds();  // WORLD_C: black-green to straw
const Ramp& mud();    // WORLD_F
const Ramp& pool();   // WORLD_H: dark water catching the moon
datagen::Palette palette();
}  // namespace marsh

// The witch's stage's ranges.
namespace witch {
const Ramp& gloom();  // WORLD_A: the hut's dark, violet-black
const Ramp& skin();   // WORLD_B: her green skin
const Ramp& robe();   // WORLD_C: her robe, plum
const Ramp& flame();  // WORLD_D: candle and hearth light
const Ramp& wood();   // WORLD_F: the hut's timbers
const Ramp& bog();    // WORLD_G: the bog floor
const Ramp& magic();  // WORLD_H: her strike, green fire
const Ramp& hair();   // WORLD_I: grey
datagen::Palette palette();
}  // namespace witch

}  // namespace zendrel
