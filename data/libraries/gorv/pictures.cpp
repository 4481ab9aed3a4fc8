// Gorv's pictures.
//
// "w7-lscp3.kvd" (under the border's palette): "w7-bk3.pcx" a swamp forest at dawn, repeating
// every 260 columns; "flscp1.pcx" a mossy log floating in the air (feet on its row 5);
// "blscp1.pcx" hanging vines.
//
// "w7-enem3.kvd" (under the border's palette), all 34 x 38 where they are the walker's, facing
// left: "reg1.pcx" .. "reg4.pcx" the regener walking, "reg5.pcx" .. "reg8.pcx" its strike (arms
// drawn back, swung, lashed out, at full reach), "reg9.pcx" .. "reg14.pcx" its regeneration (it
// sinks into a glowing mound and swells again); "reg15.pcx" and "reg16.pcx" the drifting heart
// beating; "reg17.pcx" the walker's shot.
//
// "w7-boss3.kvd" (its own palette): "w7-bk3e.pcx" the last hall, the steel strip over rows
// 0..34, teal plating, a closed roof hatch in the middle of the ceiling, the floor at the
// bottom; "gorv1.pcx" .. "gorv6.pcx" the walking robot, facing left; "gorv7.pcx" its missile;
// "gorv8.pcx" and "gorv9.pcx" the escape craft with its lights in two phases; the closing's
// "belmar1.pcx" .. "belmar3.pcx" the stasis pod at the left opening to free the pilot (keyed,
// standing on the floor from x 20), "belmar4.pcx" the hall's left bulkhead opened (opaque at
// 0, 60), "belmar5.pcx" the ceiling with its roof hatch open to the dawn sky (opaque at 106, 8:
// the part of the hall that changes once the robot has gone).
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "data/libraries/world7_common/art.h"
#include "data/palettes/level/level.h"
#include "data/palettes/gorv/palette.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::bias;
namespace base = level::base;
namespace art = world7_art;
namespace hall = gorv_hall;

constexpr double TWO_PI = 6.283185307179586;

// The margins a blit leaves out, cleared.
void clear_margins(Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x : {0, 1, 2, c.width() - 3, c.width() - 2, c.width() - 1}) c.set(x, y, datagen::CLEAR);
}

Canvas swamp() {
  const datagen::PeriodicFbm leaves(art::TILE_W, 200, 18, 14, 3, 0x7D1);
  const datagen::PeriodicFbm mist(art::TILE_W, 200, 6, 4, 3, 0x7D2);
  Canvas tile = art::tile_from(art::TILE_W, 200, [&](int u, int v) {
    const double a = TWO_PI * u / art::TILE_W;
    const double water_top = 150 + 2 * std::sin(3 * a);
    if (v >= water_top) {
      const double ripple = 0.5 + 0.3 * std::sin(u * 0.3 + v * 1.7) * (v - water_top) / 50;
      return datagen::ramp_pick(base::water(), 0.15 + 0.25 * ripple + 0.15 * mist.value(u, v), u, v);
    }
    // Tree trunks every 65 columns, and the leaves above.
    const double tu = std::fabs(art::wrapped(u, 30, 65.0));
    if (tu < 6 - 0.02 * v) return datagen::ramp_pick(base::bark(), 0.2 + 0.05 * (6 - tu) + 0.2 * leaves.value(u, v), u, v);
    const double canopy = 70 + 20 * std::sin(2 * a) + 10 * std::sin(5 * a + 1);
    if (v < canopy && leaves.value(u, v) > 0.42 + 0.004 * v)
      return datagen::ramp_pick(base::foliage(), 0.1 + 0.5 * leaves.value(u, v) - 0.003 * v, u, v);
    return datagen::ramp_pick(base::dusk(), 0.35 + 0.3 * mist.value(u, v) + 0.15 * v / 150.0, u, v);
  });
  Canvas c(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, tile.at(((x - art::TILE_X) % art::TILE_W + art::TILE_W) % art::TILE_W, y));
  return c;
}

Canvas log_platform() {
  Canvas c(64, 16);
  datagen::shaded_limb(c, {8, 9}, {55, 9}, 5, 5, base::bark());
  for (int x = 6; x < 58; ++x)
    if (std::sin(x * 0.9) > -0.3) c.set(x, 4 + (x % 3 == 0), base::foliage()[10 + x % 4]);
  datagen::shaded_ellipse(c, 56, 9, 2.5, 4.5, base::earth(), bias(0.1));
  return c;
}

