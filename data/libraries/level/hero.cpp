#include "data/libraries/level/hero.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/gen/paint.h"
#include "data/gen/rig.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace hero {
namespace {

using datagen::Canvas;
using datagen::Limb;
using datagen::Point;
using datagen::Shade;
using datagen::shift;

// Where the parts of the figure lie in one pose (canvas pixels, facing right).
struct Skeleton {
  Point head, neck, hip;
  Limb back_arm, front_arm;   // shoulder, elbow, hand
  Limb back_leg, front_leg;   // hip, knee, foot
  Point aim{1, 0.15};         // the gun's direction from the front hand
  bool muzzle_flash = false;
  double flash = 0;           // > 0 lightens the whole figure (being hit)
  double lean = 0;            // the visor's offset: + forward, - back

  std::array<Point*, 15> points() {
    return {&head, &neck, &hip, &back_arm.root, &back_arm.joint, &back_arm.end, &front_arm.root,
            &front_arm.joint, &front_arm.end, &back_leg.root, &back_leg.joint, &back_leg.end,
            &front_leg.root, &front_leg.joint, &front_leg.end};
  }
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

Skeleton standing() {
  Skeleton s;
  s.head = {16.5, 7.8};
  s.neck = {16, 14};
  s.hip = {16, 25};
  s.front_arm = {{17.5, 16}, {19, 22}, {22, 24}};
  s.back_arm = {{14.5, 16.5}, {13, 22}, {13.5, 27}};
  s.front_leg = {{17, 26}, {18, 34}, {17.5, 41.4}};
  s.back_leg = {{15, 26}, {14.5, 34}, {14, 41.4}};
  return s;
}

// The figure turned round `centre`, the gun's direction with it.
void rotate(Skeleton& s, Point centre, double degrees) {
  datagen::rotate(s, centre, degrees);
  s.aim = datagen::Turn(degrees).direction(s.aim);
}

// The gun held forward at shoulder height, the back hand steadying it.
void aim_forward(Skeleton& s) {
  const Point sh = s.front_arm.root;
  s.front_arm.joint = sh + Point{3.0, 0.6};
  s.front_arm.end = sh + Point{5.5, 0.6};
  s.back_arm.joint = s.back_arm.root + Point{3.2, 4};
  s.back_arm.end = sh + Point{4.5, 2.0};
  s.aim = {1, 0};
}

Shade tone(double bias, double flash) {
  Shade sh;
  sh.bias = bias + flash;
  return sh;
}

void draw_leg(Canvas& c, const Limb& leg, double bias, double flash) {
  draw_limb(c, leg, {3.1, 2.7, 2.5}, level::suit(), level::steel(), tone(bias, flash), tone(bias - 0.05, flash));
  // The knee pad and the boot.
  shaded_ellipse(c, leg.joint.x + 0.4, leg.joint.y, 2.0, 1.8, level::steel(), tone(bias + 0.1, flash));
  shaded_ellipse(c, leg.end.x + 1.5, leg.end.y + 0.4, 3.7, 2.1, level::steel(), tone(bias, flash));
}

void draw_arm(Canvas& c, const Limb& arm, double bias, double flash) {
  draw_limb(c, arm, {2.4, 2.1, 1.9}, level::suit(), level::steel(), tone(bias, flash), tone(bias, flash));
}

void draw_gun(Canvas& c, const Skeleton& s) {
  const double l = std::hypot(s.aim.x, s.aim.y);
  const Point d{s.aim.x / l, s.aim.y / l};
  const Point grip = s.front_arm.end;
  const Point muzzle = grip + Point{d.x * 4.5, d.y * 4.5};
  shaded_limb(c, grip + Point{-d.x * 1.5, -d.y * 1.5}, muzzle, 1.7, 1.3, level::grey(), tone(-0.1, s.flash));
  shaded_ellipse(c, grip.x, grip.y, 1.9, 1.7, level::steel(), tone(0.05, s.flash));
  c.set(static_cast<int>(muzzle.x), static_cast<int>(muzzle.y), level::gold()[6]);
  if (s.muzzle_flash) {
    datagen::radial_glow(c, muzzle.x, muzzle.y, 2.4, level::fire(), 1.0, 0.55, false);
  }
}

void draw_body(Canvas& c, const Skeleton& s) {
  const double f = s.flash;
  // Back pack (the jets' housing), behind the torso.
  shaded_ellipse(c, s.neck.x - 4.2 + (s.hip.x - s.neck.x) * 0.3, s.neck.y + 5, 2.6, 5.0,
                 level::steel(), tone(-0.12, f));
  shaded_limb(c, s.neck, s.hip, 5.0, 4.3, level::suit(), tone(0, f));
  // The gold belt.
  const Point belt = s.neck + Point{(s.hip.x - s.neck.x) * 0.92, (s.hip.y - s.neck.y) * 0.92};
  const double bx = (s.hip.y - s.neck.y), by = -(s.hip.x - s.neck.x);
  const double bl = std::hypot(bx, by);
  shaded_limb(c, belt + Point{-bx / bl * 4.2, -by / bl * 4.2}, belt + Point{bx / bl * 4.2, by / bl * 4.2},
              1.3, 1.3, level::gold(), tone(0.05, f));
}

void draw_head(Canvas& c, const Skeleton& s) {
  const double f = s.flash;
  shaded_ellipse(c, s.head.x, s.head.y, 5.4, 5.6, level::steel(), tone(0.08, f));
  // The cyan visor facing forward.
  shaded_ellipse(c, s.head.x + 2.6 + s.lean, s.head.y + 0.6, 2.9, 2.2, level::visor(), tone(0.1, f));
}

// The drawn columns' span, centred in the canvas (for the poses whose width is free).
Canvas centred(const Canvas& c) {
  int left = c.width(), right = -1;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y) != datagen::CLEAR) left = std::min(left, x), right = std::max(right, x);
  Canvas out(c.width(), c.height());
  out.copy(c, (c.width() - (right - left + 1)) / 2 - left, 0);
  return out;
}

