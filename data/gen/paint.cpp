/*
 * Shapes are described by two functions, one telling whether a point is inside and one giving the
 * surface normal there. paint_shape scans a bounding box with them, turns each normal into a light
 * level and lets ramp_pick choose a palette index from the ramp, which runs from unlit at the
 * front to brightest at the back. Gradients and glows skip the lighting and give ramp_pick a level
 * directly. The outline and the bevel frame work on plain colours without a ramp.
 */
#include "data/gen/paint.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

// Each value from 0 to 15 occurs once, with neighbours far apart, so partial levels spread out
// evenly instead of clumping.
constexpr int BAYER4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Light from the upper left, in front of the picture.
constexpr double LIGHT_X = -0.50, LIGHT_Y = -0.62, LIGHT_Z = 0.60;

// The normal may have any length except zero. The level can leave 0..1 through ambient, light and
// bias; ramp_pick clamps it.
double lit(const Normal& n, const Shade& s, bool& specular) {
  const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  const double nx = n.x / len, ny = n.y / len, nz = n.z / len;
  const double ll = std::sqrt(LIGHT_X * LIGHT_X + LIGHT_Y * LIGHT_Y + LIGHT_Z * LIGHT_Z);
  const double d = (nx * LIGHT_X + ny * LIGHT_Y + nz * LIGHT_Z) / ll;
  // d is the cosine of the angle to the light, so the highlight covers normals within about 13
  // degrees of it.
  specular = s.highlight && d > 0.975;
  return s.ambient + s.light * std::max(0.0, d) + s.bias;
}

}  // namespace

// Thresholds run from 0.03125 to 0.96875, so a fraction of 0 never rounds up. The mask repeats the
// pattern every 4 pixels, for negative coordinates as well.
double dither_threshold(int x, int y) { return (BAYER4[y & 3][x & 3] + 0.5) / 16.0; }

// The ramp must hold at least one colour. With 5 colours and level 0.6, f is 2.4: dithering picks
// index 3 on the 6 of 16 pixels whose threshold is below 0.4 and index 2 on the rest, while
// without dithering all take index 2.
uint8_t ramp_pick(const Ramp& ramp, double level, int x, int y, bool dither) {
  const int n = static_cast<int>(ramp.size());
  if (n == 1) return ramp[0];
  const double f = std::clamp(level, 0.0, 1.0) * (n - 1);
  int i = static_cast<int>(std::floor(f));
  if (dither) {
    if (f - i > dither_threshold(x, y)) ++i;
  } else if (f - i >= 0.5) {
    ++i;
  }
  return ramp[std::clamp(i, 0, n - 1)];
}

void paint_shape(Canvas& c, int x0, int y0, int x1, int y1, const InsideFn& inside,
                 const NormalFn& normal, const Ramp& ramp, const Shade& shade) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (!c.inside(x, y) || !inside(px, py)) continue;
      // The rim is found from the shape, not the canvas, so a shape cut off by the canvas edge
      // gets no rim along the cut.
      if (shade.rim && (!inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) ||
                        !inside(px, py + 1))) {
        c.set(x, y, ramp.front());
        continue;
      }
      bool specular = false;
      const double level = lit(normal(px, py), shade, specular);
      c.set(x, y, specular ? ramp.back() : ramp_pick(ramp, level, x, y, shade.dither));
    }
}

void shaded_ellipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp,
                    const Shade& shade) {
  if (rx <= 0 || ry <= 0) return;
  auto inside = [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
  auto normal = [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    // The normal of a sphere stretched to the ellipse. max() keeps rounding at the border from
    // giving sqrt a negative number.
    return Normal{u, v, std::sqrt(std::max(0.0, 1.0 - u * u - v * v)) + 0.05};
  };
  // The casts cut towards zero, so the extra pixel on each side is needed: a left edge at -2.5
  // becomes -2, then -3.
  paint_shape(c, static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1,
              static_cast<int>(cx + rx) + 1, static_cast<int>(cy + ry) + 1, inside, normal, ramp,
              shade);
}

void shaded_limb(Canvas& c, Point a, Point b, double ra, double rb, const Ramp& ramp,
                 const Shade& shade) {
  // The lower bound on len2 avoids a division by zero when both ends coincide; t is then 0 and the
  // limb is a disc of radius ra.
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = std::max(1e-9, dx * dx + dy * dy);
  auto nearest = [=](double x, double y, double& r, double& ox, double& oy) {
    // t is the position along the axis nearest to the point. Clamping it rounds off the ends, and
    // the radius follows it: 4 and 2 give 3 at the middle.
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0);
    r = ra + (rb - ra) * t;
    ox = x - (a.x + t * dx);
    oy = y - (a.y + t * dy);
  };
  auto inside = [=](double x, double y) {
    double r, ox, oy;
    nearest(x, y, r, ox, oy);
    return ox * ox + oy * oy <= r * r;
  };
  auto normal = [=](double x, double y) {
    double r, ox, oy;
    nearest(x, y, r, ox, oy);
    const double u = ox / r, v = oy / r;
    return Normal{u, v, std::sqrt(std::max(0.0, 1.0 - u * u - v * v)) + 0.05};
  };
  const double r = std::max(ra, rb);
  paint_shape(c, static_cast<int>(std::min(a.x, b.x) - r) - 1,
              static_cast<int>(std::min(a.y, b.y) - r) - 1,
              static_cast<int>(std::max(a.x, b.x) + r) + 1,
              static_cast<int>(std::max(a.y, b.y) + r) + 1, inside, normal, ramp, shade);
}

