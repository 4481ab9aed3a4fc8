// World 3's part of "endmsg.kvd": its end picture "w3-end.pcx", a page of the ship's log over
// the ice world seen from orbit.
#include <cmath>
#include <optional>
#include <string>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/quesdale/palette.h"

namespace {

using datagen::Canvas;

// The ice world from orbit: a lit sphere with bands of cloud and an aurora on its limb.
uint8_t ice_world(double u, double v, double z, int x, int y) {
  const double lit = std::max(0.0, -0.6 * u - 0.45 * v + 0.65 * z);
  const double bands = 0.12 * std::sin(v * 14 + std::sin(u * 5) * 1.5);
  return datagen::ramp_pick(quesdale::ice(), 0.05 + lit * 0.95 + bands, x, y);
}

std::optional<uint8_t> aurora(double u, double v, double d2, int x, int y) {
  if (d2 < 1.12 && u - v < 0.4)
    return datagen::ramp_pick(quesdale::aurora(), 0.7 - (d2 - 1) * 5, x, y);
  return std::nullopt;
}

Canvas w3_end_page() {
  const char* lines[] = {"The ice guardian has", "fallen. Two pods are", "back aboard, and the",
                         "Tarso reflex jets", "are fitted to your", "suit.", "", "Course laid in for",
                         "the next world."};
  return endmsg::end_page("SHIP LOG - WORLD 3", lines,
                          {quesdale::night(), 0.05, 0.35, 220, endmsg::Stars::BY_BRIGHTNESS, 0xE3D},
                          {258, 128, 54, ice_world, aurora});
}

std::vector<datagen::NamedPicture> w3_end() {
  return {datagen::picture("w3-end.pcx", w3_end_page(), quesdale::palette())};
}

KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(3), w3_end);

}  // namespace
