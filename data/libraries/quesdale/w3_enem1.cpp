// "w3-enem1.kvd": world 3's creatures, all facing left as stored (the engine mirrors them when
// they turn). "enem1.pcx" the rider (a pincer crab that rides the floes, a third of it below the
// floe's top edge), "enem2.pcx" .. "enem5.pcx" the thrower walking and "enem6.pcx" ..
// "enem11.pcx" its throw (gathering, winding up, over the head, the release), "enem12.pcx" and
// "enem13.pcx" the leaper waiting and in the leap (four clear rows at the bottom, so that it
// stands on the floe's top face though the engine sets it 10 rows down), and "enem14.pcx" the
// jets pick-up. Every frame of one creature has the same size, so it does not jump.
#include <array>
#include <cmath>
#include <string>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rig.h"
#include "data/gen/sprite.h"
#include "data/palettes/quesdale/palette.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::Shade;
using datagen::Side;
using datagen::bias;
using datagen::draw_limb;
using datagen::limb_shade;

// ---- the rider ---------------------------------------------------------------------------

Canvas rider() {
  Canvas c(30, 20);
  const auto& sh = quesdale::shell();
  // Legs under the shell, then the shell, the eyes on stalks (to the left, its front), claws.
  for (int i = 0; i < 3; ++i) {
    shaded_limb(c, {10.0 + i * 4, 13}, {7.0 + i * 4.5, 18.5}, 1.2, 0.9, sh, bias(-0.2));
    shaded_limb(c, {13.0 + i * 4, 13}, {16.0 + i * 4.5, 18.5}, 1.2, 0.9, sh, bias(-0.1));
  }
  shaded_ellipse(c, 15.5, 12, 8.5, 5.2, sh);
  for (int x = 10; x <= 21; x += 3) c.set(x, 9, sh[12]);
  for (double ex : {10.5, 14.0}) {
    c.line(static_cast<int>(ex), 8, static_cast<int>(ex) - 1, 5, sh[4]);
    shaded_ellipse(c, ex - 1, 4.2, 1.4, 1.4, level::grey(), bias(0.3));
    c.set(static_cast<int>(ex) - 2, 4, level::OUTLINE);
  }
  // The claws: raised, opening toward the front.
  shaded_limb(c, {9, 12}, {5, 9}, 1.6, 1.4, sh);
  shaded_ellipse(c, 5.5, 6.5, 2.8, 2.4, sh, bias(0.1));
  shaded_limb(c, {5, 5.5}, {3.5, 2.5}, 1.1, 0.7, sh, bias(0.15));
  shaded_limb(c, {22, 11}, {25, 7}, 1.6, 1.4, sh, bias(-0.1));
  shaded_ellipse(c, 24.5, 5.5, 2.6, 2.2, sh, bias(-0.05));
  shaded_limb(c, {24, 4}, {22.5, 1.8}, 1.0, 0.7, sh);
  return c;
}

// ---- the thrower -------------------------------------------------------------------------

constexpr int THROWER_W = 38, THROWER_H = 40, THROWER_SHIFT = 2;

struct Thrower {
  Point head{12, 10};
  Point body{17, 22};
  Point front_hand{8, 24}, back_hand{24, 26};  // front = its left, the way it faces
  Point front_elbow{10, 19}, back_elbow{24, 19};
  Point front_foot{12, 38}, back_foot{21, 38};
  bool chunk_in_hand = false;  // the ice block it throws, in the back hand
  Point flying{-100, -100};    // the block just let go (none when off the canvas)

  std::array<Point*, 9> points() {
    return {&head, &body, &front_hand, &back_hand, &front_elbow, &back_elbow, &front_foot, &back_foot, &flying};
  }
};

