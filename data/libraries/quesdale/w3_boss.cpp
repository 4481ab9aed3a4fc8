// "w3-boss.kvd": the guardian's stage. "w3-bkb.pcx" is the whole screen of the boss stage and
// its palette: the steel strip with the bar tracks in rows 0..34, below it an ice cavern whose
// floor the hero stands on near row 193. "icem1.pcx" .. "icem11.pcx" are the guardian, a
// golem of blue ice facing left: 1..4 walking, 5 the pause, 6 a roar (loaded, never shown),
// 7..11 the attack (fists raised, over the head, slammed into the floor). All frames have one
// size, because its y is set from the first frame only.
#include <array>
#include <cmath>
#include <string>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/rig.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/quesdale/palette.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::Shade;
using datagen::Side;
using datagen::bias;
using datagen::limb_shade;

// ---- the cavern --------------------------------------------------------------------------

constexpr int STRIP_ROWS = 35, FLOOR_TOP = 184;

void icicle(Canvas& c, double x, int top, double length, double width) {
  const std::vector<Point> spike{{x - width, double(top)}, {x + width, double(top)}, {x + 0.3, top + length}};
  datagen::shaded_polygon(c, spike, quesdale::ice(), 1.2, bias(-0.1));
}

void crystal_cluster(Canvas& c, double x, double base, double height, datagen::Rng& rng) {
  for (int i = 0; i < 4; ++i) {
    const double cx = x + rng.uniform(-7, 7), h = height * rng.uniform(0.5, 1.0), w = rng.uniform(2.5, 4.5);
    const double lean = rng.uniform(-3, 3);
    datagen::shaded_polygon(c, {{cx - w, base}, {cx - w * 0.7 + lean, base - h * 0.8}, {cx + lean, base - h},
                                {cx + w * 0.7 + lean, base - h * 0.8}, {cx + w, base}},
                            quesdale::crystal(), 2.0, bias(-0.05));
  }
}

Canvas cavern() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  const datagen::PeriodicFbm stone(320, 200, 12, 8, 4, 0x3B1);
  // The back wall: dark rock veined with ice, lighter toward the middle where a cold light falls.
  for (int y = STRIP_ROWS; y < FLOOR_TOP; ++y)
    for (int x = 0; x < 320; ++x) {
      const double light = 0.35 * std::exp(-std::pow((x - 170) / 120.0, 2)) * (1 - (y - 35) / 300.0);
      const double n = stone.value(x, y);
      uint8_t colour = datagen::ramp_pick(quesdale::rock(), 0.12 + 0.45 * n + light, x, y);
      if (n > 0.64) colour = datagen::ramp_pick(quesdale::ice(), 0.06 + (n - 0.64) * 1.5 + light * 0.3, x, y);  // sheets of ice
      c.set(x, y, colour);
    }
  datagen::Rng rng(0x3B2);
  for (double x : {38.0, 120.0, 236.0, 290.0}) crystal_cluster(c, x, FLOOR_TOP + 1, rng.uniform(22, 40), rng);
  // The floor: smooth ice, lit at its far edge, with streaks of reflection.
  for (int y = FLOOR_TOP; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double depth = (y - FLOOR_TOP) / double(200 - FLOOR_TOP);
      double level = 0.75 - 0.35 * depth + 0.06 * std::sin(x * 0.05 + y * 0.7);
      if ((x * 7 + y * 13) % 53 == 0) level += 0.2;
      c.set(x, y, datagen::ramp_pick(quesdale::ice(), level, x, y));
    }
  c.fill_rect(0, FLOOR_TOP, 320, 1, quesdale::ice()[14]);
  // Icicles hanging from the cavern roof, just under the strip.
  for (int x = 8; x < 316; x += rng.range(9, 17)) icicle(c, x, STRIP_ROWS, rng.uniform(8, 26), rng.uniform(2.0, 3.5));
  c.fill_rect(0, STRIP_ROWS, 320, 1, level::OUTLINE);
  return c;
}

// ---- the guardian ------------------------------------------------------------------------

constexpr int GOLEM_W = 66, GOLEM_H = 80;

struct Golem {
  Point head{26, 14};
  Point chest{32, 34};
  Point front_shoulder{17, 26}, front_elbow{12, 40}, front_fist{12, 53};  // its left: the front
  Point back_shoulder{47, 26}, back_elbow{53, 40}, back_fist{51, 52};
  Point front_foot{24, 75}, back_foot{42, 75};
  double eye_glow = 0.8;
  bool mouth_open = false;
  bool shards = false;  // the fists meet the floor

