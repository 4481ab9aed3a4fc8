// "w4-lscp1.kvd": Lumvane's landscape "w4-bk1.pcx" and its three parallax strips "blscp1.pcx"
// .. "blscp3.pcx", all under the border's palette. The strips are opaque and loop: a strip w
// pixels wide repeats every w - 2 columns (the layer shows picture column (s - x) mod (w - 2)),
// its last two columns a copy of its first two; 266 wide for the 6 and 4 px strips, 264 for
// the 2 px one, so that every wrap after the first lands on the same phase.
//   blscp1 (y 29, 52 rows): low storm clouds racing by, rain falling from them
//   blscp2 (y 80, 30 rows): far mountains under the rain
//   blscp3 (y 109, 25 rows): the moor's nearer hills
// The landscape below them (rows 134..169 of the window, G = 109 + 25) is the wet moor the hero
// walks on, one tile of 260 columns from x 30; its rows above carry the strips at rest, which
// the beams show while they restore the window.
#include <cmath>
#include <functional>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
namespace base = level::base;

constexpr double TWO_PI = 6.283185307179586;
constexpr int STRIP_Y[] = {0, 29, 80, 109};
constexpr int STRIP_H[] = {0, 52, 30, 25};
constexpr int STRIP_W[] = {0, 266, 266, 264};
constexpr int GROUND_TOP = 134, TILE_W = 260, TILE_X = 30;

// A loop of `period` columns (pixel(u, v) for u in 0..period-1), two columns wider, its last
// two columns repeating its first two.
Canvas looped(int period, int height, const std::function<uint8_t(int u, int v)>& pixel) {
  Canvas c(period + 2, height);
  for (int v = 0; v < height; ++v)
    for (int u = 0; u < period + 2; ++u) c.set(u, v, pixel(u % period, v));
  return c;
}

Canvas clouds() {
  const int period = STRIP_W[1] - 2;
  const datagen::PeriodicFbm mass(period, 64, 8, 3, 4, 0x4C1);
  const datagen::PeriodicNoise rain(period, 8, 44, 1, 0x4C2);
  return looped(period, STRIP_H[1], [&](int u, int v) -> uint8_t {
    const double a = TWO_PI * u / period;
    const double edge = 30 + 6 * std::sin(a * 2 + 0.5) + 4 * std::sin(a * 7 + 1.3);  // the clouds' ragged base
    const double d = mass.value(u, v * 1.6);
    if (v < edge + 10 * (d - 0.5)) {
      // Heavy cloud, lit faintly from above, darkest at its base.
      const double level = 0.62 - 0.5 * v / edge + 0.5 * (d - 0.5);
      return datagen::ramp_pick(base::cloud(), level * 0.45, u, v);
    }
    // Below the clouds: the dusky sky, and rain slanting down to the left.
    const int slant = ((u + v) % period + period) % period;
    if (rain.value(slant, 0) > 0.68 && (v * 7 + u * 3) % 5 < 2) return base::cloud()[4];
    return datagen::ramp_pick(base::dusk(), 0.22 + 0.15 * (v - edge) / 20.0, u, v);
  });
}

Canvas mountains() {
  const int period = STRIP_W[2] - 2;
  const datagen::PeriodicFbm rock(period, 32, 22, 2, 3, 0x4C3);
  const datagen::PeriodicNoise rain(period, 8, 44, 1, 0x4C4);
  return looped(period, STRIP_H[2], [&](int u, int v) -> uint8_t {
    const double a = TWO_PI * u / period;
    const double ridge = 12 + 5 * std::sin(a * 3 + 0.2) + 3 * std::sin(a * 8 + 2.0) + 6 * (rock.value(u, 0) - 0.5);
    if (v < ridge) {
      const int slant = ((u + v) % period + period) % period;
      if (rain.value(slant, 0) > 0.7 && (v * 7 + u * 3) % 5 < 2) return base::cloud()[3];
      return datagen::ramp_pick(base::dusk(), 0.40 + 0.25 * v / 30.0, u, v);
    }
    // Rock faces in the rain's haze, a lighter rim on the ridge.
    if (v < ridge + 1) return base::stone()[9];
    return datagen::ramp_pick(base::stone(), 0.42 - 0.25 * (v - ridge) / 18.0 + 0.25 * (rock.value(u, v * 2) - 0.5), u, v);
  });
}

