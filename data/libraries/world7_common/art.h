// What the recipes of world 7's three programs (varnoks, vantu, gorv) share: a landscape filled
// from one tile that repeats around the play window's cylinder, the distance round that
// cylinder, and a tile drawn pixel by pixel from a function.
#pragma once

#include <functional>

#include "data/gen/canvas.h"
#include "data/gen/paint.h"

namespace world7_art {

constexpr int TILE_W = 260, TILE_H = 140;  // the play window's cylinder
constexpr int TILE_X = 30, TILE_Y = 30;    // where the tile starts in the picture

// A 320 x 200 picture filled with the tile, so that x 30..289 (and y 30..169) is one whole
// period and the engine's wrap shows no seam.
datagen::Canvas tiled_landscape(const datagen::Canvas& tile);

// Signed distance from a to b round a circle of length n.
double wrapped(double a, double b, double n);

// Every pixel of a w x h tile from fn(u, v).
datagen::Canvas tile_from(int w, int h, const std::function<uint8_t(int u, int v)>& fn);

}  // namespace world7_art
