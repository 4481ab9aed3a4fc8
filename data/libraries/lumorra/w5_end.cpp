// Lumorra's part of "endmsg.kvd": its end picture "w5-end.pcx", a page of the ship's log over
// the marsh world seen from orbit at dusk.
#include <cmath>
#include <optional>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using namespace level::base;

// The marsh world: a green and violet sphere lit from the left, a band of dusk on its limb.
uint8_t marsh(double u, double v, double z, int x, int y) {
  const double lit = std::max(0.0, -0.65 * u - 0.35 * v + 0.65 * z);
  const double land = std::sin(u * 9 + std::sin(v * 7) * 2) * std::cos(v * 6 - u * 3);
  const auto& ramp = land > 0.2 ? foliage() : water();
  return datagen::ramp_pick(ramp, 0.05 + lit * 0.9, x, y);
}

std::optional<uint8_t> dusk_band(double u, double, double d2, int x, int y) {
  if (d2 < 1.1 && u < 0.2) return datagen::ramp_pick(dusk(), 0.75 - (d2 - 1) * 6, x, y);
  return std::nullopt;
}

Canvas w5_end_page() {
  const char* lines[] = {"The drachnid is dead", "and its thread cut.", "Two more pods are",
                         "back aboard: eight", "now, of twelve.", "", "Course laid in for",
                         "the next world."};
  return endmsg::end_page("SHIP LOG - WORLD 5", lines,
                          {dusk(), 0.02, 0.25, 200, endmsg::Stars::WHITE_BY_CHANCE, 0xE5D},
                          {256, 124, 56, marsh, dusk_band});
}

std::vector<datagen::NamedPicture> w5_end() {
  // Lumorra has no palette folder of its own: it borrows the level family's general palette,
  // the border's (level::base_palette).
  return {datagen::picture("w5-end.pcx", w5_end_page(), level::base_palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(5), w5_end);

}  // namespace
