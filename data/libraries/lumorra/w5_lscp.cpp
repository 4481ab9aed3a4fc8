// "w5-lscp.kvd": Lumorra's landscape, a marsh at dusk, drawn under the border's palette (the
// general ranges of brdr1.pcx, which the landscape stage takes its palette from). "w5-bk1.pcx"
// is the whole screen; only the play window's part (x 30..289, y 30..169) is shown, turned
// round the wrap point, so its columns repeat every 260 from column 30. The hero walks on the
// muddy bank near row 168. "flscp1.pcx" is a mossy stump the hero can stand on (its top face
// 5 rows into the picture).
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using namespace level::base;

constexpr int PERIOD = 260, WINDOW_LEFT = 30;
constexpr int TREES_BASE = 112, WATER_TOP = 124, BANK_TOP = 150;

// The landscape's own column for a picture column: the window's cylinder.
int cylinder_x(int x) { return ((x - WINDOW_LEFT) % PERIOD + PERIOD) % PERIOD; }

double wave(double u, int k, double phase) { return std::sin(2 * M_PI * (u * k / PERIOD) + phase); }

// The far tree line's top edge at landscape column u (periodic).
double tree_line(double u) {
  return TREES_BASE - 28 - 10 * wave(u, 3, 0.4) - 6 * wave(u, 7, 1.9) - 4 * std::fabs(wave(u, 19, 0.2));
}

Canvas marsh() {
  Canvas c(320, 200);
  const datagen::PeriodicFbm mist(PERIOD, 200, 10, 8, 4, 0x5A1);
  const datagen::PeriodicFbm mud(PERIOD, 200, 26, 10, 3, 0x5A2);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int u = cylinder_x(x);
      uint8_t colour;
      if (y < tree_line(u)) {
        // The dusk sky: violet high up, a warm glow low over the trees, streaks of cloud.
        const double t = (y - 30) / double(TREES_BASE - 30);
        double level = 0.15 + 0.65 * t * t + 0.15 * (mist.value(u, y * 2.0) - 0.5);
        colour = datagen::ramp_pick(dusk(), level, u, y);
        if (mist.value(u * 1.0, y * 3.0) > 0.66 && y > 40) colour = datagen::ramp_pick(cloud(), 0.2 + 0.3 * t, u, y);
      } else if (y < WATER_TOP) {
        // The tree line: dark foliage, a little lighter at its crown.
        const double depth = (y - tree_line(u)) / 18.0;
        colour = datagen::ramp_pick(foliage(), 0.28 - 0.2 * std::min(1.0, depth) + 0.1 * (mud.value(u, y) - 0.5), u, y);
      } else if (y < BANK_TOP) {
        // Still water mirroring the glow, broken by ripples and reeds.
        const double ripple = 0.08 * std::sin(u * 0.9 + y * 1.7);
        colour = datagen::ramp_pick(water(), 0.18 + 0.25 * (y - WATER_TOP) / 26.0 + ripple, u, y);
        if ((y - WATER_TOP) % 5 == 2 && mist.value(u * 2.0, y) > 0.55) colour = datagen::ramp_pick(dusk(), 0.55, u, y);
      } else {
        // The muddy bank the hero walks on, lit along its edge.
        const double edge = y < BANK_TOP + 3 ? 0.25 : 0;
        colour = datagen::ramp_pick(earth(), 0.12 + edge + 0.25 * (mud.value(u, y) - 0.3) - 0.1 * (y - BANK_TOP) / 20.0, u, y);
      }
      c.set(x, y, colour);
    }
  // Reeds along the water, bent now and then, and hanging moss over the tree line (the same
  // at u and u + 260).
  datagen::Rng rng(0x5A3);
  for (int u = 3; u < PERIOD - 3; u += rng.range(5, 13)) {
    const int height = rng.range(8, 24), lean = rng.range(-2, 2);
    for (int k = 0; k < height; ++k) {
      const int ux = u + lean * k / height;
      for (int x = 0; x < 320; ++x)
        if (cylinder_x(x) == ux) c.set(x, BANK_TOP - k, datagen::ramp_pick(foliage(), 0.35 + 0.3 * k / height, x, k));
    }
  }
  return c;
}

Canvas stump() {
  Canvas c(56, 20);
  const std::vector<datagen::Point> body{{4, 6}, {51, 6}, {49, 18}, {6, 18}};
  datagen::shaded_polygon(c, body, bark(), 2.0, datagen::bias(-0.1));
  // The cut face on top, ringed, and moss over its edge.
  datagen::shaded_ellipse(c, 27.5, 5.5, 23, 3.6, level::base::sand(), datagen::bias(-0.15));
  for (double r : {6.0, 12.0, 18.0})
    for (int a = 0; a < 90; ++a) {
      const double t = a * 2 * M_PI / 90;
      c.set(static_cast<int>(27.5 + r * std::cos(t)), static_cast<int>(5.5 + r * 0.16 * std::sin(t)), bark()[3]);
    }
  datagen::Rng rng(0x5A4);
  for (int x = 4; x < 52; ++x) {
    const int drip = rng.range(0, 4);
    for (int y = 8; y < 9 + drip; ++y) c.set(x, y, datagen::ramp_pick(foliage(), 0.45 + 0.1 * rng.uniform(), x, y));
  }
  datagen::finish_sprite(c, level::OUTLINE, "flscp1.pcx");
  return c;
}

std::vector<datagen::NamedPicture> w5_lscp() {
  // Lumorra has no palette folder of its own: it borrows the level family's general palette,
  // the border's (level::base_palette).
  const datagen::Palette p = level::base_palette();
  return {datagen::picture("w5-bk1.pcx", marsh(), p), datagen::picture("flscp1.pcx", stump(), p)};
}

KVD_LIBRARY("w5-lscp.kvd", w5_lscp);

}  // namespace