Canvas vines() {
  Canvas c(26, 60);
  for (int k = 0; k < 3; ++k)
    for (int y = 0; y < 50 + 4 * k; ++y) {
      const int x = static_cast<int>(6 + 7 * k + 2 * std::sin(y * 0.2 + k));
      c.set(x, y, base::foliage()[4 + k]);
      if (y % 7 == k) datagen::shaded_ellipse(c, x + 1.5, y, 2, 1.3, base::foliage(), bias(0.1));
    }
  clear_margins(c);
  return c;
}

std::vector<datagen::NamedPicture> w7_lscp3() {
  const datagen::Palette p = level::base_palette();
  return {datagen::picture("w7-bk3.pcx", swamp(), p),
          datagen::sprite_picture("flscp1.pcx", log_platform(), p, level::OUTLINE),
          datagen::sprite_picture("blscp1.pcx", vines(), p, level::OUTLINE)};
}

KVD_LIBRARY("w7-lscp3.kvd", w7_lscp3);

// ---- the regener -----------------------------------------------------------------------------

constexpr int REG_W = 34, REG_H = 38;

// A hunched swamp creature of green flesh with a glowing core. `step` walks; `reach` 0..1
// lashes the long front arm out; `mound` 0..1 sinks it into a glowing mound.
Canvas regener(int step, double reach, double mound) {
  Canvas c(REG_W, REG_H);
  const auto& flesh = base::foliage();
  const double sw = step == 0 ? 1 : step == 2 ? -1 : 0;
  const double sink = 18 * mound;
  const double bx = 18, by = 22 + ((step % 2) ? -1 : 0) + sink;
  if (mound < 0.9) {
    datagen::shaded_limb(c, {bx + 3, by + 6}, {bx + 4 + 4 * sw, 36}, 2.8, 2.4, flesh, bias(-0.2));
    datagen::shaded_limb(c, {bx - 2, by + 6}, {bx - 3 - 4 * sw, 36}, 3.0, 2.4, flesh);
  }
  datagen::shaded_ellipse(c, bx, by, 9 + 4 * mound, 9 - 2 * mound, flesh);
  datagen::radial_glow(c, bx + 1, by + 1, 3.5 + 2 * mound, level::green(), 0.95, 0.5);
  if (mound < 0.7) {
    const Point head{bx - 6, by - 10};
    datagen::shaded_ellipse(c, head.x, head.y, 5.5, 5, flesh, bias(0.05));
    c.set(static_cast<int>(head.x - 3), static_cast<int>(head.y - 1), level::fire()[12]);
    c.set(static_cast<int>(head.x - 1), static_cast<int>(head.y - 1), level::fire()[12]);
    const Point hand{bx - 8 - 7 * reach, by - 2 - 4 * reach};
    datagen::shaded_limb(c, {bx - 4, by - 4}, hand, 2.4, 1.6, flesh, bias(0.05));
    if (reach > 0.9) datagen::shaded_ellipse(c, hand.x - 1, hand.y, 2, 2, level::green(), bias(0.2));
  }
  clear_margins(c);
  return c;
}

Canvas heart(double beat) {
  Canvas c(18, 16);
  const double s = 1 + 0.12 * beat;
  datagen::shaded_ellipse(c, 6.5, 6, 3.4 * s, 3.4 * s, level::suit(), bias(0.1));
  datagen::shaded_ellipse(c, 11.5, 6, 3.4 * s, 3.4 * s, level::suit(), bias(0.05));
  datagen::shaded_polygon(c, {{3.5, 7}, {14.5, 7}, {9, 13.5 + beat}}, level::suit(), 1.5);
  clear_margins(c);
  return c;
}

Canvas glob() {
  Canvas c(16, 8);
  datagen::radial_glow(c, 6, 4, 3, level::green(), 0.95, 0.4);
  for (int x = 9; x < 13; ++x) c.set(x, 4, level::green()[7 - (x - 9)]);
  clear_margins(c);
  return c;
}

std::vector<datagen::NamedPicture> w7_enem3() {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  auto add = [&](int n, Canvas c) { out.push_back(datagen::sprite_picture(datagen::numbered_name("reg", n), c, p, level::OUTLINE)); };
  for (int n = 1; n <= 4; ++n) add(n, regener(n - 1, 0, 0));
  const double reaches[4] = {0.0, 0.35, 0.7, 1.0};
  for (int n = 5; n <= 8; ++n) add(n, regener(1, reaches[n - 5], 0));
  for (int n = 9; n <= 14; ++n) add(n, regener(1, 0, (n - 8) / 6.0));
  add(15, heart(0));
  add(16, heart(1));
  add(17, glob());
  return out;
}

KVD_LIBRARY("w7-enem3.kvd", w7_enem3);

// ---- the last hall -----------------------------------------------------------------------------

