// Varnoks' pictures, all under the border's palette.
//
// "w7-lscp1.kvd": "w7-bk1.pcx" a foundry sky at dusk seen through a lattice of far girders,
// one tile of 260 x 140 that repeats both ways; "w7-flsc1.pcx" and "w7-flsc2.pcx" the conveyor
// belt in its two phases (the ribs of the belt two pixels further left in the second, so the
// belt seems to run left as the pictures alternate; both of one size, because a walker turns by
// the width of whichever is shown); "w7-bls1.pcx" .. "w7-bls3.pcx" backdrop pieces: a smoking
// chimney, a gear wheel, a hanging hook.
//
// "w7-enem1.kvd": "vrn1.pcx" .. "vrn4.pcx" the varnok walking, "vrn5.pcx" .. "vrn9.pcx" its
// strike (the hammer raised, high over the head, coming down, striking the belt, sparks); all of
// one size, facing left. It stands 5 rows deep in the belt, as the hero does.
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/world7_common/art.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::bias;
namespace base = level::base;
namespace art = world7_art;

constexpr double TWO_PI = 6.283185307179586;

Canvas foundry_tile() {
  const datagen::PeriodicFbm haze(art::TILE_W, art::TILE_H, 4, 3, 4, 0x7A1);
  const datagen::PeriodicFbm soot(art::TILE_W, art::TILE_H, 13, 7, 3, 0x7A2);
  Canvas t = art::tile_from(art::TILE_W, art::TILE_H, [&](int u, int v) {
    // A glow band that winds round the tile, dusk above and below it.
    const double band = 70 + 14 * std::sin(TWO_PI * u / art::TILE_W + 0.8);
    const double d = std::fabs(art::wrapped(v, band, art::TILE_H)) / 70.0;
    const double level = 0.15 + 0.55 * (1 - d) * (1 - d) + 0.25 * (haze.value(u, v) - 0.5);
    if (soot.value(u, v) > 0.7) return datagen::ramp_pick(base::dusk(), 0.05 + 0.2 * level, u, v);
    if (level < 0.5) return datagen::ramp_pick(base::dusk(), level * 1.1, u, v);
    return datagen::ramp_pick(base::rust(), 0.1 + (level - 0.5) * 1.6, u, v);
  });
  // Far girders: two columns and two beams per tile, dark, with rivets.
  const auto& st = base::stone();
  for (int gx : {40, 170})
    for (int v = 0; v < art::TILE_H; ++v)
      for (int k = 0; k < 6; ++k) t.set(gx + k, v, st[k == 0 ? 1 : k == 5 ? 0 : 1 + (v % 14 == 0)]);
  for (int gy : {20, 90})
    for (int u = 0; u < art::TILE_W; ++u)
      for (int k = 0; k < 5; ++k) {
        const bool cross = ((u + k * 2) % 16) < 2 || ((u - k * 2 + 32) % 16) < 2;
        if (k == 0 || k == 4 || cross) t.set(u, gy + k, st[k == 0 ? 2 : 1]);
      }
  return t;
}

constexpr int BELT_W = 80, BELT_H = 18;

// The belt: a rail of bolts above, the running surface from row 4 (the feet stand on row 5),
// rollers beneath in a rusted frame.
Canvas conveyor(int phase) {
  Canvas c(BELT_W, BELT_H);
  const auto& steel = level::steel();
  const auto& rust = base::rust();
  // Frame and rollers.
  datagen::shaded_polygon(c, {{4, 9}, {BELT_W - 5.0, 9}, {BELT_W - 7.0, 16}, {6, 16}}, rust, 1.5, bias(-0.15));
  for (int k = 0; k < 7; ++k) datagen::shaded_ellipse(c, 9 + k * 10.5, 11, 3.2, 3.2, steel, bias(-0.05));
  // The running surface with its ribs moving left.
  for (int x = 5; x < BELT_W - 5; ++x)
    for (int y = 4; y < 9; ++y) {
      const bool rib = ((x + 2 * phase) % 6) < 2;
      const double level = (y == 4 ? 0.55 : 0.25 - 0.03 * (y - 5)) + (rib ? 0.18 : 0);
      c.set(x, y, datagen::ramp_pick(level::grey(), level, x, y));
    }
  // Its rounded ends.
  datagen::shaded_ellipse(c, 5.5, 6.5, 2.2, 2.6, steel);
  datagen::shaded_ellipse(c, BELT_W - 5.5, 6.5, 2.2, 2.6, steel);
  datagen::finish_sprite(c, level::OUTLINE, "conveyor");
  return c;
}

