// "w8-lscp1.kvd": Kethmor's landscape, a red desert under a pale sun, drawn under the border's
// palette (the general ranges of brdr1.pcx, which the landscape stage takes its palette from).
// "w8-bk1.pcx" is the whole screen; the stage draws only its rows 30..134 (down to the near
// strip's top), turned round the wrap point, so its columns repeat every 260 from column 30.
// "blscp1.pcx" .. "blscp3.pcx" are the strips, drawn opaque
// in that order: 1 the near ground at row 134 (36 rows, down to the window's last row; the hero
// walks near row 168), 2 the dunes at row 117 (17 rows), 3 the far ridges at row 109 (8 rows).
// Each strip is as wide as the window (260 columns) and seamless end to end: the layer wraps a
// strip that leaves the window at one edge round to the other, which shows the same columns
// only for a strip of the window's width, so a strip that wraps moves no more than its step.
// The wrap piece of a strip runs a few bytes into the start of the next row: each strip's rows
// change slowly from one to the next, so the seam does not show.
#include <algorithm>
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using namespace level::base;

constexpr int PERIOD = 260, WINDOW_LEFT = 30, STRIP_W = PERIOD;

int cylinder_x(int x) { return ((x - WINDOW_LEFT) % PERIOD + PERIOD) % PERIOD; }
double wave(double u, double period, int k, double phase) {
  return std::sin(2 * M_PI * (u * k / period) + phase);
}

Canvas desert_sky() {
  Canvas c(320, 200);
  const datagen::PeriodicFbm haze(PERIOD, 200, 8, 6, 3, 0x8A1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int u = cylinder_x(x);
      // A hot sky, pale toward the horizon, and mesas far off.
      const double t = std::clamp((y - 30) / 80.0, 0.0, 1.0);
      uint8_t colour = datagen::ramp_pick(sky(), 0.35 + 0.5 * t + 0.08 * (haze.value(u, y) - 0.5), u, y);
      const double mesa = 96 - 14 * std::max(0.0, wave(u, PERIOD, 2, 0.7)) - 8 * std::max(0.0, wave(u, PERIOD, 5, 2.1));
      if (y > mesa) colour = datagen::ramp_pick(dusk(), 0.3 + 0.12 * std::min(1.0, (y - mesa) / 14.0), u, y);
      c.set(x, y, colour);
    }
  // The sun, low over the mesas (it stays in its column of the cylinder).
  for (int x = 0; x < 320; ++x) {
    const int u = cylinder_x(x);
    for (int y = 40; y < 80; ++y) {
      const double d = std::hypot(u - 180.0, y - 58.0);
      if (d < 9) c.set(x, y, level::base::sand()[15]);
      else if (d < 12) c.set(x, y, level::base::sand()[13]);
    }
  }
  return c;
}

// A strip: rows shaded by `fn(u, row)` (u the strip's own column, 0..259, periodic).
template <class Fn>
Canvas strip(int height, Fn fn) {
  Canvas c(STRIP_W, height);
  for (int y = 0; y < height; ++y)
    for (int u = 0; u < STRIP_W; ++u) c.set(u, y, fn(u, y));
  return c;
}

Canvas near_ground() {
  const datagen::PeriodicFbm grit(STRIP_W, 64, 40, 8, 3, 0x8A2);
  return strip(36, [&](int u, int y) -> uint8_t {
    // Rocks standing out of the sand at the back, then the flat sand the hero walks on.
    const double rock_top = 14 - 10 * std::max(0.0, wave(u, STRIP_W, 3, 0.3)) * std::max(0.0, wave(u, STRIP_W, 11, 1.0));
    if (y < rock_top) return datagen::ramp_pick(dusk(), 0.45, u, y);
    if (y < 16) return datagen::ramp_pick(rust(), 0.3 + 0.4 * (16 - y) / 16.0 + 0.1 * grit.value(u, y), u, y);
    return datagen::ramp_pick(sand(), 0.25 + 0.3 * (y - 16) / 20.0 + 0.25 * (grit.value(u, y * 2.0) - 0.5), u, y);
  });
}

Canvas dunes() {
  const datagen::PeriodicFbm grit(STRIP_W, 40, 20, 4, 2, 0x8A3);
  return strip(17, [&](int u, int y) -> uint8_t {
    const double crest = 6 - 5 * wave(u, STRIP_W, 4, 0.0) - 2 * wave(u, STRIP_W, 9, 1.3);
    if (y < crest) return datagen::ramp_pick(dusk(), 0.35 + 0.15 * y / 17.0, u, y);
    const double lit = wave(u, STRIP_W, 4, 0.0 - 0.8) > 0 ? 0.55 : 0.35;
    return datagen::ramp_pick(rust(), lit + 0.1 * grit.value(u, y) - 0.15 * (y - crest) / 17.0, u, y);
  });
}

Canvas far_ridges() {
  return strip(8, [&](int u, int y) -> uint8_t {
    const double top = 3 - 3 * wave(u, STRIP_W, 6, 0.5);
    if (y < top) return datagen::ramp_pick(dusk(), 0.42, u, y);
    return datagen::ramp_pick(dusk(), 0.22 + 0.03 * y, u, y);
  });
}

std::vector<datagen::NamedPicture> w8_lscp1() {
  // Kethmor has no palette of its own: it borrows the level family's base palette (the
  // border's, data/palettes/level/), which every picture of its stages carries.
  const datagen::Palette p = level::base_palette();
  return {datagen::picture("w8-bk1.pcx", desert_sky(), p), datagen::picture("blscp1.pcx", near_ground(), p),
          datagen::picture("blscp2.pcx", dunes(), p), datagen::picture("blscp3.pcx", far_ridges(), p)};
}

KVD_LIBRARY("w8-lscp1.kvd", w8_lscp1);

}  // namespace
