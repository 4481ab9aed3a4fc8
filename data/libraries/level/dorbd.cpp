// "dorbd.kvd": the beam, "dor1bd.pcx" .. "dor9bd.pcx". Image 1 is the whole hero exactly as
// the standing pose (he stands so when the beam-in ends); each later image keeps fewer of his
// pixels, turns more of them to beam light and adds the shimmer of the column; image 9 is
// the faintest trace.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/hero.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::CLEAR;

constexpr int BEAM_FRAMES = 9;

Canvas beam_frame(const Canvas& hero, int n) {
  if (n == 1) return hero;
  const double fade = (n - 1) / double(BEAM_FRAMES - 1);  // 1/8 .. 1
  datagen::Rng rng(0xBEA0 + n);
  Canvas c(hero.width(), hero.height());
  const datagen::Ramp& light = level::visor();
  for (int y = 0; y < hero.height(); ++y) {
    // Horizontal bands sweep through the figure: some rows go first.
    const double band = 0.5 + 0.5 * std::sin(y * 0.9 + n * 1.7);
    for (int x = 0; x < hero.width(); ++x) {
      const uint8_t p = hero.at(x, y);
      if (p == CLEAR) continue;
      const double r = rng.uniform();
      if (r < fade * (0.75 + 0.35 * band)) continue;  // gone
      if (r < fade * 1.25) c.set(x, y, light[5 + rng.range(0, 2)]);  // turned to light
      else c.set(x, y, p);
    }
  }
  // Sparks in the column the hero fills, more as he fades (never more than he loses).
  const int sparks = static_cast<int>(24 * fade);
  for (int i = 0; i < sparks; ++i) {
    const int x = rng.range(6, hero.width() - 7), y = rng.range(1, hero.height() - 2);
    c.set(x, y, light[6 + rng.range(0, 1)]);
    if (rng.chance(0.3)) c.set(x, y - 1, light[4]);
  }
  // The two edges of the beam column, once the figure has begun to go.
  if (n >= 4)
    for (int y = 0; y < hero.height(); y += 3) {
      if (rng.chance(0.35)) c.set(5, y, light[4]);
      if (rng.chance(0.35)) c.set(hero.width() - 6, y, light[4]);
    }
  return c;
}

std::vector<datagen::NamedPicture> dorbd() {
  const datagen::Palette palette = level::base_palette();
  const Canvas stand = hero::draw_pose(hero::POSE_STAND);
  std::vector<datagen::NamedPicture> out;
  for (int n = 1; n <= BEAM_FRAMES; ++n)
    out.push_back(datagen::checked_sprite_picture(datagen::numbered_name("dor", n, "bd"), beam_frame(stand, n), palette));
  return out;
}

KVD_LIBRARY("dorbd.kvd", dorbd);

}  // namespace