Canvas chimney() {
  Canvas c(30, 60);
  datagen::shaded_polygon(c, {{9, 22}, {21, 22}, {23, 59}, {7, 59}}, base::stone(), 2, bias(-0.2));
  datagen::shaded_polygon(c, {{7, 19}, {23, 19}, {23, 24}, {7, 24}}, base::rust(), 1, bias(-0.2));
  for (int i = 0; i < 5; ++i)
    datagen::shaded_ellipse(c, 15 + 3 * std::sin(i * 1.7), 16 - i * 3.2, 5 + i * 0.6, 3.2, level::grey(), bias(-0.35 + i * 0.03));
  datagen::finish_sprite(c, level::OUTLINE, "chimney");
  return c;
}

Canvas gear() {
  Canvas c(40, 40);
  const double cx = 20, cy = 20;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      const double outer = 13 + (std::cos(a * 10) > 0.2 ? 3 : 0);
      if (r > outer || r < 4) continue;
      const double light = 0.3 + 0.25 * (-dx - dy) / (r + 1) - (r > 12 ? 0.08 : 0) - (r > 6 && r < 9 ? 0.15 : 0);
      c.set(x, y, datagen::ramp_pick(base::rust(), light, x, y));
    }
  datagen::finish_sprite(c, level::OUTLINE, "gear");
  return c;
}

Canvas hook() {
  Canvas c(20, 50);
  for (int y = 0; y < 34; ++y) c.set(9 + (y / 3) % 2, y, level::grey()[3 + (y % 3 == 0)]);
  datagen::shaded_limb(c, {10, 34}, {10, 42}, 2.2, 2.2, level::steel(), bias(-0.1));
  datagen::shaded_limb(c, {10, 42}, {6, 46}, 2.0, 1.6, level::steel(), bias(-0.1));
  datagen::shaded_limb(c, {6, 46}, {6, 41}, 1.6, 1.2, level::steel(), bias(-0.1));
  datagen::finish_sprite(c, level::OUTLINE, "hook");
  return c;
}

std::vector<datagen::NamedPicture> w7_lscp1() {
  const datagen::Palette p = level::base_palette();
  return {datagen::picture("w7-bk1.pcx", art::tiled_landscape(foundry_tile()), p),
          datagen::picture("w7-flsc1.pcx", conveyor(0), p),
          datagen::picture("w7-flsc2.pcx", conveyor(1), p),
          datagen::picture("w7-bls1.pcx", chimney(), p),
          datagen::picture("w7-bls2.pcx", gear(), p),
          datagen::picture("w7-bls3.pcx", hook(), p)};
}

KVD_LIBRARY("w7-lscp1.kvd", w7_lscp1);

// ---- the varnok ------------------------------------------------------------------------------

constexpr int VRN_W = 34, VRN_H = 36;

