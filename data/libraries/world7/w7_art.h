// What world 7's recipe files share: a landscape filled from one tile that repeats around the
// play window's cylinder, the hall's floor line, and a creature's body parts drawn the way all
// of world 7's creatures are drawn.
#pragma once

#include <functional>

#include "data/gen/canvas.h"
#include "data/gen/paint.h"

namespace w7art {

constexpr int TILE_W = 260, TILE_H = 140;  // the play window's cylinder
constexpr int TILE_X = 30, TILE_Y = 30;    // where the tile starts in the picture

// A 320 x 200 picture filled with the tile, so that x 30..289 (and y 30..169) is one whole
// period and the engine's wrap shows no seam.
datagen::Canvas tiled_landscape(const datagen::Canvas& tile);

// Signed distance from a to b round a circle of length n.
double wrapped(double a, double b, double n);

// Every pixel of a w x h tile from fn(u, v).
datagen::Canvas tile_from(int w, int h, const std::function<uint8_t(int u, int v)>& fn);

}  // namespace w7art
