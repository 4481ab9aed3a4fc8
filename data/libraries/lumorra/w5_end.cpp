// Lumorra's part of "endmsg.kvd": its end picture "w5-end.pcx", a page of the ship's log over
// the marsh world seen from orbit at dusk.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using namespace level::base;

// The marsh world: a green and violet sphere lit from the left, a band of dusk on its limb.
void planet(Canvas& c, double cx, double cy, double r) {
  for (int y = static_cast<int>(cy - r) - 3; y <= static_cast<int>(cy + r) + 3; ++y)
    for (int x = static_cast<int>(cx - r) - 3; x <= static_cast<int>(cx + r) + 3; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) {
        if (d2 < 1.1 && u < 0.2) c.set(x, y, datagen::ramp_pick(dusk(), 0.75 - (d2 - 1) * 6, x, y));
        continue;
      }
      const double z = std::sqrt(1 - d2);
      const double lit = std::max(0.0, -0.65 * u - 0.35 * v + 0.65 * z);
      const double land = std::sin(u * 9 + std::sin(v * 7) * 2) * std::cos(v * 6 - u * 3);
      const auto& ramp = land > 0.2 ? foliage() : water();
      c.set(x, y, datagen::ramp_pick(ramp, 0.05 + lit * 0.9, x, y));
    }
}

Canvas w5_end_page() {
  Canvas c(320, 200);
  datagen::gradient_rect(c, 0, 0, 320, 200, dusk(), 0.02, 0.25);
  datagen::Rng rng(0xE5D);
  for (int i = 0; i < 200; ++i)
    c.set(rng.range(0, 319), rng.range(0, 199), rng.chance(0.1) ? level::TEXT : level::grey()[rng.range(3, 7)]);
  planet(c, 256, 124, 56);
  const char* lines[] = {"The drachnid is dead", "and its thread cut.", "Two more pods are",
                         "back aboard: eight", "now, of twelve.", "", "Course laid in for",
                         "the next world."};
  endmsg::draw_log_page(c, "SHIP LOG - WORLD 5", lines);
  return c;
}

std::vector<datagen::NamedPicture> w5_end() {
  // Lumorra has no palette folder of its own: it borrows the level family's general palette,
  // the border's (level::base_palette).
  return {datagen::picture("w5-end.pcx", w5_end_page(), level::base_palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(5), w5_end);

}  // namespace