void draw_thrower_body(Canvas& c, Thrower t) {
  datagen::shift(t, THROWER_SHIFT, 0);
  const auto& fur = quesdale::fur();
  const Point shoulder_back{t.body.x + 5, t.body.y - 7}, shoulder_front{t.body.x - 4, t.body.y - 7};
  // Back arm and leg first, darker.
  draw_limb(c, {shoulder_back, t.back_elbow, t.back_hand}, {3.0, 2.6, 2.4}, fur, limb_shade(Side::BACK));
  shaded_limb(c, {t.body.x + 3, t.body.y + 8}, t.back_foot, 3.4, 2.8, fur, limb_shade(Side::BACK));
  shaded_ellipse(c, t.back_foot.x - 1, t.back_foot.y - 0.5, 3.4, 1.7, quesdale::rock(), bias(-0.1));
  if (t.chunk_in_hand)
    shaded_polygon(c, {{t.back_hand.x - 3.5, t.back_hand.y - 4}, {t.back_hand.x + 3, t.back_hand.y - 5},
                       {t.back_hand.x + 4, t.back_hand.y + 1}, {t.back_hand.x - 3, t.back_hand.y + 2}},
                   quesdale::ice(), 1.5, bias(0.15));
  // The hunched body, the front leg, the head with its dark face looking left.
  shaded_ellipse(c, t.body.x, t.body.y, 8.5, 11, fur);
  shaded_limb(c, {t.body.x - 3, t.body.y + 8}, t.front_foot, 3.6, 3.0, fur);
  shaded_ellipse(c, t.front_foot.x - 1.5, t.front_foot.y - 0.5, 3.6, 1.7, quesdale::rock(), bias(0.05));
  shaded_ellipse(c, t.head.x, t.head.y, 5.6, 5.4, fur, bias(0.05));
  shaded_ellipse(c, t.head.x - 2.5, t.head.y + 1.2, 2.9, 2.6, quesdale::rock(), bias(0.1));
  c.set(static_cast<int>(t.head.x) - 4, static_cast<int>(t.head.y), quesdale::tint()[2]);
  c.set(static_cast<int>(t.head.x) - 2, static_cast<int>(t.head.y), quesdale::tint()[2]);
  c.line(static_cast<int>(t.head.x) - 4, static_cast<int>(t.head.y) + 3, static_cast<int>(t.head.x) - 2,
         static_cast<int>(t.head.y) + 3, level::OUTLINE);
  // The front arm over everything.
  draw_limb(c, {shoulder_front, t.front_elbow, t.front_hand}, {3.0, 2.7, 2.5}, fur, limb_shade(Side::FRONT));
  if (t.flying.x > 0)
    shaded_polygon(c, {{t.flying.x - 3, t.flying.y - 3}, {t.flying.x + 3, t.flying.y - 3.5},
                       {t.flying.x + 3.5, t.flying.y + 2}, {t.flying.x - 2.5, t.flying.y + 2.5}},
                   quesdale::ice(), 1.5, bias(0.15));
}

Canvas thrower_walk(int step) {  // 0..3
  Thrower t;
  const double swing = step == 0 ? 1 : step == 2 ? -1 : 0;
  const double bob = (step % 2) ? -1 : 0;
  t.head.y += bob;
  t.body.y += bob;
  t.front_foot = {12 - 4 * swing, 38};
  t.back_foot = {21 + 4 * swing, 38};
  if (step % 2) (step == 1 ? t.back_foot : t.front_foot).y -= 2.5;
  t.front_hand = {8 + 3 * swing, 24 + bob};
  t.back_hand = {24 - 3 * swing, 26 + bob};
  t.front_elbow.y += bob;
  t.back_elbow.y += bob;
  Canvas c(THROWER_W, THROWER_H);
  draw_thrower_body(c, t);
  return c;
}

// Throw frames 6..11: gathering the block (held a while), the wind-up behind the head, the
// block over the head, the swing, and the release.
Canvas thrower_throw(int n) {
  Thrower t;
  t.chunk_in_hand = true;
  switch (n) {
    case 6:  // gathering: bent low, the block at the hip
      t.head = {12, 12};
      t.body = {17, 24};
      t.back_elbow = {24, 22};
      t.back_hand = {25, 28};
      t.front_hand = {9, 27};
      break;
    case 7:  // the block drawn back
      t.back_elbow = {26, 18};
      t.back_hand = {28, 21};
      break;
    case 8:  // behind the shoulder
      t.back_elbow = {26, 14};
      t.back_hand = {27, 9};
      t.front_hand = {6, 20};
      break;
    case 9:  // over the head
      t.back_elbow = {22, 8};
      t.back_hand = {18, 5};
      t.front_elbow = {8, 16};
      t.front_hand = {5, 14};
      break;
    case 10:  // the swing forward
      t.head = {11, 11};
      t.back_elbow = {17, 9};
      t.back_hand = {11, 5};
      t.front_hand = {7, 26};
      break;
    default:  // the release: arm thrown out, the block leaving it
      t.head = {10, 12};
      t.body = {16, 23};
      t.chunk_in_hand = false;
      t.back_elbow = {11, 13};
      t.back_hand = {7, 15};
      t.front_hand = {9, 28};
      t.flying = {4.5, 9};
      break;
  }
  Canvas c(THROWER_W, THROWER_H);
  draw_thrower_body(c, t);
  return c;
}

// ---- the leaper --------------------------------------------------------------------------

constexpr int CAT_W = 40, CAT_H = 24, CAT_CLEAR_ROWS = 4;

