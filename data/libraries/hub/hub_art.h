// Drawing pieces the hub's libraries share: planets as lit spheres with their own surface,
// text panels set in the console's 8 x 8 font, and the finishing of keyed sprites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/gen/canvas.h"
#include "data/gen/paint.h"

namespace hubart {

using datagen::Canvas;
using datagen::Ramp;

// A planet of diameter d centred in a canvas of w x h (colour `background` around it). `turn`
// (0..1) turns the surface round its axis; `world` picks its look.
void draw_planet(Canvas& c, double cx, double cy, double d, const Ramp& ramp, int world,
                 double turn);
// A keyed sprite holding a planet of diameter d: two clear columns either side, width even.
Canvas planet_sprite(int d, const Ramp& ramp, int world);
// A panel of w x h with the lines set from the top-left (x 1, rows 9 apart), ink on colour 0.
Canvas text_panel(int w, int h, const std::vector<std::string>& lines, uint8_t ink);
// Outline, then the blitter's rules (pixel (1, 0) clear, two clear columns either side).
void finish(Canvas& c, const std::string& name);

}  // namespace hubart
