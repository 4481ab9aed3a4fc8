// Vantu's pictures.
//
// "w7-lscp2.kvd" (under the border's palette): "w7-bk2.pcx" a desert canyon at night, mesas
// under a violet sky, repeating every 260 columns; "flscp1.pcx" a floating sandstone ledge (the
// feet stand on its row 5); "blscp1.pcx" and "blscp2.pcx" a far rock spire and a moon.
//
// "w7-enem2.kvd" (under the border's palette): "vantu1.pcx" .. "vantu4.pcx" the vantu walking,
// "vantu5.pcx" crouched, "vantu6.pcx" rearing with its throat swollen, "vantu7.pcx" spitting,
// all of one size facing left; "vantu8.pcx" its glob of fire, facing right.
//
// "w7-boss2.kvd" (its own palette): "w7-bk2e.pcx" the guardian's hall, the steel strip with the
// bar tracks over rows 0..34, sandstone arches with the night beyond, the floor at the bottom;
// "tex1.pcx" and "tex2.pcx" the tracked robot (its tracks in two phases), facing left;
// "tex3.pcx" its homing missile.
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "data/libraries/world7_common/art.h"
#include "data/palettes/level/level.h"
#include "data/palettes/vantu/palette.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::bias;
namespace base = level::base;
namespace art = world7_art;
namespace hall = vantu_hall;

constexpr double TWO_PI = 6.283185307179586;

Canvas canyon() {
  const datagen::PeriodicFbm grain(art::TILE_W, 200, 20, 12, 3, 0x7B1);
  const datagen::PeriodicFbm sky(art::TILE_W, 200, 5, 4, 3, 0x7B2);
  datagen::Rng rng(0x7B3);
  Canvas tile = art::tile_from(art::TILE_W, 200, [&](int u, int v) {
    const double a = TWO_PI * u / art::TILE_W;
    const double far_ridge = 112 + 10 * std::sin(2 * a + 0.4) + 6 * std::sin(5 * a);
    // Mesas: flat tops with steep sides, round the tile twice.
    const double m = std::sin(2 * a + 1.3) + 0.4 * std::sin(6 * a);
    const double mesa_top = m > 0.3 ? 98 : 140 + 8 * std::sin(3 * a);
    if (v >= mesa_top) {
      const double strata = 0.5 + 0.25 * std::sin(v * 0.55) + 0.3 * (grain.value(u, v) - 0.5);
      return datagen::ramp_pick(base::sand(), 0.12 + 0.4 * strata - 0.004 * (v - mesa_top), u, v);
    }
    if (v >= far_ridge) return datagen::ramp_pick(base::dusk(), 0.28 + 0.1 * grain.value(u, v), u, v);
    return datagen::ramp_pick(base::dusk(), 0.05 + 0.2 * (v / 112.0) + 0.12 * (sky.value(u, v) - 0.5), u, v);
  });
  for (int i = 0; i < 70; ++i) {
    const int u = rng.range(0, art::TILE_W - 1), v = rng.range(32, 95);
    if (tile.at(u, v) < level::WORLD_K) continue;
    tile.set(u, v, rng.chance(0.2) ? level::TEXT : level::grey()[7]);
  }
  // The tile repeats across; the rows are the picture's own.
  Canvas c(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, tile.at(((x - art::TILE_X) % art::TILE_W + art::TILE_W) % art::TILE_W, y));
  return c;
}

Canvas ledge() {
  Canvas c(64, 18);
  datagen::shaded_polygon(c, {{4, 4}, {59, 4}, {57, 9}, {46, 15}, {30, 17}, {14, 14}, {6, 9}}, base::sand(), 2, bias(-0.05));
  for (int x = 5; x < 59; ++x) c.set(x, 4, base::sand()[13]);
  datagen::finish_sprite(c, level::OUTLINE, "ledge");
  return c;
}

Canvas spire() {
  Canvas c(30, 60);
  datagen::shaded_polygon(c, {{11, 3}, {18, 5}, {20, 30}, {25, 59}, {5, 59}, {9, 30}}, base::stone(), 2, bias(-0.3));
  datagen::finish_sprite(c, level::OUTLINE, "spire");
  return c;
}

Canvas moon() {
  Canvas c(28, 28);
  datagen::shaded_ellipse(c, 14, 14, 10, 10, base::cloud(), bias(0.1));
  datagen::shaded_ellipse(c, 17, 11, 2.5, 2, base::cloud(), bias(-0.3));
  datagen::shaded_ellipse(c, 11, 17, 2, 1.8, base::cloud(), bias(-0.3));
  datagen::finish_sprite(c, level::OUTLINE, "moon");
  return c;
}

