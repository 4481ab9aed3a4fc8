// "w4-boss1.kvd": the mist giant's stage, under its own palette (lumvane::boss_palette).
// "w4-bk1e.pcx" is the whole screen: the steel strip with the bar tracks in rows 0..34, below
// it a moor at night in the storm, standing stones, a sky torn by lightning, the floor the hero
// stands on near row 197. "boss1.pcx" .. "boss9.pcx" are the giant, facing left: 1..5 its
// hovering form dissolving into mist (1 whole, 5 nearly gone), 6 walking, 7 descending with
// its mist streaming up, 8 landed and crouched, 9 its faintest wisp (loaded, never shown).
// Every frame has one size.
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/lumvane/palette.h"

namespace {

using datagen::Canvas;
using datagen::bias;

constexpr int STRIP_ROWS = 35, FLOOR_TOP = 182;

Canvas moor_at_night() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  const datagen::PeriodicFbm sky(320, 200, 10, 5, 4, 0x4B1);
  for (int y = STRIP_ROWS; y < FLOOR_TOP; ++y)
    for (int x = 0; x < 320; ++x) {
      const double n = sky.value(x, y * 1.5);
      const double level = 0.15 + 0.55 * (n - 0.3) + 0.25 * (y - STRIP_ROWS) / 150.0;
      c.set(x, y, datagen::ramp_pick(lumvane::storm(), level, x, y));
    }
  // A far bolt of lightning lighting the clouds round it.
  datagen::radial_glow(c, 230, 50, 30, lumvane::storm(), 0.9, 0.5);
  datagen::Rng rng(0x4B2);
  int bx = 232;
  for (int y = STRIP_ROWS + 1; y < 140; ++y) {
    c.set(bx, y, lumvane::bolt()[8]);
    c.set(bx + 1, y, lumvane::bolt()[4]);
    bx += rng.range(-2, 2);
  }
  // Hills and standing stones against the sky.
  for (int x = 0; x < 320; ++x) {
    const int crest = 150 + static_cast<int>(8 * std::sin(x * 0.02 + 1) + 4 * std::sin(x * 0.07));
    for (int y = crest; y < FLOOR_TOP; ++y) c.set(x, y, datagen::ramp_pick(lumvane::moor(), 0.15 + 0.004 * (y - crest), x, y));
  }
  for (double x : {40.0, 64.0, 118.0, 268.0, 300.0}) {
    const double h = rng.uniform(24, 40), w = rng.uniform(6, 10);
    datagen::shaded_polygon(c, {{x - w, FLOOR_TOP + 1.0}, {x - w + 2, FLOOR_TOP - h}, {x + w - 1, FLOOR_TOP - h - 3},
                                {x + w, FLOOR_TOP + 1.0}}, lumvane::rock(), 2.0, bias(-0.25));
  }
  // The floor: wet heather with pools reflecting the sky.
  const datagen::PeriodicFbm ground(320, 40, 30, 4, 3, 0x4B3);
  for (int y = FLOOR_TOP; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double g = ground.value(x, (y - FLOOR_TOP) * 2.0);
      c.set(x, y, g > 0.65 ? datagen::ramp_pick(lumvane::puddle(), 0.4 + (g - 0.65), x, y)
                           : datagen::ramp_pick(lumvane::moor(), 0.35 + 0.3 * (g - 0.5), x, y));
    }
  c.fill_rect(0, STRIP_ROWS, 320, 1, level::OUTLINE);
  return c;
}

constexpr int GIANT_W = 64, GIANT_H = 70;

// The giant: a hooded shape of mist with long arms and glowing eyes. `fade` 0..1 how far it
// has dissolved (its pixels thinned by the dither); `pose` 0 hovering, 1 walking, 2 descending,
// 3 crouched on the floor.
Canvas giant(double fade, int pose) {
  Canvas c(GIANT_W, GIANT_H);
  const auto& m = lumvane::mist();
  const double drop = pose == 3 ? 12 : 0;
  // The trailing body: a column of mist narrowing downward (legs when walking or crouched).
  if (pose == 1 || pose == 3) {
    datagen::shaded_limb(c, {28, 40 + drop}, {pose == 3 ? 18.0 : 22.0, 66}, 6, 4, m, bias(-0.2));
    datagen::shaded_limb(c, {36, 40 + drop}, {pose == 3 ? 46.0 : 40.0, 66}, 6, 4, m);
  } else {
    datagen::paint_shape(c, 10, 30, 54, 68,
                         [](double x, double y) { return std::fabs(x - 32 - 4 * std::sin(y * 0.2)) < 14 - (y - 30) * 0.3; },
                         [](double x, double) { return datagen::Normal{(x - 32) / 14, -0.3, 1}; }, m, bias(-0.1));
  }
  // Shoulders and hood.
  datagen::shaded_ellipse(c, 32, 30 + drop, 17, 11, m);
  datagen::shaded_ellipse(c, 28, 16 + drop, 10, 11, m, bias(0.1));
  // Arms: raised when it descends, reaching forward otherwise.
  if (pose == 2) {
    datagen::shaded_limb(c, {18, 26}, {10, 6}, 4, 3, m);
    datagen::shaded_limb(c, {46, 26}, {54, 6}, 4, 3, m, bias(-0.15));
  } else {
    datagen::shaded_limb(c, {18, 28 + drop}, {7, 46 + drop * 0.5}, 4, 3, m);
    datagen::shaded_limb(c, {46, 28 + drop}, {55, 46 + drop * 0.5}, 4, 3, m, bias(-0.15));
  }
  // The face in the hood's shadow: two cold eyes, its core glowing in the chest.
  datagen::shaded_ellipse(c, 24, 18 + drop, 6, 6, lumvane::storm(), bias(-0.3));
  c.set(21, static_cast<int>(18 + drop), lumvane::glow()[14]);
  c.set(25, static_cast<int>(18 + drop), lumvane::glow()[14]);
  datagen::radial_glow(c, 32, 32 + drop, 4, lumvane::glow(), 0.9, 0.3, false);
  // Dissolving: its pixels go, the dither deciding which, the eyes last.
  if (fade > 0)
    for (int y = 0; y < GIANT_H; ++y)
      for (int x = 0; x < GIANT_W; ++x)
        if (c.at(x, y) != datagen::CLEAR && c.at(x, y) != lumvane::glow()[14] &&
            datagen::dither_threshold(x, y) < fade)
          c.set(x, y, datagen::CLEAR);
  return c;
}

std::vector<datagen::NamedPicture> w4_boss1() {
  const datagen::Palette p = lumvane::boss_palette();
  std::vector<datagen::NamedPicture> out{datagen::picture("w4-bk1e.pcx", moor_at_night(), p)};
  const double fades[] = {0, 0, 0.2, 0.4, 0.6, 0.8, 0, 0, 0, 0.9};
  const int poses[] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 0};
  for (int n = 1; n <= 9; ++n) {
    // Thinned frames keep no outline of their own: it would show the shape they have lost.
    Canvas c = giant(fades[n], poses[n]);
    if (fades[n] > 0)
      out.push_back(datagen::checked_sprite_picture(datagen::numbered_name("boss", n), c, p));
    else
      out.push_back(datagen::sprite_picture(datagen::numbered_name("boss", n), c, p, level::OUTLINE));
  }
  return out;
}

KVD_LIBRARY("w4-boss1.kvd", w4_boss1);

}  // namespace
