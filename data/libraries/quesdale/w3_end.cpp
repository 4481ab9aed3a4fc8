// World 3's part of "endmsg.kvd": its end picture "w3-end.pcx", a page of the ship's log over
// the ice world seen from orbit.
#include <cmath>
#include <string>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/quesdale/palette.h"

namespace {

using datagen::Canvas;

void starfield(Canvas& c, uint64_t seed) {
  datagen::gradient_rect(c, 0, 0, c.width(), c.height(), quesdale::night(), 0.05, 0.35);
  datagen::Rng rng(seed);
  for (int i = 0; i < 220; ++i) {
    const int b = rng.range(0, 9);
    c.set(rng.range(0, c.width() - 1), rng.range(0, c.height() - 1), b > 8 ? level::TEXT : level::grey()[3 + b / 2]);
  }
}

// The ice world from orbit: a lit sphere with bands of cloud and an aurora on its limb.
void planet(Canvas& c, double cx, double cy, double r) {
  for (int y = static_cast<int>(cy - r) - 3; y <= static_cast<int>(cy + r) + 3; ++y)
    for (int x = static_cast<int>(cx - r) - 3; x <= static_cast<int>(cx + r) + 3; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) {
        if (d2 < 1.12 && u - v < 0.4) c.set(x, y, datagen::ramp_pick(quesdale::aurora(), 0.7 - (d2 - 1) * 5, x, y));
        continue;
      }
      const double z = std::sqrt(1 - d2);
      const double lit = std::max(0.0, -0.6 * u - 0.45 * v + 0.65 * z);
      const double bands = 0.12 * std::sin(v * 14 + std::sin(u * 5) * 1.5);
      c.set(x, y, datagen::ramp_pick(quesdale::ice(), 0.05 + lit * 0.95 + bands, x, y));
    }
}

Canvas w3_end_page() {
  Canvas c(320, 200);
  starfield(c, 0xE3D);
  planet(c, 258, 128, 54);
  const char* lines[] = {"The ice guardian has", "fallen. Two pods are", "back aboard, and the",
                         "Tarso reflex jets", "are fitted to your", "suit.", "", "Course laid in for",
                         "the next world."};
  endmsg::draw_log_page(c, "SHIP LOG - WORLD 3", lines);
  return c;
}

std::vector<datagen::NamedPicture> w3_end() {
  return {datagen::picture("w3-end.pcx", w3_end_page(), quesdale::palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(3), w3_end);

}  // namespace
