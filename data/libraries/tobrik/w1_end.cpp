// World 2's part of "endmsg.kvd": "w1-end.pcx" (the name the program asks for), the page of the
// ship's log shown when the hero leaves the salt caves with the salt gun: the rose salt world
// seen from orbit beside the log.
#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/tobrik/palette.h"

namespace {

using datagen::Canvas;

void starfield(Canvas& c) {
  datagen::gradient_rect(c, 0, 0, c.width(), c.height(), tobrik::space(), 0.05, 0.4);
  datagen::Rng rng(0xE1D);
  for (int i = 0; i < 200; ++i) {
    const int b = rng.range(0, 9);
    c.set(rng.range(0, c.width() - 1), rng.range(0, c.height() - 1), b > 8 ? level::TEXT : level::grey()[3 + b / 2]);
  }
}

// The salt world: a rose sphere with white salt flats and a thin haze on its lit limb.
void planet(Canvas& c, double cx, double cy, double r) {
  const datagen::PeriodicFbm flat_noise(80, 80, 8, 8, 3, 0xE1E);
  for (int y = static_cast<int>(cy - r) - 3; y <= static_cast<int>(cy + r) + 3; ++y)
    for (int x = static_cast<int>(cx - r) - 3; x <= static_cast<int>(cx + r) + 3; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) {
        if (d2 < 1.08 && u + v < 0.2) c.set(x, y, datagen::ramp_pick(tobrik::salt(), 0.75 - (d2 - 1) * 6, x, y));
        continue;
      }
      const double z = std::sqrt(1 - d2);
      const double lit = std::max(0.0, -0.55 * u - 0.5 * v + 0.65 * z);
      const double flats = flat_noise.value((u + 1) * 40, (v + 1) * 40) > 0.62 ? 0.25 : 0.0;
      c.set(x, y, datagen::ramp_pick(tobrik::salt(), 0.04 + lit * 0.85 + flats * lit, x, y));
    }
}

Canvas w1_end_page() {
  Canvas c(320, 200);
  starfield(c);
  planet(c, 262, 110, 50);
  const char* lines[] = {"The cache in the salt", "caves was where the", "crew left it. The",
                         "salt gun is yours,", "with twenty rounds.", "", "Salt cracks what", "ice holds. Course",
                         "set for the ice world."};
  endmsg::draw_log_page(c, "SHIP LOG - WORLD 2", lines);
  return c;
}

std::vector<datagen::NamedPicture> w1_end() {
  return {datagen::picture("w1-end.pcx", w1_end_page(), tobrik::palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(2), w1_end);

}  // namespace
