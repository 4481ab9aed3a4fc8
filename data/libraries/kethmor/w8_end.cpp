// Kethmor's part of "endmsg.kvd": its end picture "w8-end.pcx", a page of the ship's log over
// the desert world seen from orbit.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using namespace level::base;

// The desert world: sand lit from the upper left, cut by rust-red canyons.
uint8_t desert(double u, double v, double z, int x, int y) {
  const double lit = std::max(0.0, -0.6 * u - 0.4 * v + 0.65 * z);
  const double canyons = std::fabs(std::sin(u * 11 + std::cos(v * 5) * 2.5));
  const auto& ramp = canyons < 0.15 ? rust() : sand();
  return datagen::ramp_pick(ramp, 0.04 + lit * 0.9, x, y);
}

Canvas w8_end_page() {
  const char* lines[] = {"The snake has gone", "down into the pit.", "Two pods recovered,",
                         "the missile rack is", "loaded and the suit", "charged to full.", "",
                         "Course laid in for", "the last world."};
  return endmsg::end_page("SHIP LOG - WORLD 8", lines,
                          {dusk(), 0.0, 0.18, 200, endmsg::Stars::WHITE_BY_CHANCE, 0xE8D},
                          {256, 124, 56, desert, {}});
}

std::vector<datagen::NamedPicture> w8_end() {
  // Kethmor has no palette of its own: its end picture too borrows the level family's base
  // palette (data/palettes/level/).
  return {datagen::picture("w8-end.pcx", w8_end_page(), level::base_palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(8), w8_end);

}  // namespace