Canvas leaper(bool leaping) {
  Canvas c(CAT_W, CAT_H);
  const auto& fur = quesdale::cat();
  const double ground = CAT_H - CAT_CLEAR_ROWS - 1.5;
  if (!leaping) {
    // Crouched low, tail up behind, eyes on its prey.
    shaded_limb(c, {28, 12}, {34, 5}, 1.6, 1.2, fur, bias(-0.1));
    shaded_limb(c, {26, 15}, {29, ground}, 2.2, 1.8, fur, bias(-0.25));
    shaded_ellipse(c, 21, 14, 9, 4.6, fur);
    shaded_limb(c, {25, 15}, {27, ground}, 2.6, 2.0, fur);
    shaded_limb(c, {15, 15}, {12, ground}, 2.2, 1.8, fur, bias(-0.2));
    shaded_limb(c, {17, 15}, {15, ground}, 2.3, 1.9, fur);
    shaded_ellipse(c, 10, 11, 4.8, 4.2, fur, bias(0.05));
    shaded_polygon(c, {{7, 8}, {8, 3.5}, {10.5, 7.5}}, fur, 1.0);
    shaded_polygon(c, {{11, 7.5}, {13, 3}, {14, 8.5}}, fur, 1.0, bias(-0.1));
    c.set(8, 10, quesdale::ice()[14]);
    c.set(7, 10, level::OUTLINE);
    c.set(6, 13, quesdale::tint()[1]);
  } else {
    // Stretched out in the air, forelegs reaching.
    shaded_limb(c, {30, 9}, {35, 10.5}, 1.5, 1.1, fur, bias(-0.1));
    shaded_limb(c, {27, 11}, {33, 16}, 2.2, 1.6, fur, bias(-0.25));
    shaded_ellipse(c, 21, 9, 10, 4.0, fur);
    shaded_limb(c, {26, 11}, {31, 15}, 2.5, 1.8, fur);
    shaded_limb(c, {14, 10}, {5, 13}, 2.2, 1.7, fur, bias(-0.2));
    shaded_limb(c, {15, 11}, {6, 16}, 2.3, 1.8, fur);
    shaded_ellipse(c, 10, 6.5, 4.6, 3.9, fur, bias(0.05));
    shaded_polygon(c, {{8, 4}, {9, 0.5}, {11, 3.5}}, fur, 1.0);
    shaded_polygon(c, {{11.5, 3.5}, {14, 0.5}, {14.5, 4.5}}, fur, 1.0, bias(-0.1));
    c.set(7, 6, quesdale::ice()[14]);
    c.set(6, 6, level::OUTLINE);
    c.line(5, 9, 8, 9, quesdale::tint()[1]);
  }
  return c;
}

// ---- the jets pick-up --------------------------------------------------------------------

Canvas jets_pickup() {
  Canvas c(26, 26);
  datagen::radial_glow(c, 13, 13, 11, level::visor(), 0.5, 0.15);
  for (int y = 0; y < c.height(); ++y)  // the glow's edge scattered, not a ring
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y) == level::visor()[1] && ((x + y) & 1)) c.set(x, y, datagen::CLEAR);
  Canvas pack(26, 26);
  for (double x : {9.0, 17.0}) {
    shaded_limb(pack, {x, 7}, {x, 17}, 3.2, 2.8, level::steel());
    shaded_limb(pack, {x - 3, 10}, {x + 3, 10}, 0.9, 0.9, level::gold());
    shaded_ellipse(pack, x, 20.5, 2.2, 1.6, level::grey(), bias(-0.2));
    datagen::radial_glow(pack, x, 22.5, 1.8, level::fire(), 1.0, 0.7, false);
  }
  shaded_limb(pack, {9, 12}, {17, 12}, 1.6, 1.6, level::suit());
  datagen::outline(pack, level::OUTLINE);
  c.draw(pack, 0, 0);
  return c;
}

std::vector<datagen::NamedPicture> w3_enem1() {
  const datagen::Palette p = quesdale::palette();
  std::vector<datagen::NamedPicture> out;
  auto sprite = [&](int n, const Canvas& c) {
    out.push_back(datagen::sprite_picture(datagen::numbered_name("enem", n), c, p, level::OUTLINE));
  };
  sprite(1, rider());
  for (int step = 0; step < 4; ++step) sprite(2 + step, thrower_walk(step));
  for (int n = 6; n <= 11; ++n) sprite(n, thrower_throw(n));
  sprite(12, leaper(false));
  sprite(13, leaper(true));
  out.push_back(datagen::checked_sprite_picture("enem14.pcx", jets_pickup(), p));  // outlined as it is drawn
  return out;
}

KVD_LIBRARY("w3-enem1.kvd", w3_enem1);

}  // namespace