std::vector<datagen::NamedPicture> w7_lscp2() {
  const datagen::Palette p = level::base_palette();
  return {datagen::picture("w7-bk2.pcx", canyon(), p), datagen::picture("flscp1.pcx", ledge(), p),
          datagen::picture("blscp1.pcx", spire(), p), datagen::picture("blscp2.pcx", moon(), p)};
}

KVD_LIBRARY("w7-lscp2.kvd", w7_lscp2);

// ---- the vantu -----------------------------------------------------------------------------

constexpr int VANTU_W = 38, VANTU_H = 40;

// A lizard-like spitter on its hind legs, head to the left. `rear` 0..1 raises it; `mouth`
// opens the jaw; `throat` swells the throat sac.
Canvas vantu(int step, double rear, bool mouth, bool throat) {
  Canvas c(VANTU_W, VANTU_H);
  const auto& scale = base::dusk();
  const double sw = step == 0 ? 1 : step == 2 ? -1 : 0;
  const double bob = (step % 2) ? -1 : 0;
  const double bx = 20, by = 25 + bob - 4 * rear;
  // The tail behind, the back leg.
  datagen::shaded_limb(c, {bx + 5, by + 3}, {34, 36 - 6 * rear}, 3.2, 1.2, scale, bias(-0.15));
  datagen::shaded_limb(c, {bx + 3, by + 5}, {bx + 4 + 4 * sw, 38}, 2.8, 2.0, scale, bias(-0.25));
  // The body, leaning forward unless it rears.
  datagen::shaded_ellipse(c, bx, by, 7.5, 9, scale);
  for (int y = static_cast<int>(by) - 6; y < by + 7; y += 3) c.set(static_cast<int>(bx) - 5, y, base::sand()[6]);
  datagen::shaded_limb(c, {bx - 2, by + 6}, {bx - 3 - 4 * sw, 38}, 3.0, 2.1, scale, bias(0.05));
  // The neck and head.
  const Point head{bx - 8 + 2 * rear, by - 11 - 2 * rear};
  datagen::shaded_limb(c, {bx - 2, by - 5}, head, 3.5, 3.0, scale);
  if (throat) datagen::shaded_ellipse(c, head.x + 1, head.y + 5, 3.6, 3.2, base::water(), bias(0.2));
  datagen::shaded_ellipse(c, head.x - 2, head.y, 5.5, 3.8, scale, bias(0.05));
  if (mouth) {
    c.fill_polygon({{head.x - 8, head.y + 0.5}, {head.x - 2, head.y + 1}, {head.x - 8, head.y + 4}}, level::fire()[6]);
  } else {
    c.line(static_cast<int>(head.x - 7), static_cast<int>(head.y + 2), static_cast<int>(head.x - 2), static_cast<int>(head.y + 2), level::OUTLINE);
  }
  c.set(static_cast<int>(head.x - 3), static_cast<int>(head.y - 1), level::gold()[7]);
  // A small front arm.
  datagen::shaded_limb(c, {bx - 5, by - 2}, {bx - 9, by + 3}, 1.6, 1.2, scale, bias(0.05));
  for (int y = 0; y < VANTU_H; ++y)
    for (int x : {0, 1, 2, VANTU_W - 3, VANTU_W - 2, VANTU_W - 1}) c.set(x, y, datagen::CLEAR);
  return c;
}

Canvas spit() {
  Canvas c(20, 10);
  datagen::radial_glow(c, 11, 5, 4.5, level::fire(), 0.95, 0.45);
  for (int x = 3; x < 8; ++x) c.set(x, 5 + (x % 2), level::fire()[6 + x]);
  return c;
}

