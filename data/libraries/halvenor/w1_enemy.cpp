// "w1-enemy.kvd": world 1's creatures. "enem1.pcx" .. "enem4.pcx" the flier, a jelly that
// drifts on the wind: each flier keeps the one picture it was given (its bell open or pulled in,
// its tendrils trailing one way or the other) and is never mirrored, so each reads on its own.
// "enem5.pcx" the guard, a fire hound running, facing left as stored, its feet on its bottom
// row (it runs along the floor at row 167).
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rig.h"
#include "data/gen/sprite.h"
#include "data/palettes/halvenor/palette.h"

namespace {

using datagen::Canvas;
using datagen::Point;

constexpr int FLIER_W = 28, FLIER_H = 30;

// bell: 0 open wide .. 1 pulled in; sway: the tendrils' drift, -1 left .. 1 right.
Canvas flier(double bell, double sway) {
  Canvas c(FLIER_W, FLIER_H);
  const auto& j = halvenor::jelly();
  const double cx = 14, top = 3, rx = 10 - 3 * bell, ry = 8 + 2 * bell;
  // Tendrils first, behind the bell, waving down.
  for (int k = 0; k < 4; ++k) {
    const double x0 = cx - rx * 0.7 + k * rx * 0.47;
    Point prev{x0, top + ry};
    for (int s = 1; s <= 5; ++s) {
      const Point next{x0 + sway * s * 0.9 + 1.2 * std::sin(s * 1.3 + k), top + ry + s * (14 - 4 * bell) / 5};
      datagen::shaded_limb(c, prev, next, 1.1, 0.8, j, datagen::bias(-0.1));
      prev = next;
    }
  }
  // The bell, glowing from inside, with a bright rim and two eye spots.
  datagen::shaded_ellipse(c, cx, top + ry * 0.55, rx, ry * 0.75, j, datagen::bias(0.05));
  datagen::shaded_ellipse(c, cx - 2, top + ry * 0.45, rx * 0.45, ry * 0.3, j, datagen::bias(0.35));
  for (int x = static_cast<int>(cx - rx) + 1; x < cx + rx; x += 2) c.set(x, static_cast<int>(top + ry * 1.2), j[14]);
  c.set(static_cast<int>(cx - 3), static_cast<int>(top + ry * 0.7), halvenor::tint()[0]);
  c.set(static_cast<int>(cx + 2), static_cast<int>(top + ry * 0.7), halvenor::tint()[0]);
  return c;
}

// The fire hound in mid-stride: a long low body, a blunt head to the left, flames on its back.
Canvas guard() {
  Canvas c(46, 24);
  const auto& fur = halvenor::fur();
  const Point shoulder{14, 12}, hip{32, 12};
  // Far legs, dark, then the body, the near legs, the head and the flames.
  datagen::shaded_limb(c, {shoulder.x + 2, shoulder.y + 2}, {19, 23}, 2.2, 1.6, fur, datagen::bias(-0.3));
  datagen::shaded_limb(c, {hip.x - 1, hip.y + 2}, {27, 23}, 2.4, 1.6, fur, datagen::bias(-0.3));
  datagen::shaded_limb(c, {hip.x + 2, hip.y - 1}, {42, 7}, 2.0, 1.0, fur, datagen::bias(0.1));  // the tail
  datagen::shaded_ellipse(c, 23, 12, 12, 5.5, fur);
  datagen::shaded_limb(c, {shoulder.x - 1, shoulder.y + 2}, {7, 23}, 2.4, 1.7, fur);
  datagen::shaded_limb(c, {hip.x + 1, hip.y + 2}, {37, 23}, 2.6, 1.7, fur);
  datagen::shaded_ellipse(c, 8, 9, 6, 4.6, fur, datagen::bias(0.05));
  datagen::shaded_ellipse(c, 3.8, 11, 3, 2.4, fur, datagen::bias(-0.05));  // the muzzle
  c.set(7, 7, halvenor::tint()[0]);
  c.set(2, 12, level::OUTLINE);
  datagen::shaded_limb(c, {10, 5}, {12, 1.5}, 1.4, 0.6, fur, datagen::bias(-0.1));  // an ear
  for (int k = 0; k < 5; ++k) {
    const double x = 14 + k * 4.5;
    datagen::shaded_polygon(c, {{x - 2.5, 8}, {x + 0.5, 1.0 + (k % 2) * 2}, {x + 2.5, 8}}, level::fire(), 1.0,
                            datagen::bias(0.3));
  }
  // Clear of the margin columns a blit leaves out, the outline included.
  Canvas framed(52, 24);
  framed.draw(c, 3, 0);
  return framed;
}

std::vector<datagen::NamedPicture> w1_enemy() {
  const datagen::Palette p = halvenor::palette();
  auto sprite = [&](int n, Canvas c) {
    return datagen::sprite_picture(datagen::numbered_name("enem", n), std::move(c), p, level::OUTLINE);
  };
  return {sprite(1, flier(0.0, -0.6)), sprite(2, flier(0.8, -0.2)), sprite(3, flier(0.3, 0.5)),
          sprite(4, flier(1.0, 0.8)), sprite(5, guard())};
}

KVD_LIBRARY("w1-enemy.kvd", w1_enemy);

}  // namespace