  // What moves when the whole body sways: all but the feet, which stay planted.
  std::array<Point*, 8> body() {
    return {&head, &chest, &front_shoulder, &front_elbow, &front_fist, &back_shoulder, &back_elbow, &back_fist};
  }
};

void draw_golem(Canvas& c, const Golem& g) {
  const auto& ice = quesdale::crystal();
  // Back arm and leg, the body, the front leg, the head, the front arm.
  datagen::draw_limb(c, {g.back_shoulder, g.back_elbow, g.back_fist}, {5.0, 4.2, 4.0}, ice, limb_shade(Side::BACK));
  datagen::shaded_ellipse(c, g.back_fist.x, g.back_fist.y, 5.6, 5.0, ice, bias(-0.15));
  datagen::shaded_limb(c, {g.chest.x + 6, g.chest.y + 18}, g.back_foot, 6.0, 5.0, ice, limb_shade(Side::BACK));
  datagen::shaded_polygon(c, {{g.back_foot.x - 7, g.back_foot.y + 3}, {g.back_foot.x - 5, g.back_foot.y - 4},
                              {g.back_foot.x + 5, g.back_foot.y - 4}, {g.back_foot.x + 6, g.back_foot.y + 3}},
                          ice, 1.5, limb_shade(Side::BACK));
  const Point c0 = g.chest;
  datagen::shaded_polygon(c, {{c0.x - 17, c0.y - 10}, {c0.x - 6, c0.y - 15}, {c0.x + 10, c0.y - 15}, {c0.x + 18, c0.y - 8},
                              {c0.x + 13, c0.y + 14}, {c0.x + 4, c0.y + 21}, {c0.x - 8, c0.y + 19}, {c0.x - 13, c0.y + 8}},
                          ice, 3.0);
  // A lit facet on the chest and cracks through the ice.
  Shade facet = bias(0.18);
  facet.rim = false;
  datagen::shaded_polygon(c, {{c0.x - 13, c0.y - 9}, {c0.x - 5, c0.y - 13}, {c0.x + 2, c0.y - 5}, {c0.x - 8, c0.y + 3}},
                          ice, 0.5, facet);
  c.line(static_cast<int>(c0.x + 2), static_cast<int>(c0.y - 5), static_cast<int>(c0.x + 6), static_cast<int>(c0.y + 8), ice[3]);
  c.line(static_cast<int>(c0.x + 6), static_cast<int>(c0.y + 8), static_cast<int>(c0.x + 1), static_cast<int>(c0.y + 16), ice[3]);
  c.line(static_cast<int>(c0.x - 8), static_cast<int>(c0.y + 3), static_cast<int>(c0.x - 5), static_cast<int>(c0.y + 12), ice[4]);
  // Shards of ice standing out of its back and shoulders.
  for (const auto& [x, y, h] : {std::tuple{c0.x + 8, c0.y - 14, 9.0}, {c0.x + 15, c0.y - 8, 7.0}, {c0.x - 12, c0.y - 12, 6.0}})
    datagen::shaded_polygon(c, {{x - 2.5, y + 2}, {x + 1, y - h}, {x + 3, y + 2}}, quesdale::ice(), 1.0, bias(0.1));
  datagen::shaded_limb(c, {c0.x - 4, c0.y + 18}, g.front_foot, 6.0, 5.2, ice);
  datagen::shaded_polygon(c, {{g.front_foot.x - 7, g.front_foot.y + 3}, {g.front_foot.x - 5, g.front_foot.y - 4},
                              {g.front_foot.x + 5, g.front_foot.y - 4}, {g.front_foot.x + 6, g.front_foot.y + 3}},
                          ice, 1.5);
  datagen::shaded_polygon(c, {{g.head.x - 8, g.head.y - 2}, {g.head.x - 4, g.head.y - 9}, {g.head.x + 5, g.head.y - 8},
                              {g.head.x + 8, g.head.y + 1}, {g.head.x + 4, g.head.y + 8}, {g.head.x - 6, g.head.y + 7}},
                          ice, 2.0, bias(0.08));
  // Deep-set eyes glowing, and the mouth (open when it roars).
  for (double ex : {g.head.x - 5.0, g.head.x - 1.0}) {
    datagen::radial_glow(c, ex, g.head.y - 1, 1.8, quesdale::tint(), g.eye_glow + 0.2, g.eye_glow - 0.3, false);
    c.set(static_cast<int>(ex), static_cast<int>(g.head.y - 1), level::TEXT);
  }
  if (g.mouth_open) c.fill_rect(static_cast<int>(g.head.x) - 6, static_cast<int>(g.head.y) + 3, 5, 3, level::OUTLINE);
  else c.fill_rect(static_cast<int>(g.head.x) - 6, static_cast<int>(g.head.y) + 4, 5, 1, ice[2]);
  datagen::draw_limb(c, {g.front_shoulder, g.front_elbow, g.front_fist}, {5.2, 4.4, 4.2}, ice, limb_shade(Side::FRONT));
  datagen::shaded_ellipse(c, g.front_fist.x, g.front_fist.y, 6.0, 5.4, ice, bias(0.1));
  if (g.shards) {
    datagen::Rng rng(0x1CE);
    for (int i = 0; i < 7; ++i) {
      const double x = rng.uniform(7, 32), y = rng.uniform(60, 72), r = rng.uniform(1.5, 2.8);
      datagen::shaded_polygon(c, {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}, quesdale::ice(), 1.0, bias(0.2));
    }
  }
}