Canvas hills() {
  const int period = STRIP_W[3] - 2;
  const datagen::PeriodicFbm grass(period, 32, 30, 4, 3, 0x4C5);
  return looped(period, STRIP_H[3], [&](int u, int v) -> uint8_t {
    const double a = TWO_PI * u / period;
    const double crest = 7 + 3 * std::sin(a * 2 + 1.0) + 2 * std::sin(a * 5 + 0.4);
    if (v < crest) return datagen::ramp_pick(base::stone(), 0.18 + 0.05 * v, u, v);  // haze at the mountains' feet
    const double n = grass.value(u, v * 2);
    return datagen::ramp_pick(base::foliage(), 0.12 + 0.3 * (v - crest) / 18.0 + 0.3 * (n - 0.5), u, v);
  });
}

// The moor: heather and grass with pools of rain in it, one tile of 260 columns.
uint8_t moor(int x, int y, const datagen::PeriodicFbm& ground, const datagen::PeriodicFbm& pools) {
  const int u = ((x - TILE_X) % TILE_W + TILE_W) % TILE_W;
  const double depth = (y - GROUND_TOP) / double(200 - GROUND_TOP);
  const double p = pools.value(u, y * 3.0);
  if (p > 0.72 && y > GROUND_TOP + 6) return datagen::ramp_pick(base::water(), 0.2 + (p - 0.72) * 1.2, x, y);
  const double g = ground.value(u, y * 2.0);
  if (g > 0.64) return datagen::ramp_pick(base::earth(), 0.15 + 0.3 * depth + 0.3 * (g - 0.64), x, y);
  return datagen::ramp_pick(base::foliage(), 0.1 + 0.3 * depth + 0.3 * (g - 0.5), x, y);
}

Canvas landscape(const Canvas strips[4]) {
  Canvas c(320, 200);
  const datagen::PeriodicFbm ground(TILE_W, 400, 20, 12, 3, 0x4C6);
  const datagen::PeriodicFbm pools(TILE_W, 600, 10, 20, 2, 0x4C7);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, y < GROUND_TOP ? base::dusk()[0] : moor(x, y, ground, pools));
  // The strips at rest, as the layer draws them at x = 30.
  for (int i = 1; i <= 3; ++i)
    for (int v = 0; v < STRIP_H[i]; ++v)
      for (int x = 0; x < 320; ++x) {
        const int period = STRIP_W[i] - 2;
        c.set(x, STRIP_Y[i] + v, strips[i].at(((x - TILE_X) % period + period) % period, v));
      }
  // The edge of the moor: a line of tussocks against the hills.
  for (int x = 0; x < 320; ++x) {
    const int u = ((x - TILE_X) % TILE_W + TILE_W) % TILE_W;
    if ((u * 7) % 5 < 2) c.set(x, GROUND_TOP, base::foliage()[9]);
  }
  return c;
}

std::vector<datagen::NamedPicture> w4_lscp1() {
  const datagen::Palette p = level::base_palette();
  const Canvas strips[4] = {Canvas(), clouds(), mountains(), hills()};
  return {datagen::picture("w4-bk1.pcx", landscape(strips), p),
          datagen::picture("blscp1.pcx", strips[1], p),
          datagen::picture("blscp2.pcx", strips[2], p),
          datagen::picture("blscp3.pcx", strips[3], p)};
}

KVD_LIBRARY("w4-lscp1.kvd", w4_lscp1);

}  // namespace