constexpr int STRIP_ROWS = 35, FLOOR_TOP = 190;
constexpr int ROOF_X = 106, ROOF_Y = 8, ROOF_W = 214, ROOF_H = 60;
constexpr int HATCH_Y = 60, HATCH_W = 100, HATCH_H = 139;

uint8_t plating_at(int x, int y, const datagen::PeriodicFbm& n) {
  const bool seam = x % 40 == 0 || y % 30 == 0;
  return datagen::ramp_pick(hall::plating(), (seam ? 0.12 : 0.3) + 0.25 * n.value(x, y) + 0.1 * std::sin(x * 0.05), x, y);
}

Canvas hall3() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  const datagen::PeriodicFbm n(320, 200, 14, 9, 3, 0x7E1);
  for (int y = STRIP_ROWS; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      c.set(x, y, y >= FLOOR_TOP ? datagen::ramp_pick(hall::floor(), 0.7 - 0.06 * (y - FLOOR_TOP), x, y) : plating_at(x, y, n));
  // Glowing pipes along the wall, the closed bulkhead at the left.
  for (int x = 0; x < 320; ++x)
    for (int k = 0; k < 3; ++k) c.set(x, 90 + k, hall::glow()[k == 1 ? 9 : 5]);
  datagen::shaded_polygon(c, {{4, 64}, {92, 64}, {92, 189}, {4, 189}}, hall::plating(), 3, bias(-0.15));
  for (int y = 70; y < 186; y += 12) c.line(10, y, 86, y, hall::plating()[2]);
  return c;
}

// The roof over x 106..319, rows 8..67 of the screen, with the hatch open to the sky.
Canvas open_roof() {
  Canvas c(ROOF_W, ROOF_H);
  const datagen::PeriodicFbm n(320, 200, 14, 9, 3, 0x7E1);
  for (int y = 0; y < ROOF_H; ++y)
    for (int x = 0; x < ROOF_W; ++x) {
      const int sx = x + ROOF_X, sy = y + ROOF_Y;
      const double dx = sx - 168;
      uint8_t colour = sy >= STRIP_ROWS ? plating_at(sx, sy, n) : datagen::ramp_pick(hall::plating(), 0.2 + 0.1 * n.value(sx, sy), sx, sy);
      if (std::fabs(dx) < 44 - 0.2 * y && y < 50) colour = datagen::ramp_pick(hall::dawn(), 0.15 + 0.8 * y / 50.0, sx, sy);
      else if (std::fabs(dx) < 48 - 0.2 * y && y < 52) colour = hall::plating()[12];
      c.set(x, y, colour);
    }
  return c;
}

Canvas open_bulkhead() {
  Canvas c(HATCH_W, HATCH_H);
  const datagen::PeriodicFbm n(320, 200, 14, 9, 3, 0x7E1);
  for (int y = 0; y < HATCH_H; ++y)
    for (int x = 0; x < HATCH_W; ++x) {
      const int sy = y + HATCH_Y;
      uint8_t colour = sy >= FLOOR_TOP ? datagen::ramp_pick(hall::floor(), 0.7 - 0.06 * (sy - FLOOR_TOP), x, sy) : plating_at(x, sy, n);
      // The doorway with a cold light from beyond, its panel slid up into the ceiling.
      if (x > 8 && x < 88 && sy > 64 && sy < FLOOR_TOP) colour = datagen::ramp_pick(hall::glass(), 0.3 + 0.5 * (sy - 64) / 126.0, x, sy);
      if (sy >= 64 && sy < 70 && x > 4 && x < 92) colour = hall::plating()[2];
      c.set(x, y, colour);
    }
  return c;
}

// The stasis pod: glass lid over the pilot, opening in three steps.
Canvas pod(int k) {
  Canvas c(70, 96);
  datagen::shaded_polygon(c, {{6, 84}, {63, 84}, {66, 95}, {3, 95}}, hall::hull(), 2, bias(-0.1));
  datagen::shaded_polygon(c, {{10, 20}, {59, 20}, {59, 84}, {10, 84}}, hall::hull(), 3, bias(-0.2));
  // The pilot, standing by the last frame.
  const double rise = k == 3 ? 0 : 8;
  datagen::shaded_limb(c, {30, 56 + rise}, {30, 82}, 3, 2.6, level::steel(), bias(-0.1));
  datagen::shaded_limb(c, {38, 56 + rise}, {38, 82}, 3, 2.6, level::steel(), bias(-0.15));
  datagen::shaded_ellipse(c, 34, 48 + rise, 8, 10, level::gold(), bias(-0.1));
  datagen::shaded_ellipse(c, 34, 33 + rise, 5.5, 6, level::skin(), bias(0.05));
  // The lid slides up and away.
  const double lid = (k - 1) * 30.0;
  if (k < 3)
    for (int y = static_cast<int>(22 - lid); y < 82 - lid; ++y)
      for (int x = 12; x < 58; ++x)
        if (y >= 0 && (x + y) % 2 == 0) c.set(x, y, datagen::ramp_pick(hall::glass(), 0.4 + 0.3 * (x - 12) / 46.0, x, y, false));
  if (k == 3)
    for (int i = 0; i < 8; ++i) c.set(12 + i * 6, 16 - (i % 3), hall::glow()[10]);
  clear_margins(c);
  return c;
}

