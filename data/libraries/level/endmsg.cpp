/*
 * Paints a log page back to front: the sky fills the canvas, the planet goes over it, and the log
 * panel covers whatever lies beneath. end_page runs these steps in that order, while draw_log_page
 * can also be called alone on a canvas already painted. Stars come from a generator seeded afresh
 * from the sky's own seed.
 */
#include "data/libraries/level/endmsg.h"

#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/rng.h"
#include "data/gen/text.h"
#include "data/palettes/level/level.h"

namespace endmsg {

namespace {

void draw_sky(datagen::Canvas& c, const Sky& sky) {
  datagen::gradient_rect(c, 0, 0, c.width(), c.height(), sky.ramp, sky.top, sky.bottom);
  datagen::Rng rng(sky.seed);
  for (int i = 0; i < sky.stars; ++i) {
    if (sky.kind == Stars::WHITE_BY_CHANCE) {
      c.set(rng.range(0, c.width() - 1), rng.range(0, c.height() - 1),
            rng.chance(0.1) ? level::TEXT : level::grey()[rng.range(3, 7)]);
    } else {
      // Whole-number halving pairs the greys: b = 6 or 7 gives grey 6, b = 8 gives 7.
      const int b = rng.range(0, 9);
      c.set(rng.range(0, c.width() - 1), rng.range(0, c.height() - 1),
            b > 8 ? level::TEXT : level::grey()[3 + b / 2]);
    }
  }
}

// Every pixel of the planet's box, 3 pixels wider than the disc on each side for the limb.
void draw_planet(datagen::Canvas& c, const Planet& p) {
  const double cx = p.x, cy = p.y, r = p.radius;
  for (int y = static_cast<int>(cy - r) - 3; y <= static_cast<int>(cy + r) + 3; ++y)
    for (int x = static_cast<int>(cx - r) - 3; x <= static_cast<int>(cx + r) + 3; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) {
        // limb may be empty, and calling an empty std::function throws.
        if (p.limb)
          if (const std::optional<uint8_t> colour = p.limb(u, v, d2, x, y)) c.set(x, y, *colour);
        continue;
      }
      // Here d2 is at most 1, so the root is real: z is 0 at the rim and nears 1 at the centre.
      c.set(x, y, p.surface(u, v, std::sqrt(1 - d2), x, y));
    }
}

}  // namespace

datagen::Canvas end_page(std::string_view heading, std::span<const char* const> lines,
                         const Sky& sky, const Planet& planet) {
  datagen::Canvas c(320, 200);
  draw_sky(c, sky);
  draw_planet(c, planet);
  draw_log_page(c, heading, lines);
  return c;
}

void draw_log_page(datagen::Canvas& c, std::string_view heading, std::span<const char* const> lines) {
  c.fill_rect(10, 24, 186, 150, level::OUTLINE);
  datagen::bevel_frame(c, 10, 24, 186, 150, level::steel()[8], level::steel()[2]);
  datagen::draw_text(c, 18, 32, heading, level::gold()[6]);
  c.fill_rect(18, 42, 144, 1, level::gold()[4]);
  // Ten lines start at rows 52 to 160; an eleventh would start at 172, against the panel's last
  // row, 173.
  int y = 52;
  for (const char* line : lines) {
    datagen::draw_text(c, 18, y, line, level::TEXT);
    y += 12;
  }
  datagen::draw_text_centred(c, 160, 186, "- press a key -", level::grey()[8]);
}

}  // namespace endmsg
