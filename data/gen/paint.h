// Painting with ramps: a ramp is a run of palette indices from dark to light, and a level
// 0..1 picks an entry of it through a 4 x 4 ordered dither. On that rest the shaded shapes of
// the sprite style (ellipsoids, limbs, bevelled polygons, lit from the upper left and front,
// with a darker rim where one part meets the next), gradients, radial glows and the silhouette
// outline.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/gen/canvas.h"

namespace datagen {

using Ramp = std::vector<uint8_t>;

// Ordered-dither threshold of pixel (x, y), in (0, 1).
double dither_threshold(int x, int y);
// The ramp entry for `level` at pixel (x, y); dithered between neighbours unless `dither` is off.
uint8_t ramp_pick(const Ramp& ramp, double level, int x, int y, bool dither = true);

struct Shade {
  double ambient = 0.18;   // level of a surface turned away from the light
  double light = 0.80;     // added by a surface facing the light
  double bias = 0;         // shifts the whole shape darker (< 0) or lighter (> 0)
  bool rim = true;         // edge pixels take the ramp's darkest entry
  bool dither = true;
  bool highlight = true;   // the ramp's lightest entry where the surface mirrors the light
};

// The default shading moved darker (< 0) or lighter (> 0).
inline Shade bias(double b) {
  Shade s;
  s.bias = b;
  return s;
}

// Surface normal (x right, y down, z toward the viewer), not necessarily unit length.
struct Normal {
  double x = 0, y = 0, z = 1;
};

// The general shape painter: every pixel of the box x0..x1, y0..y1 whose centre is inside.
using InsideFn = std::function<bool(double x, double y)>;
using NormalFn = std::function<Normal(double x, double y)>;
void paint_shape(Canvas& c, int x0, int y0, int x1, int y1, const InsideFn& inside,
                 const NormalFn& normal, const Ramp& ramp, const Shade& shade = {});

void shaded_ellipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp,
                    const Shade& shade = {});
// A limb: a rounded cone from a (radius ra) to b (radius rb), shaded as a cylinder.
void shaded_limb(Canvas& c, Point a, Point b, double ra, double rb, const Ramp& ramp,
                 const Shade& shade = {});
// A flat plate facing the viewer with edges bevelled `bevel` pixels wide.
void shaded_polygon(Canvas& c, const std::vector<Point>& points, const Ramp& ramp,
                    double bevel = 2.0, const Shade& shade = {});

// A linear gradient over the rectangle from level `from` to level `to`, top to bottom
// (vertical) or left to right.
void gradient_rect(Canvas& c, int x, int y, int w, int h, const Ramp& ramp, double from,
                   double to, bool vertical = true);
// A radial glow: `inner` at the centre falling to `outer` at radius r; pixels beyond r stay.
void radial_glow(Canvas& c, double cx, double cy, double r, const Ramp& ramp, double inner,
                 double outer, bool dither = true);

// Every CLEAR pixel next to a drawn one becomes `colour` (with the diagonals when `diagonal`).
void outline(Canvas& c, uint8_t colour, bool diagonal = false);

// A raised (or sunk) bevelled frame: light top and left edges, dark bottom and right ones.
void bevel_frame(Canvas& c, int x, int y, int w, int h, uint8_t light, uint8_t dark,
                 int thickness = 1);

}  // namespace datagen
