// "w2-lscp1.kvd": world 2's one screen "w2-bk1.pcx", a cave in the salt beds where the ship's
// cache lies, and the salt gun "sltsht1.pcx" that lies on its floor. The screen is shown whole
// in place of the border: its top 35 rows are the steel strip with the bar tracks, the cave fills
// the window below (x 0..319, rows 35..199); the hero's feet rest on row 197, the gun's bottom
// edge on row 194.
#include <cmath>
#include <tuple>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/tobrik/palette.h"

namespace {

using datagen::Canvas;

constexpr int STRIP_ROWS = 35;
constexpr int FLOOR_Y = 195;  // the floor's top row

double lamp_light(int x, int y);

// The back wall: beds of rose salt in waving layers, darker at the top and at the sides.
void salt_beds(Canvas& c) {
  const datagen::PeriodicFbm grain(320, 200, 20, 12, 4, 0x2B1);
  for (int y = STRIP_ROWS; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double bed = std::sin((y + 6 * std::sin(x / 37.0) + 3 * std::sin(x / 11.0)) / 5.5);
      const double vault = std::min(1.0, (y - STRIP_ROWS) / 60.0);  // the roof is in shadow
      const double sides = 1 - std::pow(std::fabs(x - 170) / 190.0, 2);
      double level = 0.12 + 0.32 * vault * sides + 0.08 * bed + 0.22 * (grain.value(x, y) - 0.5) + lamp_light(x, y);
      const uint8_t colour = level < 0.16 ? datagen::ramp_pick(tobrik::rock(), level * 5, x, y)
                                          : datagen::ramp_pick(tobrik::salt(), level, x, y);
      c.set(x, y, colour);
    }
}

// Stalactites of salt hanging from the roof.
void stalactites(Canvas& c, datagen::Rng& rng) {
  for (int i = 0; i < 22; ++i) {
    const double x = rng.uniform(4, 316), length = rng.uniform(8, 30), width = rng.uniform(2, 5);
    for (int y = STRIP_ROWS; y < STRIP_ROWS + length; ++y) {
      const double half = width * (1 - (y - STRIP_ROWS) / length);
      for (int u = static_cast<int>(x - half); u <= static_cast<int>(x + half); ++u)
        c.set(u, y, datagen::ramp_pick(tobrik::salt(), u < x ? 0.45 : 0.25, u, y));
    }
  }
}

// A cluster of crystals growing from the floor at x: tall six-sided prisms, lit from the left.
void crystal_cluster(Canvas& c, double x, int count, double height, datagen::Rng& rng) {
  for (int i = 0; i < count; ++i) {
    const double cx = x + rng.uniform(-14, 14), h = height * rng.uniform(0.5, 1.0), w = rng.uniform(3, 6);
    const double lean = rng.uniform(-0.3, 0.3);
    const double top = FLOOR_Y - h;
    datagen::shaded_polygon(c, {{cx - w + lean * h, top + 3}, {cx + lean * h, top}, {cx + w + lean * h, top + 3},
                                {cx + w, FLOOR_Y + 1.0}, {cx - w, FLOOR_Y + 1.0}},
                            tobrik::crystal(), 1.5, datagen::bias(rng.uniform(-0.15, 0.1)));
  }
}

// The floor: a crust of salt with brine pools.
void salt_floor(Canvas& c) {
  for (int y = FLOOR_Y; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double level = 0.55 - 0.09 * (y - FLOOR_Y) + 0.1 * std::sin(x * 0.9 + y);
      c.set(x, y, datagen::ramp_pick(tobrik::salt(), level, x, y));
    }
  for (int x = 0; x < 320; ++x) c.set(x, FLOOR_Y, tobrik::salt()[13]);
  for (double px : {92.0, 226.0}) {
    for (int y = FLOOR_Y + 1; y < 200; ++y)
      for (int x = static_cast<int>(px - 26); x < px + 26; ++x) {
        const double u = (x - px) / 26.0, v = (y - FLOOR_Y - 2.5) / 2.6;
        if (u * u + v * v <= 1) c.set(x, y, datagen::ramp_pick(tobrik::brine(), 0.35 + 0.3 * (1 - u * u), x, y));
      }
  }
}

// The lamp the ship's crew left with the cache, hung on the wall at the left: a small amber
// flame whose warm light brightens the salt round it.
constexpr double LAMP_X = 58, LAMP_Y = 116;

double lamp_light(int x, int y) {
  const double dx = x - LAMP_X, dy = y - LAMP_Y;
  return 0.3 * std::exp(-(dx * dx + dy * dy) / (2 * 30.0 * 30.0));
}

void cache_lamp(Canvas& c) {
  datagen::radial_glow(c, LAMP_X + 0.5, LAMP_Y, 7, tobrik::lamp(), 0.9, 0.5);
  c.fill_rect(56, 112, 5, 2, level::steel()[5]);
  c.fill_rect(56, 120, 5, 2, level::steel()[3]);
  datagen::shaded_ellipse(c, LAMP_X + 0.5, LAMP_Y + 1, 2, 3, tobrik::lamp(), datagen::bias(0.5));
  c.line(58, 96, 58, 111, level::steel()[3]);
}

Canvas cave() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  salt_beds(c);
  datagen::Rng rng(0x2B2);
  stalactites(c, rng);
  cache_lamp(c);
  for (auto [x, n, h] : {std::tuple{150.0, 5, 44.0}, {268.0, 7, 62.0}, {300.0, 4, 38.0}, {190.0, 3, 24.0}})
    crystal_cluster(c, x, n, h, rng);
  salt_floor(c);
  return c;
}

// The salt gun, lying on the floor facing right: a stubby barrel, a glass canister of white
// salt crystals over the grip, gold fittings.
Canvas salt_gun() {
  Canvas c(34, 16);
  const auto& steel = level::steel();
  datagen::shaded_polygon(c, {{3, 6}, {27, 6}, {30, 8}, {30, 11}, {3, 11}}, steel, 1.5);  // the barrel
  datagen::shaded_polygon(c, {{8, 10}, {14, 10}, {12, 15}, {6, 15}}, steel, 1.0, datagen::bias(-0.15));  // the grip
  datagen::shaded_ellipse(c, 17, 5, 6, 4, tobrik::crystal(), datagen::bias(0.1));  // the canister
  c.line(12, 5, 22, 5, tobrik::crystal()[14]);
  c.fill_rect(27, 7, 3, 4, level::gold()[5]);  // the muzzle ring
  c.fill_rect(4, 7, 2, 3, level::gold()[3]);
  c.set(30, 9, level::visor()[7]);
  return c;
}

std::vector<datagen::NamedPicture> w2_lscp1() {
  const datagen::Palette p = tobrik::palette();
  return {datagen::picture("w2-bk1.pcx", cave(), p),
          datagen::sprite_picture("sltsht1.pcx", salt_gun(), p, level::OUTLINE)};
}

KVD_LIBRARY("w2-lscp1.kvd", w2_lscp1);

}  // namespace
