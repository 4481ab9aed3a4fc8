// "w6-lscp2.kvd": the marsh at moonrise, the stage the arrow keys move, under its own palette
// (zendrel::marsh). "w6-bk2.pcx": the night sky with the moon and its haze over far hills, one
// tile of 260 columns from x 30, shown in rows 30..125; its rows 100..169 carry the strips at
// rest. The two strips are keyed loops (a picture w wide repeats every w - 2 columns):
//   blscp1 (y 100, 30 rows, 264 wide): tall reeds and rushes against the sky
//   blscp2 (y 123, 48 rows, 266 wide): the bank of mud and pools the hero walks on; only its
//          reed tips in rows 0..2 are transparent, rows 3..46 are solid (nothing else redraws
//          the window's rows 126..169 here), row 47 is never drawn by the keyed blit.
// Pixel (1, 0) of each is the key.
#include <cmath>
#include <functional>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/palettes/zendrel/palette.h"

namespace {

using datagen::Canvas;
namespace marsh = zendrel::marsh;

constexpr double TWO_PI = 6.283185307179586;
constexpr int STRIP_Y[] = {0, 100, 123};
constexpr int STRIP_H[] = {0, 30, 48};
constexpr int STRIP_W[] = {0, 264, 266};
constexpr int TILE_W = 260, TILE_X = 30;

Canvas looped(int period, int height, const std::function<uint8_t(int u, int v)>& pixel) {
  Canvas c(period + 2, height);
  for (int v = 0; v < height; ++v)
    for (int u = 0; u < period + 2; ++u) c.set(u, v, pixel(u % period, v));
  c.set(1, 0, datagen::CLEAR);
  return c;
}

Canvas rushes() {
  const int period = STRIP_W[1] - 2;
  const datagen::PeriodicNoise height(period, 8, 88, 1, 0x6D1);
  return looped(period, STRIP_H[1], [&](int u, int v) -> uint8_t {
    // A rush every other column, its top by the noise; a bulrush head on the tallest.
    const double top = 2 + 24 * (1 - height.value(u, 0));
    if (u % 2 == 1 || v < top) return datagen::CLEAR;
    if (top < 8 && v < top + 4) return marsh::mud()[6];
    return datagen::ramp_pick(marsh::reeds(), 0.08 + 0.25 * (1 - (v - top) / 30.0), u, v, false);
  });
}

Canvas bank() {
  const int period = STRIP_W[2] - 2;
  const datagen::PeriodicFbm mud(period, 96, 18, 6, 3, 0x6D2);
  return looped(period, STRIP_H[2], [&](int u, int v) -> uint8_t {
    const double a = TWO_PI * u / period;
    if (v < 3) return (u * 3 + v) % 4 == 0 ? marsh::reeds()[6] : datagen::CLEAR;  // reed tips
    const double m = mud.value(u, v * 2.0);
    const double pool = std::sin(a * 4 + 0.5) * std::sin(v * 0.15 + 0.3);
    if (pool > 0.55 && v > 12) return datagen::ramp_pick(marsh::pool(), 0.15 + 0.4 * (pool - 0.55) + (v % 7 == 0 ? 0.3 : 0), u, v);
    if (v < 7) return datagen::ramp_pick(marsh::reeds(), 0.15 + 0.2 * m, u, v);
    return datagen::ramp_pick(marsh::mud(), 0.1 + 0.5 * (m - 0.3) + 0.15 * v / 48.0, u, v);
  });
}

Canvas landscape(const Canvas strips[3]) {
  Canvas c(320, 200);
  const datagen::PeriodicFbm cloud(TILE_W, 200, 8, 4, 3, 0x6D3);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int u = ((x - TILE_X) % TILE_W + TILE_W) % TILE_W;
      const double haze = std::exp(-std::pow((u - 170) / 60.0, 2)) * 0.3;
      double level = 0.1 + 0.35 * (y - 30) / 100.0 + haze + 0.2 * (cloud.value(u, y) - 0.5);
      c.set(x, y, datagen::ramp_pick(marsh::sky(), level, x, y));
    }
  // The moon rising over the hills, and stars.
  for (int x = 0; x < 320; ++x) {
    const int u = ((x - TILE_X) % TILE_W + TILE_W) % TILE_W;
    for (int y = 60; y < 200; ++y) {
      const double d = std::hypot(u - 170.0, y - 70.0);
      if (d < 14) c.set(x, y, datagen::ramp_pick(marsh::moon(), 0.95 - d / 30.0, x, y));
    }
    const int hill = 94 + static_cast<int>(5 * std::sin(TWO_PI * u / TILE_W * 3) + 3 * std::sin(TWO_PI * u / TILE_W * 7));
    for (int y = hill; y < 200; ++y) c.set(x, y, datagen::ramp_pick(marsh::reeds(), 0.05, x, y));
  }
  datagen::Rng rng(0x6D4);
  for (int i = 0; i < 40; ++i) {
    const int u = rng.range(0, TILE_W - 1), y = rng.range(32, 80);
    for (int x = 0; x < 320; ++x)
      if (((x - TILE_X) % TILE_W + TILE_W) % TILE_W == u && c.at(x, y) != marsh::moon()[10]) c.set(x, y, marsh::sky()[13]);
  }
  // The strips at rest (keyed: the sky shows through).
  for (int i = 1; i <= 2; ++i)
    for (int v = 0; v < STRIP_H[i] - 1; ++v)
      for (int x = 0; x < 320; ++x) {
        const int period = STRIP_W[i] - 2;
        const uint8_t p = strips[i].at(((x - TILE_X) % period + period) % period, v);
        if (p != datagen::CLEAR && STRIP_Y[i] + v < 200) c.set(x, STRIP_Y[i] + v, p);
      }
  return c;
}

std::vector<datagen::NamedPicture> w6_lscp2() {
  const datagen::Palette p = marsh::palette();
  const Canvas strips[3] = {Canvas(), rushes(), bank()};
  return {datagen::picture("w6-bk2.pcx", landscape(strips), p),
          datagen::picture("blscp1.pcx", strips[1], p),
          datagen::picture("blscp2.pcx", strips[2], p)};
}

KVD_LIBRARY("w6-lscp2.kvd", w6_lscp2);

}  // namespace
