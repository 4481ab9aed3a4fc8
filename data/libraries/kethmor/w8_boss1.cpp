// "w8-boss1.kvd": the snake's canyon, under the border's palette. "w8-bk3.pcx" is the whole
// screen of the boss stage and its palette: the steel strip with the bar tracks in rows 0..34,
// below it a red canyon. Its floor runs from the left edge to the pit's lip at x 120 (the
// snake's floor, bottom row 197); beyond it the pit falls away into the dark, with a rock
// pillar under the ledge. "flscp1.pcx" is the ledge itself (100 x 20, placed at 210, 172: wide
// enough that the hero standing at the right walk clamp still stands on it; its top face 5
// rows into the picture). "snake1.pcx" and "snake2.pcx" the snake reared up and swaying,
// facing left; "snake3.pcx" its spit gathering, "snake4.pcx" the spit aimed and flying.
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

constexpr int STRIP_ROWS = 35, FLOOR_TOP = 191, PIT_LIP_X = 121;
constexpr int PILLAR_LEFT = 222, PILLAR_RIGHT = 300, LEDGE_BOTTOM = 191;

Canvas canyon() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  const datagen::PeriodicFbm strata(320, 200, 16, 10, 4, 0x8B1);
  for (int y = STRIP_ROWS; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Banded canyon walls, a sliver of hot sky between them far up.
      const double n = strata.value(x, y);
      const double band = 0.08 * std::sin(y * 0.35 + n * 4);
      uint8_t colour = datagen::ramp_pick(rust(), 0.05 + 0.24 * n + band, x, y);
      const double gap = std::fabs(x - 170 + 30 * std::sin(y * 0.02)) - (60 - (y - 35) * 0.5);
      if (gap < 0 && y < 110) colour = datagen::ramp_pick(sky(), 0.75 - (y - 35) / 160.0, x, y);
      // The pit: darker the deeper, black at the bottom of the screen.
      if (x >= PIT_LIP_X && y > 150) {
        const double depth = (y - 150) / 50.0;
        colour = datagen::ramp_pick(dusk(), 0.25 * (1 - depth) + 0.05 * n, x, y);
        if (depth > 0.75) colour = level::OUTLINE;
      }
      c.set(x, y, colour);
    }
  // The floor left of the pit, its lip crumbling, and the pillar under the ledge.
  for (int y = FLOOR_TOP; y < 200; ++y)
    for (int x = 0; x < PIT_LIP_X + (199 - y) / 3; ++x)
      c.set(x, y, datagen::ramp_pick(sand(), 0.4 - 0.2 * (y - FLOOR_TOP) / 9.0 + 0.15 * (strata.value(x * 3.0, y) - 0.5), x, y));
  c.fill_rect(0, FLOOR_TOP, PIT_LIP_X, 1, sand()[13]);
  for (int y = LEDGE_BOTTOM - 2; y < 200; ++y)
    for (int x = PILLAR_LEFT + (y - LEDGE_BOTTOM) / 4; x < PILLAR_RIGHT - (y - LEDGE_BOTTOM) / 4; ++x)
      c.set(x, y, datagen::ramp_pick(stone(), 0.3 - 0.25 * (y - LEDGE_BOTTOM) / 9.0 + 0.1 * strata.value(x, y * 2.0), x, y));
  c.fill_rect(0, STRIP_ROWS, 320, 1, level::OUTLINE);
  return c;
}

Canvas ledge() {
  Canvas c(100, 20);
  datagen::shaded_polygon(c, {{3, 4}, {96, 4}, {94, 12}, {84, 18}, {14, 18}, {5, 12}}, stone(), 2.5, bias(-0.05));
  // The flat top the hero stands on, in lit sand.
  c.fill_rect(5, 4, 90, 2, sand()[11]);
  datagen::Rng rng(0x8B2);
  for (int i = 0; i < 12; ++i) c.set(rng.range(8, 90), rng.range(8, 16), stone()[2]);
  datagen::finish_sprite(c, level::OUTLINE, "flscp1.pcx");
  return c;
}

constexpr int SNAKE_W = 64, SNAKE_H = 52;

// The snake reared up: coils on the floor to the right, the neck rising to a hooded head on
// the left; `sway` moves the neck and hood.
Canvas snake(int sway) {
  Canvas c(SNAKE_W, SNAKE_H);
  const auto& scale = level::base::foliage();
  const auto& belly = level::base::sand();
  // Coils.
  datagen::shaded_ellipse(c, 42, 44, 17, 6.5, scale, bias(-0.1));
  datagen::shaded_ellipse(c, 34, 41, 12, 5.5, scale);
  // The neck, in segments, and the belly plates along it.
  const double s = sway ? 3 : -1;
  const Point neck[] = {{30, 40}, {25 + s, 30}, {21 + s, 21}, {20 + s * 1.5, 13}};
  for (int k = 0; k < 3; ++k) datagen::shaded_limb(c, neck[k], neck[k + 1], 6.0 - k, 5.5 - k, scale);
  for (int k = 0; k < 3; ++k)
    c.line(static_cast<int>(neck[k].x) - 3, static_cast<int>(neck[k].y), static_cast<int>(neck[k + 1].x) - 3,
           static_cast<int>(neck[k + 1].y), belly[10]);
  // The hood and the head, eye and tongue toward the front (left).
  const Point head{neck[3].x - 3, neck[3].y - 4};
  datagen::shaded_ellipse(c, head.x + 3, head.y + 4, 8, 7, scale, bias(-0.05));
  for (const auto& [dx, dy] : {std::pair{0.0, 3.0}, {6.0, 3.0}}) c.set(static_cast<int>(head.x + 3 + dx - 3), static_cast<int>(head.y + dy + 1), level::gold()[5]);
  datagen::shaded_ellipse(c, head.x - 2, head.y + 1, 5, 3.5, scale, bias(0.1));
  c.set(static_cast<int>(head.x) - 4, static_cast<int>(head.y), level::fire()[12]);
  c.line(static_cast<int>(head.x) - 7, static_cast<int>(head.y) + 3, static_cast<int>(head.x) - 11 + sway, static_cast<int>(head.y) + 5, level::fire()[7]);
  return c;
}

Canvas spit(bool aimed) {
  Canvas c(aimed ? 20 : 14, aimed ? 10 : 12);
  if (aimed) {
    datagen::shaded_ellipse(c, 13, 5, 4, 3, level::green());
    for (int x = 3; x < 10; ++x) c.set(x, 5, level::green()[3 + x / 2]);
  } else {
    datagen::shaded_ellipse(c, 7, 6, 4, 4, level::green(), bias(-0.1));
  }
  return c;
}

std::vector<datagen::NamedPicture> w8_boss1() {
  // Kethmor has no palette of its own: it borrows the level family's base palette (the
  // border's, data/palettes/level/), which every picture of its stages carries.
  const datagen::Palette p = level::base_palette();
  return {datagen::picture("w8-bk3.pcx", canyon(), p),
          datagen::picture("flscp1.pcx", ledge(), p),
          datagen::sprite_picture("snake1.pcx", snake(0), p, level::OUTLINE),
          datagen::sprite_picture("snake2.pcx", snake(1), p, level::OUTLINE),
          datagen::sprite_picture("snake3.pcx", spit(false), p, level::OUTLINE),
          datagen::sprite_picture("snake4.pcx", spit(true), p, level::OUTLINE)};
}

KVD_LIBRARY("w8-boss1.kvd", w8_boss1);

}  // namespace