std::vector<datagen::NamedPicture> w7_enem2() {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  for (int n = 1; n <= 4; ++n)
    out.push_back(datagen::sprite_picture(datagen::numbered_name("vantu", n), vantu(n - 1, 0, false, false), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("vantu5.pcx", vantu(1, 0, false, false), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("vantu6.pcx", vantu(1, 1, false, true), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("vantu7.pcx", vantu(1, 0.6, true, false), p, level::OUTLINE));
  out.push_back(datagen::sprite_picture("vantu8.pcx", spit(), p, level::OUTLINE));
  return out;
}

KVD_LIBRARY("w7-enem2.kvd", w7_enem2);

// ---- the guardian's hall -------------------------------------------------------------------

constexpr int STRIP_ROWS = 35, FLOOR_TOP = 188;

Canvas hall2() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  const datagen::PeriodicFbm stone(320, 200, 16, 10, 3, 0x7C1);
  for (int y = STRIP_ROWS; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double n = stone.value(x, y);
      // Arches 80 wide: the night through them, sandstone between.
      const double ax = std::fmod(x + 40.0, 80.0) - 40, arch_top = 70 + 0.012 * ax * ax * 1.6;
      const bool opening = std::fabs(ax) < 26 && y > arch_top - 30 && y < 160;
      uint8_t colour;
      if (y >= FLOOR_TOP) colour = datagen::ramp_pick(hall::floor(), 0.7 - 0.05 * (y - FLOOR_TOP) + 0.2 * n, x, y);
      else if (opening && y > arch_top - 30 + 30 * (1 - std::sqrt(std::max(0.0, 1 - ax * ax / 676.0))))
        colour = datagen::ramp_pick(hall::night(), 0.1 + 0.5 * (y - 40) / 120.0 * 0.6 + 0.1 * n, x, y);
      else colour = datagen::ramp_pick(hall::sandstone(), 0.2 + 0.45 * n + 0.1 * std::sin(y * 0.4), x, y);
      c.set(x, y, colour);
    }
  // Hazard paint along the floor's edge, bolts in the floor.
  for (int x = 0; x < 320; ++x)
    for (int y = FLOOR_TOP - 3; y < FLOOR_TOP; ++y) c.set(x, y, ((x + y) / 6) % 2 ? hall::hazard()[7] : level::OUTLINE);
  for (int x = 12; x < 320; x += 40) c.set(x, FLOOR_TOP + 4, hall::floor()[12]);
  return c;
}

constexpr int TEX_W = 58, TEX_H = 54;

// The tracked robot: a hull on tracks, a turret head with a red eye looking left, a launcher on
// its back. `phase` 0..1 moves the track treads.
Canvas tex(int phase) {
  Canvas c(TEX_W, TEX_H);
  const auto& olive = hall::olive();
  // Tracks.
  datagen::shaded_polygon(c, {{6, 40}, {50, 40}, {53, 46}, {49, 53}, {8, 53}, {4, 46}}, level::grey(), 1.5, bias(-0.2));
  for (int k = 0; k < 5; ++k) datagen::shaded_ellipse(c, 11 + k * 8.5, 47, 3, 3, level::steel(), bias(-0.05));
  for (int x = 7; x < 50; ++x)
    if ((x + 3 * phase) % 6 < 2) {
      c.set(x, 40, level::grey()[8]);
      c.set(x, 53, level::grey()[6]);
    }
  // Hull with hazard stripes.
  datagen::shaded_polygon(c, {{9, 22}, {48, 22}, {51, 39}, {6, 39}}, olive, 2);
  for (int x = 10; x < 48; ++x)
    for (int y = 33; y < 37; ++y)
      if (((x - y) / 3) % 2) c.set(x, y, hall::hazard()[6]);
  // Launcher on its back.
  datagen::shaded_polygon(c, {{33, 12}, {49, 10}, {50, 20}, {34, 21}}, level::steel(), 1.5, bias(-0.1));
  c.fill_ellipse(48.5, 15, 1.5, 2.5, level::OUTLINE);
  // Turret head.
  datagen::shaded_ellipse(c, 20, 16, 11, 8, olive, bias(0.05));
  datagen::shaded_polygon(c, {{8, 14}, {16, 12}, {16, 19}, {8, 18}}, level::steel(), 1, bias(-0.1));
  datagen::radial_glow(c, 11, 16, 2.6, level::fire(), 0.95, 0.5);
  return c;
}

Canvas tex_missile() {
  Canvas c(24, 10);
  datagen::shaded_limb(c, {7, 5}, {17, 5}, 2.6, 2.6, level::steel(), bias(0.05));
  datagen::shaded_polygon(c, {{15, 2}, {19, 5}, {15, 8}}, hall::hazard(), 0.8);
  datagen::radial_glow(c, 5.5, 5, 2.2, level::fire(), 0.9, 0.55);
  return c;
}

std::vector<datagen::NamedPicture> w7_boss2() {
  const datagen::Palette p = hall::palette();
  return {datagen::picture("w7-bk2e.pcx", hall2(), p),
          datagen::sprite_picture("tex1.pcx", tex(0), p, level::OUTLINE),
          datagen::sprite_picture("tex2.pcx", tex(1), p, level::OUTLINE),
          datagen::sprite_picture("tex3.pcx", tex_missile(), p, level::OUTLINE)};
}

KVD_LIBRARY("w7-boss2.kvd", w7_boss2);

}  // namespace