void move(Golem& g, double dx, double dy) { datagen::shift_points(g.body(), dx, dy); }

Golem golem_frame(int n) {
  Golem g;
  switch (n) {
    case 1: case 2: case 3: case 4: {  // walking: a heavy rolling stride
      const double swing = n == 1 ? 1 : n == 3 ? -1 : 0;
      move(g, 0, (n % 2) ? 0 : -1.5);
      g.front_foot = {24 - 6 * swing, n == 2 ? 72.0 : 75.0};
      g.back_foot = {42 + 6 * swing, n == 4 ? 72.0 : 75.0};
      g.front_fist.x -= 2 * swing;
      g.back_fist.x += 2 * swing;
      break;
    }
    case 5:  // the pause: standing, arms down, eyes dim
      g.eye_glow = 0.5;
      g.front_fist = {14, 56};
      g.back_fist = {50, 56};
      break;
    case 6:  // the roar
      g.mouth_open = true;
      g.eye_glow = 1.0;
      move(g, 1, 1);
      g.front_elbow = {10, 32};
      g.front_fist = {11, 22};
      break;
    case 7:  // fists drawn up
      g.front_elbow = {10, 30};
      g.front_fist = {13, 20};
      g.back_elbow = {55, 30};
      g.back_fist = {51, 19};
      break;
    case 8:  // over the head
      move(g, 0, 1);
      g.front_elbow = {15, 16};
      g.front_fist = {22, 7};
      g.back_elbow = {50, 16};
      g.back_fist = {42, 7};
      g.eye_glow = 1.0;
      break;
    case 9:  // at the top of the swing, leaning back
      move(g, 2, 2);
      g.front_elbow = {20, 12};
      g.front_fist = {28, 6};
      g.back_elbow = {50, 12};
      g.back_fist = {40, 6};
      g.mouth_open = true;
      g.eye_glow = 1.0;
      break;
    case 10:  // coming down in front
      move(g, -2, 4);
      g.front_elbow = {11, 28};
      g.front_fist = {11, 42};
      g.back_elbow = {30, 30};
      g.back_fist = {18, 44};
      g.mouth_open = true;
      break;
    default:  // the fists strike the floor and the ice bursts
      move(g, -3, 7);
      g.front_elbow = {10, 44};
      g.front_fist = {10, 68};
      g.back_elbow = {28, 46};
      g.back_fist = {22, 69};
      g.shards = true;
      g.mouth_open = true;
      break;
  }
  return g;
}

Canvas golem(int n) {
  Canvas c(GOLEM_W, GOLEM_H);
  draw_golem(c, golem_frame(n));
  return c;
}

std::vector<datagen::NamedPicture> w3_boss() {
  const datagen::Palette p = quesdale::palette();
  std::vector<datagen::NamedPicture> out{datagen::picture("w3-bkb.pcx", cavern(), p)};
  for (int n = 1; n <= 11; ++n)
    out.push_back(datagen::sprite_picture(datagen::numbered_name("icem", n), golem(n), p, level::OUTLINE));
  return out;
}

KVD_LIBRARY("w3-boss.kvd", w3_boss);

}  // namespace