// A squat goblin smith in a leather apron, one big eye, a hammer in its back hand. `step`
// 0..3 walks; `swing` (radians) raises the hammer for the strike; `sparks` shows them.
Canvas varnok(int step, double swing, bool sparks) {
  Canvas c(VRN_W, VRN_H);
  const auto& skin = base::earth();
  const auto& apron = base::bark();
  const double sw = step == 0 ? 1 : step == 2 ? -1 : 0;
  const double bob = (step % 2) ? -1 : 0;
  const double bx = 17, by = 22 + bob;
  // Legs, the back one darker; feet on row 35.
  datagen::shaded_limb(c, {bx + 3, by + 6}, {bx + 3 + 4 * sw, 33}, 2.6, 2.2, skin, bias(-0.2));
  datagen::shaded_ellipse(c, bx + 2 + 4 * sw, 33.5, 3.2, 1.6, level::grey(), bias(-0.1));
  // The hammer arm behind the body: shoulder, then the hammer turned by `swing` (0 hangs down).
  const Point shoulder{bx + 4, by - 6};
  const Point hand{shoulder.x + 7 * std::sin(swing + 0.4), shoulder.y + 7 * std::cos(swing + 0.4)};
  const Point head_of_hammer{hand.x + 9 * std::sin(swing + 0.2), hand.y + 9 * std::cos(swing + 0.2)};
  datagen::shaded_limb(c, shoulder, hand, 2.2, 1.9, skin, bias(-0.15));
  c.line(static_cast<int>(hand.x), static_cast<int>(hand.y), static_cast<int>(head_of_hammer.x),
         static_cast<int>(head_of_hammer.y), base::bark()[1]);
  datagen::shaded_ellipse(c, head_of_hammer.x, head_of_hammer.y, 3.4, 2.6, level::steel(), bias(0.05));
  // Body and apron.
  datagen::shaded_ellipse(c, bx, by, 8, 8.5, skin);
  datagen::shaded_polygon(c, {{bx - 6, by - 3}, {bx + 4, by - 3}, {bx + 5, by + 8}, {bx - 7, by + 8}}, apron, 1.5, bias(-0.05));
  // The front leg.
  datagen::shaded_limb(c, {bx - 3, by + 6}, {bx - 3 - 4 * sw, 33}, 2.8, 2.3, skin);
  datagen::shaded_ellipse(c, bx - 4 - 4 * sw, 33.5, 3.4, 1.6, level::grey(), bias(0.05));
  // Head: big, with one eye to the left (its front) and small horns.
  const double hx = bx - 3, hy = by - 12;
  datagen::shaded_limb(c, {hx + 2, hy - 4}, {hx + 6, hy - 9}, 1.4, 0.6, level::grey(), bias(0.1));
  datagen::shaded_ellipse(c, hx, hy, 6.5, 6, skin, bias(0.05));
  datagen::shaded_ellipse(c, hx - 2.5, hy - 1, 2.4, 2.4, level::gold(), bias(0.2));
  c.set(static_cast<int>(hx - 3), static_cast<int>(hy - 1), level::OUTLINE);
  c.line(static_cast<int>(hx - 5), static_cast<int>(hy + 3), static_cast<int>(hx - 1), static_cast<int>(hy + 3), level::OUTLINE);
  // The front arm, a fist.
  datagen::shaded_limb(c, {bx - 5, by - 5}, {bx - 9, by + 1 + 2 * sw}, 2.2, 1.8, skin, bias(0.05));
  if (sparks)
    for (int k = 0; k < 6; ++k) {
      const double a = -0.5 - k * 0.45;
      const int x = static_cast<int>(head_of_hammer.x + 6 * std::cos(a)), y = static_cast<int>(head_of_hammer.y + 6 * std::sin(a));
      c.set(x, y, level::fire()[13]);
      c.set(x + 1, y, level::fire()[10]);
    }
  // Keep the outline's columns clear of the canvas's edges.
  for (int y = 0; y < VRN_H; ++y)
    for (int x : {0, 1, 2, VRN_W - 3, VRN_W - 2, VRN_W - 1}) c.set(x, y, datagen::CLEAR);
  return c;
}

std::vector<datagen::NamedPicture> w7_enem1() {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  for (int n = 1; n <= 4; ++n)
    out.push_back(datagen::sprite_picture(datagen::numbered_name("vrn", n), varnok(n - 1, 0, false), p, level::OUTLINE));
  // The strike: raised behind, high over the head, over to the front, down on the belt, sparks.
  const double swings[5] = {1.4, 2.6, 3.6, 4.4, 4.4};
  for (int n = 5; n <= 9; ++n)
    out.push_back(datagen::sprite_picture(datagen::numbered_name("vrn", n), varnok(1, swings[n - 5], n == 9), p, level::OUTLINE));
  return out;
}

KVD_LIBRARY("w7-enem1.kvd", w7_enem1);

}  // namespace
