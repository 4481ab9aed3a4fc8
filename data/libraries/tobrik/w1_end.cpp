// World 2's part of "endmsg.kvd": "w1-end.pcx" (the name the program asks for), the page of the
// ship's log shown when the hero leaves the salt caves with the salt gun: the rose salt world
// seen from orbit beside the log.
#include <cmath>
#include <optional>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/tobrik/palette.h"

namespace {

using datagen::Canvas;

Canvas w1_end_page() {
  // The salt world: a rose sphere with white salt flats and a thin haze on its lit limb.
  const datagen::PeriodicFbm flat_noise(80, 80, 8, 8, 3, 0xE1E);
  auto salt = [&flat_noise](double u, double v, double z, int x, int y) {
    const double lit = std::max(0.0, -0.55 * u - 0.5 * v + 0.65 * z);
    const double flats = flat_noise.value((u + 1) * 40, (v + 1) * 40) > 0.62 ? 0.25 : 0.0;
    return datagen::ramp_pick(tobrik::salt(), 0.04 + lit * 0.85 + flats * lit, x, y);
  };
  auto haze = [](double u, double v, double d2, int x, int y) -> std::optional<uint8_t> {
    if (d2 < 1.08 && u + v < 0.2)
      return datagen::ramp_pick(tobrik::salt(), 0.75 - (d2 - 1) * 6, x, y);
    return std::nullopt;
  };
  const char* lines[] = {"The cache in the salt", "caves was where the", "crew left it. The",
                         "salt gun is yours,", "with twenty rounds.", "", "Salt cracks what", "ice holds. Course",
                         "set for the ice world."};
  return endmsg::end_page("SHIP LOG - WORLD 2", lines,
                          {tobrik::space(), 0.05, 0.4, 200, endmsg::Stars::BY_BRIGHTNESS, 0xE1D},
                          {262, 110, 50, salt, haze});
}

std::vector<datagen::NamedPicture> w1_end() {
  return {datagen::picture("w1-end.pcx", w1_end_page(), tobrik::palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(2), w1_end);

}  // namespace