// The steel pad over the front shoulder, which widens the silhouette.
void draw_shoulder(Canvas& c, const Skeleton& s) {
  shaded_ellipse(c, s.front_arm.root.x - 0.3, s.front_arm.root.y + 0.2, 3.0, 2.4, level::steel(), tone(0.1, s.flash));
}

// The back limbs in shadow, the body, the front limbs, the gun.
void draw_figure(Canvas& c, const Skeleton& s) {
  draw_arm(c, s.back_arm, -0.16, s.flash);
  draw_leg(c, s.back_leg, -0.16, s.flash);
  draw_body(c, s);
  draw_leg(c, s.front_leg, 0, s.flash);
  draw_head(c, s);
  draw_arm(c, s.front_arm, 0.02, s.flash);
  draw_shoulder(c, s);
  draw_gun(c, s);
}

Canvas render(const Skeleton& s, int width, int height, const std::string& name, bool centre = false) {
  Canvas c(width, height);
  draw_figure(c, s);
  if (centre) c = centred(c);
  datagen::finish_sprite(c, level::OUTLINE, name);
  return c;
}

// The walk cycle: the legs swing through contact and passing, the back arm against them.
Skeleton walking(int step) {
  Skeleton s = standing();
  switch (step) {
    case 1:  // front foot forward
      s.front_leg = {{17, 26}, {20.5, 33.5}, {22, 41.4}};
      s.back_leg = {{15, 26}, {13, 34}, {9.5, 41}};
      s.back_arm = {{14.5, 16.5}, {16, 22}, {18, 26}};
      break;
    case 2:  // passing: the back leg lifted
      shift(s, 0, -1);
      s.front_leg = {{17, 25}, {17.5, 33}, {16.5, 41.4}};
      s.back_leg = {{15, 25}, {17.5, 31.5}, {13, 37.5}};
      s.back_arm = {{14.5, 15.5}, {14, 21}, {15, 26}};
      break;
    case 3:  // back foot forward
      s.front_leg = {{17, 26}, {14.5, 34}, {11, 41}};
      s.back_leg = {{15, 26}, {18, 33.5}, {20, 41.4}};
      s.back_arm = {{14.5, 16.5}, {12, 22}, {10.5, 26}};
      break;
    default:  // passing: the front leg lifted
      shift(s, 0, -1);
      s.back_leg = {{15, 25}, {15, 33}, {15, 41.4}};
      s.front_leg = {{17, 25}, {20.5, 31}, {16.5, 37}};
      s.back_arm = {{14.5, 15.5}, {14, 21}, {15, 26}};
      break;
  }
  s.front_leg.end.y = std::min(s.front_leg.end.y, 41.4);
  return s;
}

