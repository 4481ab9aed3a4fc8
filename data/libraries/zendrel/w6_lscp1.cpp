// "w6-lscp1.kvd": the swamp under the border's palette. "w6-bk1.pcx" is a fog-hung sky over
// the bog (one tile of 260 columns from x 30, shown in rows 30..89 above the strips); its rows
// 90..169 carry the strips at rest, which the beams show. The three strips are opaque loops
// (a picture w wide repeats every w - 2 columns, its last two columns a copy of its first two),
// drawn nearest first and each over the one before:
//   blscp1 (y 123, 47 rows, 266 wide, 6 px a frame): the bog's black water with weed drifting
//   blscp2 (y 103, 20 rows, 266 wide, 4 px): reeds and dead trunks along the bank
//   blscp3 (y 90, 13 rows, 264 wide, 2 px): the far treeline in the fog
// "flscp1.pcx" and "flscp2.pcx" are the floating logs the hero crosses on (their bottom edge
// lands at rows 162..167; he stands 5 rows into them).
#include <cmath>
#include <functional>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::bias;
namespace base = level::base;

constexpr double TWO_PI = 6.283185307179586;
constexpr int STRIP_Y[] = {0, 123, 103, 90};
constexpr int STRIP_H[] = {0, 47, 20, 13};
constexpr int STRIP_W[] = {0, 266, 266, 264};
constexpr int TILE_W = 260, TILE_X = 30;

Canvas looped(int period, int height, const std::function<uint8_t(int u, int v)>& pixel) {
  Canvas c(period + 2, height);
  for (int v = 0; v < height; ++v)
    for (int u = 0; u < period + 2; ++u) c.set(u, v, pixel(u % period, v));
  return c;
}

Canvas bog_water() {
  const int period = STRIP_W[1] - 2;
  const datagen::PeriodicFbm weed(period, 96, 16, 6, 3, 0x6C1);
  const datagen::PeriodicNoise glint(period, 48, 40, 12, 0x6C2);
  return looped(period, STRIP_H[1], [&](int u, int v) -> uint8_t {
    const double w = weed.value(u, v * 2.0);
    if (w > 0.62) return datagen::ramp_pick(base::foliage(), 0.12 + 0.5 * (w - 0.62) + 0.1 * v / 47.0, u, v);
    if (glint.value(u, v) > 0.8 && v % 3 == 0) return base::water()[5];
    return datagen::ramp_pick(base::water(), 0.06 + 0.12 * v / 47.0 + 0.1 * (w - 0.5), u, v);
  });
}

Canvas bank() {
  const int period = STRIP_W[2] - 2;
  const datagen::PeriodicNoise stalks(period, 8, 66, 1, 0x6C3);
  return looped(period, STRIP_H[2], [&](int u, int v) -> uint8_t {
    const double a = TWO_PI * u / period;
    // Dead trunks standing in the reeds at fixed places round the loop.
    for (double t : {0.13, 0.41, 0.77}) {
      const double du = std::fabs(std::remainder(u - t * period, period));
      if (du < 3 - v * 0.05) return datagen::ramp_pick(base::bark(), 0.25 + 0.15 * (du < 1), u, v);
    }
    const double tops = 3 + 5 * stalks.value(u, 0) + 2 * std::sin(a * 9);
    if (v > tops) return datagen::ramp_pick(base::foliage(), 0.08 + 0.22 * (1 - v / 20.0) + 0.1 * ((u * 5) % 3 == 0), u, v);
    return datagen::ramp_pick(base::stone(), 0.16 + 0.02 * v, u, v);  // fog behind the reeds
  });
}

Canvas treeline() {
  const int period = STRIP_W[3] - 2;
  return looped(period, STRIP_H[3], [&](int u, int v) -> uint8_t {
    const double a = TWO_PI * u / period;
    const double crown = 4 + 2.5 * std::sin(a * 11) + 1.5 * std::sin(a * 29 + 1);
    if (v > crown) return datagen::ramp_pick(base::foliage(), 0.1 + 0.05 * std::sin(a * 40), u, v);
    return datagen::ramp_pick(base::stone(), 0.22 - 0.01 * v, u, v);
  });
}

Canvas landscape(const Canvas strips[4]) {
  Canvas c(320, 200);
  const datagen::PeriodicFbm fog(TILE_W, 200, 6, 4, 4, 0x6C4);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int u = ((x - TILE_X) % TILE_W + TILE_W) % TILE_W;
      const double f = fog.value(u, y);
      c.set(x, y, datagen::ramp_pick(base::stone(), 0.08 + 0.14 * y / 90.0 + 0.3 * (f - 0.5), x, y));
    }
  // Moss hanging from unseen branches at the top of the view.
  datagen::Rng rng(0x6C5);
  for (int i = 0; i < 14; ++i) {
    const int u = rng.range(0, TILE_W - 1), length = rng.range(6, 22);
    for (int x = 0; x < 320; ++x) {
      if (((x - TILE_X) % TILE_W + TILE_W) % TILE_W != u) continue;
      for (int y = 30; y < 30 + length; ++y) c.set(x, y, base::foliage()[2 + (y % 3)]);
    }
  }
  for (int i = 3; i >= 1; --i)
    for (int v = 0; v < STRIP_H[i]; ++v)
      for (int x = 0; x < 320; ++x) {
        const int period = STRIP_W[i] - 2;
        c.set(x, STRIP_Y[i] + v, strips[i].at(((x - TILE_X) % period + period) % period, v));
      }
  return c;
}

// A floating log: bark with rings at its ends, moss on its top.
Canvas log(int width, uint64_t seed) {
  const int height = 14;
  Canvas c(width, height);
  datagen::Rng rng(seed);
  datagen::shaded_limb(c, {9, 8}, {width - 10.0, 8}, 5, 5, base::bark());
  datagen::shaded_ellipse(c, 7, 8, 2.5, 5, base::earth(), bias(0.2));
  for (int x = 8; x < width - 8; ++x)
    if (rng.chance(0.6)) c.set(x, 3 + rng.range(0, 1), base::foliage()[8 + rng.range(0, 4)]);
  datagen::finish_sprite(c, level::OUTLINE, "log");
  return c;
}

std::vector<datagen::NamedPicture> w6_lscp1() {
  const datagen::Palette p = level::base_palette();
  const Canvas strips[4] = {Canvas(), bog_water(), bank(), treeline()};
  return {datagen::picture("w6-bk1.pcx", landscape(strips), p),
          datagen::picture("blscp1.pcx", strips[1], p),
          datagen::picture("blscp2.pcx", strips[2], p),
          datagen::picture("blscp3.pcx", strips[3], p),
          datagen::picture("flscp1.pcx", log(60, 0x6C6), p),
          datagen::picture("flscp2.pcx", log(44, 0x6C7), p)};
}

KVD_LIBRARY("w6-lscp1.kvd", w6_lscp1);

}  // namespace
