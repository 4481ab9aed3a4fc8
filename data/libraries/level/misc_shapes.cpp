/*
 * Paints the shapes that icons and sprites share straight onto the caller's canvas, back to front,
 * so later parts cover earlier ones. The pod and the shard scale with the size passed in, while
 * the missile keeps its thickness and only its body grows with the length. Outlining is left to
 * the caller.
 */
#include "data/libraries/level/misc_shapes.h"

#include "data/gen/paint.h"
#include "data/palettes/level/level.h"

namespace misc {

using datagen::Point;

void draw_pod_capsule(datagen::Canvas& c, double cx, double cy, double height) {
  // The width follows the height: 23 gives w = 9.66, so the fins reach 0.95 * w, about 9.2 pixels,
  // either side of cx and fit the 24-wide exit pod.
  const double w = height * 0.42, top = cy - height / 2, bottom = cy + height / 2;
  // Fins first, the hull over them.
  datagen::shaded_polygon(c, {{cx - w * 0.5, bottom - w * 0.9}, {cx - w * 0.95, bottom}, {cx - w * 0.2, bottom - w * 0.3}},
                          level::steel(), 1.0);
  datagen::shaded_polygon(c, {{cx + w * 0.5, bottom - w * 0.9}, {cx + w * 0.95, bottom}, {cx + w * 0.2, bottom - w * 0.3}},
                          level::steel(), 1.0);
  datagen::shaded_limb(c, {cx, top + w / 2}, {cx, bottom - w / 2}, w / 2, w / 2 * 0.9, level::gold());
  datagen::shaded_limb(c, {cx - w / 2 + 0.5, cy + height * 0.12}, {cx + w / 2 - 0.5, cy + height * 0.12}, 0.9, 0.9,
                       level::steel());
  datagen::shaded_ellipse(c, cx, cy - height * 0.14, w * 0.30, w * 0.34, level::visor());
}

void draw_missile(datagen::Canvas& c, int x, int y, int length) {
  const double mid = y + 3.0;
  // Tail fins, the body, the red nose and a spark of exhaust.
  datagen::shaded_polygon(c, {{x + 1.0, mid - 3.2}, {x + 5.0, mid - 0.5}, {x + 1.0, mid}}, level::steel(), 1.0);
  datagen::shaded_polygon(c, {{x + 1.0, mid + 3.2}, {x + 5.0, mid + 0.5}, {x + 1.0, mid}}, level::steel(), 1.0);
  datagen::shaded_limb(c, {x + 2.0, mid}, {x + length - 4.0, mid}, 1.9, 1.9, level::steel());
  // Centred 3.5 short of the end with a half-width of 2.6, the nose stops at x + length - 0.9,
  // within the given length.
  datagen::shaded_ellipse(c, x + length - 3.5, mid, 2.6, 1.9, level::suit());
  c.set(x, static_cast<int>(mid), level::fire()[12]);
}

void draw_shard(datagen::Canvas& c, double cx, double cy, double r) {
  // For the icon, r = 5 at 5.5 rows down spans rows 0.5 to 10.5 of its 11.
  const std::vector<Point> crystal{{cx, cy - r}, {cx + r * 0.55, cy - r * 0.35}, {cx + r * 0.45, cy + r * 0.45},
                                   {cx, cy + r}, {cx - r * 0.45, cy + r * 0.45}, {cx - r * 0.55, cy - r * 0.35}};
  datagen::shaded_polygon(c, crystal, level::violet(), r * 0.35);
  c.line(static_cast<int>(cx - r * 0.2), static_cast<int>(cy - r * 0.4), static_cast<int>(cx), static_cast<int>(cy + r * 0.4),
         level::violet()[7]);
}

}  // namespace misc
