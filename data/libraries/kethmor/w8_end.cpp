// Kethmor's part of "endmsg.kvd": its end picture "w8-end.pcx", a page of the ship's log over
// the desert world seen from orbit.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using namespace level::base;

void planet(Canvas& c, double cx, double cy, double r) {
  for (int y = static_cast<int>(cy - r) - 3; y <= static_cast<int>(cy + r) + 3; ++y)
    for (int x = static_cast<int>(cx - r) - 3; x <= static_cast<int>(cx + r) + 3; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) continue;
      const double z = std::sqrt(1 - d2);
      const double lit = std::max(0.0, -0.6 * u - 0.4 * v + 0.65 * z);
      const double canyons = std::fabs(std::sin(u * 11 + std::cos(v * 5) * 2.5));
      const auto& ramp = canyons < 0.15 ? rust() : sand();
      c.set(x, y, datagen::ramp_pick(ramp, 0.04 + lit * 0.9, x, y));
    }
}

Canvas w8_end_page() {
  Canvas c(320, 200);
  datagen::gradient_rect(c, 0, 0, 320, 200, dusk(), 0.0, 0.18);
  datagen::Rng rng(0xE8D);
  for (int i = 0; i < 200; ++i)
    c.set(rng.range(0, 319), rng.range(0, 199), rng.chance(0.1) ? level::TEXT : level::grey()[rng.range(3, 7)]);
  planet(c, 256, 124, 56);
  const char* lines[] = {"The snake has gone", "down into the pit.", "Two pods recovered,",
                         "the missile rack is", "loaded and the suit", "charged to full.", "",
                         "Course laid in for", "the last world."};
  endmsg::draw_log_page(c, "SHIP LOG - WORLD 8", lines);
  return c;
}

std::vector<datagen::NamedPicture> w8_end() {
  // Kethmor has no palette of its own: its end picture too borrows the level family's base
  // palette (data/palettes/level/).
  return {datagen::picture("w8-end.pcx", w8_end_page(), level::base_palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(8), w8_end);

}  // namespace
