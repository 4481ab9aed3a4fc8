/*
 * Evaluates a callback per pixel to make a tile, then repeats it across the screen by modulo.
 */
#include "data/libraries/world7_common/art.h"

#include <cmath>

namespace world7_art {

datagen::Canvas tiled_landscape(const datagen::Canvas& tile) {
  datagen::Canvas c(320, 200);
  const int tw = tile.width(), th = tile.height();
  // % keeps the minus sign, so tw is added: x = 0 gives -30, then column 230 of 260.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      c.set(x, y, tile.at(((x - TILE_X) % tw + tw) % tw, ((y - TILE_Y) % th + th) % th));
  return c;
}

double wrapped(double a, double b, double n) {
  // With n = 140, 135 to 5 gives 130, then -10.
  double d = std::fmod(a - b, n);
  if (d > n / 2) d -= n;
  if (d < -n / 2) d += n;
  return d;
}

datagen::Canvas tile_from(int w, int h, const std::function<uint8_t(int u, int v)>& fn) {
  datagen::Canvas t(w, h);
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < w; ++u) t.set(u, v, fn(u, v));
  return t;
}

}  // namespace world7_art
