// "endmsg.kvd": the pictures shown whole, each with its own palette, while the ship computer
// speaks (index 15 stays light in each). Every world adds its end picture as a part of the
// library from its own folder:
//
//   KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(3), end_of_world_3);
//
// The page of the ship's log they share is drawn here, and the frame around it: the world
// seen from orbit under a starry sky.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "data/gen/canvas.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"

namespace endmsg {

// How a world strews its stars (each its own order of draws from the seed, so each world's sky
// stays as it is): WHITE_BY_CHANCE draws a star's place and a one-in-ten chance of white, else
// a grey 3..7; BY_BRIGHTNESS draws a brightness 0..9 first (9 white, else grey 3 + b / 2), then
// the place.
enum class Stars { WHITE_BY_CHANCE, BY_BRIGHTNESS };

// The sky over the whole screen: `ramp` from level `top` down to level `bottom`, and `stars`
// stars strewn from `seed`.
struct Sky {
  const datagen::Ramp& ramp;
  double top, bottom;
  int stars;
  Stars kind;
  uint64_t seed;
};

// The world from orbit: a sphere of `radius` pixels centred at (x, y). surface gives the colour
// of a pixel (px, py) of the disc from its place on it, u and v across it (-1..1, to the right
// and down) and z toward the viewer; limb, when given, the colour of a pixel just outside it
// (d2 = u * u + v * v > 1), a haze or an aurora (none where it gives none).
struct Planet {
  double x, y, radius;
  std::function<uint8_t(double u, double v, double z, int px, int py)> surface;
  std::function<std::optional<uint8_t>(double u, double v, double d2, int px, int py)> limb;
};

// A world's end picture, 320 x 200: the sky, the planet, then the log page with `heading` and
// `lines` (draw_log_page).
datagen::Canvas end_page(std::string_view heading, std::span<const char* const> lines,
                         const Sky& sky, const Planet& planet);

// The log on a dark panel at (10, 24), 186 x 150, with `heading` in gold over a gold rule and
// `lines` under it, 12 rows apart; "- press a key -" centred at the bottom of the screen.
// Uses the level family's common colours only.
void draw_log_page(datagen::Canvas& c, std::string_view heading, std::span<const char* const> lines);

}  // namespace endmsg