Skeleton crouch_take_off() {  // 38 rows: knees bent, ready to spring
  Skeleton s;
  s.head = {18, 7.2};
  s.neck = {17, 13.2};
  s.hip = {15, 22.5};
  s.front_arm = {{18.5, 15}, {20.5, 20}, {22, 21.5}};
  s.back_arm = {{15.5, 15.5}, {13, 20.5}, {12.5, 25}};
  s.front_leg = {{16, 23.5}, {21, 28}, {18.5, 34.4}};
  s.back_leg = {{14, 23.5}, {17.5, 29.5}, {12.5, 34.4}};
  s.lean = 0.3;
  return s;
}

Skeleton crouched() {  // 30 rows: down on one knee
  Skeleton s;
  s.head = {18, 6.6};
  s.neck = {17, 12.6};
  s.hip = {14, 19.5};
  s.front_arm = {{18.5, 14}, {21, 18.5}, {24, 19.5}};
  s.back_arm = {{15.5, 14.5}, {13.5, 19}, {15, 22.5}};
  s.front_leg = {{15, 20.5}, {21, 21}, {20.5, 26.4}};
  s.back_leg = {{13, 20.5}, {13.5, 26.5}, {7.5, 26.6}};
  s.lean = 0.4;
  shift(s, -1.0, 0);
  return s;
}

Skeleton in_the_air() {
  Skeleton s = standing();
  shift(s, 0, -0.5);
  s.front_leg = {{17, 25.5}, {21, 30.5}, {19, 37.5}};
  s.back_leg = {{15, 25.5}, {14, 32.5}, {10, 38.5}};
  s.front_arm = {{17.5, 15.5}, {21, 18.5}, {23.5, 16.5}};
  s.back_arm = {{14.5, 16}, {10.5, 13.5}, {8, 10}};
  s.aim = {1, -0.45};
  return s;
}

Skeleton hit(int which) {
  Skeleton s = standing();
  const double back = which == 1 ? 1.0 : 1.8;
  s.head = {16.5 - 3.2 * back, 8.5};
  s.neck = {16 - 2.2 * back, 14.8};
  s.hip = {16, 25.5};
  s.front_arm = {{s.neck.x + 1.5, 16.5}, {s.neck.x + 6, 12.5}, {s.neck.x + 8.5, 8.5}};
  s.back_arm = {{s.neck.x - 1, 17}, {s.neck.x - 5, 19.5}, {s.neck.x - 7, 16}};
  s.aim = {0.4, -1};
  s.front_leg = {{17, 26.5}, {19.5, 34}, {20.5, 41.4}};
  s.back_leg = {{15, 26.5}, {13, 34}, {11.5, 41.4}};
  s.lean = -0.8;
  s.flash = which == 1 ? 0.12 : 0.32;
  return s;
}

Skeleton tumbling() {  // knees drawn to the chest, rolled over
  Skeleton s;
  s.head = {19.5, 9.5};
  s.neck = {16.5, 14};
  s.hip = {12, 21};
  s.front_arm = {{17.5, 15.5}, {21, 17}, {22, 21.5}};
  s.back_arm = {{15, 16}, {18, 19}, {20.5, 22}};
  s.front_leg = {{13, 22}, {20.5, 19.5}, {17, 27}};
  s.back_leg = {{11, 22}, {18.5, 22}, {14, 28.5}};
  s.aim = {0.3, 1};
  rotate(s, {16, 18}, 35);
  return s;
}