constexpr int GORV_W = 60, GORV_H = 66;

// The last guardian: a two-legged walker with a copper body and a missile rack on its back.
Canvas gorv(int step) {
  Canvas c(GORV_W, GORV_H);
  const auto& cu = hall::copper();
  const double a = TWO_PI * step / 6;
  const double bx = 30, by = 26 + std::fabs(std::sin(a)) * -2;
  for (int side = 0; side < 2; ++side) {
    const double ph = a + side * M_PI;
    const Point hip{bx + (side ? -5 : 5), by + 10};
    const Point foot{hip.x + 8 * std::sin(ph), 62 - std::max(0.0, 4 * std::cos(ph))};
    const Point knee{(hip.x + foot.x) / 2 - 5, (hip.y + foot.y) / 2};
    datagen::shaded_limb(c, hip, knee, 3.6, 3, level::steel(), bias(side ? 0 : -0.25));
    datagen::shaded_limb(c, knee, foot, 3, 2.6, level::steel(), bias(side ? 0 : -0.25));
    datagen::shaded_ellipse(c, foot.x - 2, foot.y + 1, 5.5, 2.2, cu, bias(side ? 0 : -0.25));
  }
  datagen::shaded_polygon(c, {{38, 6}, {52, 4}, {54, 20}, {40, 22}}, level::steel(), 1.5, bias(-0.1));
  for (int k = 0; k < 3; ++k) c.fill_ellipse(50, 8 + k * 4.5, 1.4, 1.4, level::OUTLINE);
  datagen::shaded_ellipse(c, bx, by, 16, 13, cu);
  datagen::shaded_polygon(c, {{8, by - 5}, {20, by - 7}, {20, by + 3}, {8, by + 1}}, level::steel(), 1, bias(-0.05));
  datagen::radial_glow(c, 12, by - 2, 2.8, level::fire(), 0.95, 0.5);
  clear_margins(c);
  return c;
}

Canvas gorv_missile() {
  Canvas c(22, 10);
  datagen::shaded_limb(c, {7, 5}, {16, 5}, 2.4, 2.4, hall::copper(), bias(0.05));
  datagen::radial_glow(c, 5, 5, 2, level::fire(), 0.9, 0.55);
  clear_margins(c);
  return c;
}

Canvas craft(int phase) {
  Canvas c(70, 36);
  datagen::shaded_polygon(c, {{6, 20}, {18, 10}, {50, 8}, {64, 18}, {62, 28}, {8, 28}}, hall::hull(), 2);
  datagen::shaded_polygon(c, {{22, 11}, {40, 10}, {44, 17}, {24, 17}}, hall::glass(), 1.5, bias(0.1));
  for (int k = 0; k < 4; ++k)
    c.fill_ellipse(14 + k * 13, 24, 1.6, 1.6, (k + phase) % 2 ? hall::glow()[10] : level::fire()[12]);
  for (int x = 10; x < 60; x += 2) c.set(x, 30 + phase, level::fire()[9 + (x % 4)]);
  clear_margins(c);
  return c;
}

std::vector<datagen::NamedPicture> w7_boss3() {
  const datagen::Palette p = hall::palette();
  std::vector<datagen::NamedPicture> out{datagen::picture("w7-bk3e.pcx", hall3(), p)};
  for (int n = 1; n <= 6; ++n) out.push_back(datagen::sprite_picture(datagen::numbered_name("gorv", n), gorv(n - 1), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("gorv7.pcx", gorv_missile(), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("gorv8.pcx", craft(0), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("gorv9.pcx", craft(1), p, level::OUTLINE));
  for (int k = 1; k <= 3; ++k) out.push_back(datagen::sprite_picture(datagen::numbered_name("belmar", k), pod(k), p, level::OUTLINE));
  out.push_back(datagen::picture("belmar4.pcx", open_bulkhead(), p));
  out.push_back(datagen::picture("belmar5.pcx", open_roof(), p));
  return out;
}

KVD_LIBRARY("w7-boss3.kvd", w7_boss3);

}  // namespace