void shaded_polygon(Canvas& c, const std::vector<Point>& points, const Ramp& ramp, double bevel,
                    const Shade& shade) {
  if (points.size() < 3) return;
  auto inside = [&](double x, double y) { return point_in_polygon(points, x, y); };
  // The nearest edge decides the slope. The vector from that edge to the pixel points inwards, so
  // it is negated to make the bevel lean outwards.
  auto normal = [&](double x, double y) {
    double best = 1e9, nx = 0, ny = 0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point p = points[j], q = points[i];
      const double ex = q.x - p.x, ey = q.y - p.y, l2 = std::max(1e-9, ex * ex + ey * ey);
      const double t = std::clamp(((x - p.x) * ex + (y - p.y) * ey) / l2, 0.0, 1.0);
      const double ox = x - (p.x + t * ex), oy = y - (p.y + t * ey);
      const double d = std::sqrt(ox * ox + oy * oy);
      if (d < best) best = d, nx = -ox, ny = -oy;
    }
    // Past the bevel width the face is flat. A pixel on the edge itself has no direction to
    // normalise, so it counts as flat too. With this light the cosine is about 0.60 on the flat
    // face, 0.78 at a left edge and 0.03 at a right edge.
    if (best >= bevel || best < 1e-9) return Normal{0, 0, 1};
    const double l = std::sqrt(nx * nx + ny * ny);
    return Normal{nx / l, ny / l, 0.9};
  };
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  paint_shape(c, static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 1,
              static_cast<int>(y1) + 1, inside, normal, ramp, shade);
}

void gradient_rect(Canvas& c, int x, int y, int w, int h, const Ramp& ramp, double from,
                   double to, bool vertical) {
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      // t reaches exactly 1 on the last row or column; a single one stays at `from`, avoiding a
      // division by zero.
      const double t = vertical ? (h > 1 ? yy / double(h - 1) : 0) : (w > 1 ? xx / double(w - 1) : 0);
      c.set(x + xx, y + yy, ramp_pick(ramp, from + (to - from) * t, x + xx, y + yy));
    }
}

void radial_glow(Canvas& c, double cx, double cy, double r, const Ramp& ramp, double inner,
                 double outer, bool dither) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      // d is 0 at the centre and 1 at the radius, so inner 1 and outer 0 give level 0.5 halfway
      // out.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d > 1.0 || !c.inside(x, y)) continue;
      c.set(x, y, ramp_pick(ramp, inner + (outer - inner) * d, x, y, dither));
    }
}

void outline(Canvas& c, uint8_t colour, bool diagonal) {
  // Neighbours are read from a copy; otherwise pixels just outlined would count as solid and the
  // outline would spread along the row.
  const Canvas src = c;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      if (src.at(x, y) != CLEAR) continue;
      bool touch = src.at(x - 1, y) != CLEAR || src.at(x + 1, y) != CLEAR ||
                   src.at(x, y - 1) != CLEAR || src.at(x, y + 1) != CLEAR;
      if (diagonal)
        touch = touch || src.at(x - 1, y - 1) != CLEAR || src.at(x + 1, y - 1) != CLEAR ||
                src.at(x - 1, y + 1) != CLEAR || src.at(x + 1, y + 1) != CLEAR;
      // Pixels beyond the canvas count as clear; at() returns CLEAR for them.
      if (touch) c.set(x, y, colour);
    }
}

void bevel_frame(Canvas& c, int x, int y, int w, int h, uint8_t light, uint8_t dark,
                 int thickness) {
  for (int t = 0; t < thickness; ++t) {
    c.fill_rect(x + t, y + t, w - 2 * t, 1, light);
    c.fill_rect(x + t, y + t, 1, h - 2 * t, light);
    // The dark sides are drawn last and so take the top right and bottom left corners. Each ring
    // is inset by t, which shortens its sides by 2 * t.
    c.fill_rect(x + t, y + h - 1 - t, w - 2 * t, 1, dark);
    c.fill_rect(x + w - 1 - t, y + t, 1, h - 2 * t, dark);
  }
}

}  // namespace datagen
