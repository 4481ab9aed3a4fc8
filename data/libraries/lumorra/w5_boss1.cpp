// "w5-boss1.kvd": the drachnid's lair, under the border's palette. "w5-bk1e.pcx" is the whole
// screen of the boss stage and its palette: the steel strip with the bar tracks in rows 0..34,
// below it a hollow of old roots hung with webs, its floor under the hero's feet near row 197.
// "drac1.pcx" .. "drac4.pcx" the drachnid, a great marsh spider facing left (hanging with its
// legs spread, forelegs raised, fangs open, spitting), "drac5.pcx" its spit (loaded, never
// shown: the spit bursts at once), "drac6.pcx" the thread it hangs on (120 rows; the jets
// pick-up, clipped at the top of the window), "drac7.pcx" a web knot (loaded, never used).
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::bias;
using namespace level::base;

constexpr int STRIP_ROWS = 35, FLOOR_TOP = 188;

void web(Canvas& c, double cx, double cy, double r, datagen::Rng& rng) {
  const uint8_t silk = cloud()[4];
  const int spokes = rng.range(7, 10);
  for (int k = 0; k < spokes; ++k) {
    const double a = 2 * M_PI * k / spokes + rng.uniform(-0.1, 0.1);
    c.line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx + r * std::cos(a)),
           static_cast<int>(cy + r * std::sin(a)), silk);
  }
  for (double ring = r * 0.25; ring < r; ring += r * 0.22)
    for (int k = 0; k < spokes; ++k) {
      const double a0 = 2 * M_PI * k / spokes, a1 = 2 * M_PI * (k + 1) / spokes;
      c.line(static_cast<int>(cx + ring * std::cos(a0)), static_cast<int>(cy + ring * std::sin(a0)),
             static_cast<int>(cx + ring * std::cos(a1)), static_cast<int>(cy + ring * std::sin(a1)), cloud()[2]);
    }
}

Canvas lair() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  const datagen::PeriodicFbm wall(320, 200, 14, 9, 4, 0x5B1);
  for (int y = STRIP_ROWS; y < FLOOR_TOP; ++y)
    for (int x = 0; x < 320; ++x) {
      // Dark earth and roots, a dim violet light falling from the middle.
      const double glow = 0.25 * std::exp(-std::pow((x - 160) / 110.0, 2) - std::pow((y - 80) / 90.0, 2));
      const double n = wall.value(x, y);
      uint8_t colour = datagen::ramp_pick(earth(), 0.02 + 0.22 * n + glow, x, y);
      if (std::fabs(std::sin(x * 0.045 + 3 * n)) < 0.07) colour = datagen::ramp_pick(bark(), 0.2 + glow + 0.3 * n, x, y);
      if (n < 0.3) colour = datagen::ramp_pick(dusk(), 0.1 + glow * 2, x, y);
      c.set(x, y, colour);
    }
  datagen::Rng rng(0x5B2);
  for (const auto& [x, y, r] : {std::tuple{40.0, 60.0, 34.0}, {282.0, 70.0, 38.0}, {160.0, 48.0, 22.0}, {96.0, 130.0, 26.0}, {236.0, 140.0, 24.0}})
    web(c, x, y, r, rng);
  // The floor: trodden mud with bones of old prey.
  for (int y = FLOOR_TOP; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      c.set(x, y, datagen::ramp_pick(earth(), 0.45 - 0.25 * (y - FLOOR_TOP) / 12.0 + 0.1 * (wall.value(x * 2.0, y) - 0.5), x, y));
  c.fill_rect(0, FLOOR_TOP, 320, 1, earth()[12]);
  for (int i = 0; i < 6; ++i) {
    const int x = rng.range(10, 300), y = rng.range(FLOOR_TOP + 3, 196);
    c.fill_rect(x, y, rng.range(4, 9), 1, stone()[13]);
  }
  c.fill_rect(0, STRIP_ROWS, 320, 1, level::OUTLINE);
  return c;
}