Skeleton lying() {  // on his back, 40 x 14
  Skeleton s;
  s.head = {8.5, 6.8};
  s.neck = {13.5, 8};
  s.hip = {24, 8.6};
  s.front_arm = {{15, 9}, {19.5, 11.2}, {24, 11.5}};
  s.back_arm = {{14.5, 7}, {10.5, 4.5}, {6, 4}};
  s.front_leg = {{24.5, 8}, {28.5, 6.5}, {31.5, 7.3}};
  s.back_leg = {{24.5, 9.5}, {28.5, 9.8}, {31.5, 9.8}};
  s.aim = {1, 0.1};
  s.lean = -2.6;
  return s;
}

// Sinking into the floor: the upright figure with its lower part gone below the surface.
Canvas sinking(int pose) {
  Skeleton s = standing();
  const int height = pose == POSE_SINK ? 32 : 22;
  // Arms up in alarm; the deeper, the higher.
  s.front_arm = {{17.5, 16}, {21.5, 11.5}, {23.5, pose == POSE_SINK ? 7.0 : 4.0}};
  s.back_arm = {{14.5, 16.5}, {10.5, 12}, {9, pose == POSE_SINK ? 7.5 : 4.5}};
  s.aim = {0.3, -1};
  Canvas full(WIDTH, STAND_HEIGHT);
  draw_figure(full, s);
  const int top = pose == POSE_SINK ? 1 : 0;
  Canvas c = full.crop(0, top, WIDTH, height);
  // The surface closing round him: a dark ring with a light lip.
  for (int x = 7; x <= 24; ++x) {
    c.set(x, height - 2, level::grey()[1]);
    c.set(x, height - 1, level::grey()[0]);
  }
  for (int x = 9; x <= 22; x += 3) c.set(x, height - 2, level::grey()[6]);
  // The outline goes round the figure only above the surface.
  datagen::finish_sprite(c, level::OUTLINE, pose_name(pose));
  for (int x = 0; x < WIDTH; ++x)
    if (c.at(x, height - 1) == level::OUTLINE && (x < 6 || x > 25)) c.set(x, height - 1, datagen::CLEAR);
  return c;
}

}  // namespace

Canvas draw_pose(int pose) {
  const std::string name = pose_name(pose);
  switch (pose) {
    case 1: case 2: case 3: case 4:
      return render(walking(pose), WIDTH, STAND_HEIGHT, name);
    case POSE_CROUCH:
      return render(crouch_take_off(), WIDTH, CROUCH_5_HEIGHT, name);
    case POSE_AIR:
      return render(in_the_air(), WIDTH, STAND_HEIGHT, name);
    case POSE_AIR_FIRE: {
      Skeleton s = in_the_air();
      aim_forward(s);
      return render(s, WIDTH, STAND_HEIGHT, name);
    }
    case POSE_FIRE_1: case POSE_FIRE_2: {
      Skeleton s = standing();
      aim_forward(s);
      if (pose == POSE_FIRE_2) {
        shift(s, -0.5, 0);
        s.front_arm.end.x -= 0.5;
        s.muzzle_flash = true;
      }
      return render(s, WIDTH, STAND_HEIGHT, name);
    }
    case POSE_STAND:
      return render(standing(), WIDTH, STAND_HEIGHT, name);
    case POSE_CROUCHED:
      return render(crouched(), WIDTH, CROUCH_11_HEIGHT, name);
    case POSE_CROUCHED_FIRE: {
      Skeleton s = crouched();
      aim_forward(s);
      s.back_arm.end = s.front_arm.root + Point{4, 2.5};
      return render(s, WIDTH, CROUCH_11_HEIGHT, name);
    }
    case POSE_HIT_1: case POSE_HIT_2:
      return render(hit(pose == POSE_HIT_1 ? 1 : 2), WIDTH, STAND_HEIGHT, name);
    case POSE_DEAD:
      return render(lying(), 40, 14, name);
    case POSE_TUMBLE:
      return render(tumbling(), WIDTH, 38, name, true);
    default:
      return sinking(pose);
  }
}

}  // namespace hero
