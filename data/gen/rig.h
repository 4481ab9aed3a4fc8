// Creature rigs. A creature's pose is a handful of named points in canvas pixels (head, hips,
// shoulders, elbows, hands, feet); a frame moves some of them and draws the shapes between.
// A rig's struct names its points once in `points()` (the ones that move with the whole
// figure), so shifting or turning the figure misses none of them. Limbs run root - joint - end
// (shoulder, elbow, hand; hip, knee, foot) in two shaded segments; the creature's far side is
// drawn first and in shadow.
#pragma once

#include <cmath>

#include "data/gen/canvas.h"
#include "data/gen/paint.h"

namespace datagen {

struct Limb {
  Point root, joint, end;
};

// Every point of `points` (a range of Point*) moved by (dx, dy).
template <class Points>
void shift_points(const Points& points, double dx, double dy) {
  for (Point* p : points) p->x += dx, p->y += dy;
}
template <class Rig>
void shift(Rig& rig, double dx, double dy) {
  shift_points(rig.points(), dx, dy);
}

// A turn by `degrees` (clockwise on the screen, y pointing down).
struct Turn {
  explicit Turn(double degrees) : c(std::cos(degrees * M_PI / 180)), s(std::sin(degrees * M_PI / 180)) {}
  Point about(Point p, Point centre) const {
    const double x = p.x - centre.x, y = p.y - centre.y;
    return {centre.x + x * c - y * s, centre.y + x * s + y * c};
  }
  Point direction(Point d) const { return {d.x * c - d.y * s, d.x * s + d.y * c}; }
  double c, s;
};

// The whole figure turned round `centre`.
template <class Rig>
void rotate(Rig& rig, Point centre, double degrees) {
  const Turn turn(degrees);
  for (Point* p : rig.points()) *p = turn.about(*p, centre);
}

// The side of the figure a limb is on: the back one is drawn first and darker.
enum class Side { BACK, FRONT };
constexpr double BACK_LIMB_BIAS = -0.2, FRONT_LIMB_BIAS = 0.05;
inline Shade limb_shade(Side side) { return bias(side == Side::BACK ? BACK_LIMB_BIAS : FRONT_LIMB_BIAS); }

// Radii of a limb at its root, joint and end.
struct LimbRadii {
  double root, joint, end;
};

// The two segments of `limb`, the upper one in `upper`, the lower one in `lower`.
inline void draw_limb(Canvas& c, const Limb& limb, LimbRadii r, const Ramp& upper, const Ramp& lower,
                      const Shade& upper_shade, const Shade& lower_shade) {
  shaded_limb(c, limb.root, limb.joint, r.root, r.joint, upper, upper_shade);
  shaded_limb(c, limb.joint, limb.end, r.joint, r.end, lower, lower_shade);
}
// Both segments in one ramp and shading (fur, ice).
inline void draw_limb(Canvas& c, const Limb& limb, LimbRadii r, const Ramp& ramp, const Shade& shade) {
  draw_limb(c, limb, r, ramp, ramp, shade, shade);
}

}  // namespace datagen