constexpr int SPIDER_W = 64, SPIDER_H = 46;

// The drachnid; pose 1 hanging, 2 forelegs raised, 3 fangs open, 4 spitting.
Canvas spider(int pose) {
  Canvas c(SPIDER_W, SPIDER_H);
  const auto& shell = level::violet();
  const Point body{34, 20}, head{19, 24};
  // Eight legs, the far four first and in shadow: each from the body out and down.
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < 4; ++k) {
      const double spread = (k - 1.5) * 9;
      const bool fore = k == 0 && pose >= 2;
      const Point root{body.x - 6 + k * 4.0, body.y + 4};
      const Point knee{root.x + spread * 0.9 + (side ? 2 : -2), fore ? 4.0 : 9.0 + side * 2};
      const Point foot{root.x + spread * 1.2 - (fore ? 6 : 0), fore ? 10.0 : 42.0 - std::fabs(k - 1.5) * 3};
      const datagen::Shade s = bias(side == 0 ? -0.3 : 0.0);
      datagen::shaded_limb(c, root, knee, 2.0, 1.6, level::grey(), s);
      datagen::shaded_limb(c, knee, foot, 1.6, 1.0, level::grey(), s);
    }
  // The abdomen with its markings, the head with a cluster of red eyes and the fangs.
  datagen::shaded_ellipse(c, body.x, body.y, 13, 11, shell);
  for (int i = 0; i < 3; ++i) c.set(static_cast<int>(body.x) - 2 + 3 * i, static_cast<int>(body.y) - 4 + i, level::gold()[6]);
  datagen::shaded_ellipse(c, head.x, head.y, 8, 7, shell, bias(-0.05));
  for (const auto& [x, y] : {std::pair{14, 21}, {17, 20}, {15, 24}, {18, 23}}) {
    c.set(x, y, level::fire()[10]);
    c.set(x + 1, y, level::fire()[6]);
  }
  const double gape = pose == 3 ? 4 : pose == 4 ? 6 : 1;
  datagen::shaded_limb(c, {14, 28}, {10, 32 + gape * 0.5}, 1.8, 0.8, level::grey(), bias(0.2));
  datagen::shaded_limb(c, {18, 29}, {17 - gape, 34 + gape * 0.3}, 1.8, 0.8, level::grey(), bias(0.2));
  if (pose == 4) datagen::shaded_ellipse(c, 10, 36, 3.5, 3, level::green(), bias(0.1));
  return c;
}

Canvas spit() {
  Canvas c(14, 10);
  datagen::shaded_ellipse(c, 7, 5, 3.0, 3.0, level::green());
  return c;
}

Canvas thread() {
  Canvas c(8, 120);
  for (int y = 0; y < 120; ++y) {
    c.set(3, y, cloud()[y % 7 < 4 ? 9 : 6]);
    if (y % 11 == 5) c.set(4, y, cloud()[10]);  // beads of dew
  }
  return c;
}

Canvas knot() {
  Canvas c(10, 10);
  datagen::shaded_ellipse(c, 5, 5, 1.8, 1.8, level::base::cloud());
  return c;
}

std::vector<datagen::NamedPicture> w5_boss1() {
  // Lumorra has no palette folder of its own: it borrows the level family's general palette,
  // the border's (level::base_palette).
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out{datagen::picture("w5-bk1e.pcx", lair(), p)};
  for (int n = 1; n <= 4; ++n)
    out.push_back(datagen::sprite_picture(datagen::numbered_name("drac", n), spider(n), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("drac5.pcx", spit(), p, level::OUTLINE));
  out.push_back(datagen::checked_sprite_picture("drac6.pcx", thread(), p));
  out.push_back(datagen::sprite_picture("drac7.pcx", knot(), p, level::OUTLINE));
  return out;
}

KVD_LIBRARY("w5-boss1.kvd", w5_boss1);

}  // namespace
