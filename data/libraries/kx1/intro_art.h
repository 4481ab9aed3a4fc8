// The intro's and the menu's pictures: the title picture and its palette (the title pages are
// shown under it too), the maker's logo and "presents" drawn under it, the box picture with the
// palette the notice and the empty bridge are shown under, and the menu picture.
#pragma once

#include <vector>

#include "data/gen/canvas.h"
#include "data/gen/palette.h"
#include "data/gen/recipes.h"

namespace kx1 {

using datagen::Ramp;

// The title palette ("ttl1.pcx"): 0 black, 1 visible black, 2..15 greys (15 near white), then
// the ramps below, dark to light.
const datagen::Palette& title_palette();
const Ramp& title_grey();   // 1..15
const Ramp& space();        // 16..47 night blue to violet
const Ramp& gold();         // 48..79
const Ramp& planet();       // 80..111 deep sea to pale teal
const Ramp& logo_steel();   // 112..143 cool steel to white-cyan
const Ramp& glow();         // 144..175 magenta to rose

// The intro's pictures of "ttl1.kvd".
std::vector<datagen::NamedPicture> intro_pictures();
// "menu.pcx" for "misc.kvd".
std::vector<datagen::NamedPicture> menu_pictures();

}  // namespace kx1
