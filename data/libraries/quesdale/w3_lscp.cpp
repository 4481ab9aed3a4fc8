// "w3-lscp.kvd": world 3's landscape "w3-bk1.pcx" and its ice floes "sprite1.pcx" ..
// "sprite3.pcx". The landscape is a night sky with aurora veils, stars and far floes. The
// engine turns the play-window part (x 30..289, y 30..169) round its wrap point in both
// directions, so that part is one tile of 260 x 140 that repeats without a seam; the whole
// picture is filled with the same tile. Its palette is the stage's.
#include <cmath>
#include <string>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/palettes/quesdale/palette.h"

namespace {

using datagen::Canvas;

constexpr int TILE_W = 260, TILE_H = 140;  // the play window's cylinder
constexpr int TILE_X = 30, TILE_Y = 30;    // where the tile starts in the picture
constexpr double TWO_PI = 6.283185307179586;

// Signed distance from a to b round a circle of length n.
double wrapped(double a, double b, double n) {
  double d = std::fmod(a - b, n);
  if (d > n / 2) d -= n;
  if (d < -n / 2) d += n;
  return d;
}

Canvas sky_tile() {
  Canvas t(TILE_W, TILE_H);
  const datagen::PeriodicFbm haze(TILE_W, TILE_H, 5, 3, 4, 0x3A1);
  const datagen::PeriodicFbm streaks(TILE_W, TILE_H, 26, 2, 2, 0x3A2);
  for (int v = 0; v < TILE_H; ++v)
    for (int u = 0; u < TILE_W; ++u) {
      const double a = TWO_PI * u / TILE_W;
      double level = 0.30 + 0.45 * (haze.value(u, v) - 0.5) + 0.08 * std::cos(TWO_PI * v / TILE_H);
      uint8_t colour = datagen::ramp_pick(quesdale::night(), level, u, v);
      // Two aurora veils winding round the sky, hung with vertical streaks.
      const double green_line = 48 + 16 * std::sin(a + 0.6) + 7 * std::sin(3 * a + 1.9);
      const double violet_line = green_line + 70 + 9 * std::sin(2 * a + 0.3);
      const double streak = std::pow(0.25 + 0.95 * streaks.value(u, v), 2.0);
      const double dg = wrapped(v, green_line, TILE_H), dv = wrapped(v, violet_line, TILE_H);
      // Veils hang down from a sharp upper edge and fade below it.
      auto veil = [](double d, double drop) { return d < 0 ? std::exp(-d * d / 9.0) : std::exp(-d / drop); };
      const double g = veil(dg, 18) * streak, vi = veil(dv, 12) * streak * 0.7;
      // Thin veils show the sky through them: the dither decides pixel by pixel.
      const double through = datagen::dither_threshold(u, v);
      if (g > 0.14 + 0.4 * through) colour = datagen::ramp_pick(quesdale::aurora(), g * 0.8, u, v);
      else if (vi > 0.16 + 0.4 * through) colour = datagen::ramp_pick(quesdale::veil(), vi * 0.75, u, v);
      t.set(u, v, colour);
    }
  // Far floes drifting in the dark, low and dim so the near ones stand out.
  datagen::Rng rng(0x3A3);
  for (int i = 0; i < 7; ++i) {
    const double cu = rng.uniform(0, TILE_W), cv = rng.uniform(0, TILE_H);
    const double rx = rng.uniform(9, 17), depth = rx * 0.35;
    // A flat top and a ragged keel below it.
    for (int v = 0; v < TILE_H; ++v)
      for (int u = 0; u < TILE_W; ++u) {
        const double du = wrapped(u + 0.5, cu, TILE_W) / rx, dv = wrapped(v + 0.5, cv, TILE_H);
        if (std::fabs(du) > 1.0 || dv < 0 || dv > depth * (1 - du * du) * (0.8 + 0.2 * std::sin(u * 1.3))) continue;
        t.set(u, v, dv < 1 ? quesdale::ice()[4] : datagen::ramp_pick(quesdale::ice(), 0.14 - 0.1 * dv / depth, u, v));
      }
  }
  // Stars, some with a small cross of light.
  for (int i = 0; i < 120; ++i) {
    const int u = rng.range(0, TILE_W - 1), v = rng.range(0, TILE_H - 1);
    const int bright = rng.range(0, 9);
    const uint8_t c = bright > 7 ? level::TEXT : level::grey()[5 + bright / 2];
    t.set(u, v, c);
    if (bright > 8)
      for (auto [du, dv] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        t.set((u + du + TILE_W) % TILE_W, (v + dv + TILE_H) % TILE_H, level::grey()[6]);
  }
  return t;
}

Canvas landscape() {
  const Canvas tile = sky_tile();
  Canvas c(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      c.set(x, y, tile.at(((x - TILE_X) % TILE_W + TILE_W) % TILE_W, ((y - TILE_Y) % TILE_H + TILE_H) % TILE_H));
  return c;
}

// An ice floe: a snowy top the hero stands on (his feet sink 5 rows into the picture), a
// front face of blue ice with cracks, and a ragged underside.
Canvas floe(int width, int height, uint64_t seed) {
  Canvas c(width, height);
  datagen::Rng rng(seed);
  const int left = 3, right = width - 4, top = 2;
  std::vector<double> bottom(width);
  for (int x = left; x <= right; ++x) {
    const double edge = std::min(x - left, right - x) / double(right - left) * 2;  // 0 at the ends
    bottom[x] = top + 5 + (height - top - 8) * std::pow(edge, 0.5) + rng.uniform(-1.5, 1.5);
  }
  for (int x = left; x <= right; ++x)
    for (int y = top; y < height - 1; ++y) {
      if (y > bottom[x]) continue;
      const bool end = x < left + 2 || x > right - 2;
      if (y < top + 5 && !(end && y == top)) {
        // The top: snow, lit from above, darker toward its front edge.
        const double level = 0.95 - 0.08 * (y - top) + 0.05 * std::sin(x * 0.7);
        c.set(x, y, datagen::ramp_pick(quesdale::ice(), level, x, y));
      } else if (y >= top + 5) {
        const double depth = (y - top - 5) / double(height - top - 5);
        const double side = 0.12 * std::sin(x * 0.31 + seed);
        c.set(x, y, datagen::ramp_pick(quesdale::ice(), 0.62 - 0.45 * depth + side, x, y));
      }
    }
  // The lip where the snow meets the ice, and a few cracks running down the face.
  for (int x = left + 1; x < right; ++x) c.set(x, top + 5, quesdale::ice()[6]);
  for (int i = 0; i < width / 16; ++i) {
    int x = rng.range(left + 4, right - 4);
    for (int y = top + 6; y < bottom[x] - 1; ++y) {
      c.set(x, y, quesdale::ice()[3]);
      if (rng.chance(0.3)) x += rng.chance(0.5) ? 1 : -1;
    }
  }
  datagen::finish_sprite(c, level::OUTLINE, "floe");
  return c;
}

std::vector<datagen::NamedPicture> w3_lscp() {
  const datagen::Palette p = quesdale::palette();
  return {datagen::picture("w3-bk1.pcx", landscape(), p),
          datagen::checked_sprite_picture("sprite1.pcx", floe(64, 20, 31), p),
          datagen::checked_sprite_picture("sprite2.pcx", floe(84, 24, 32), p),
          datagen::checked_sprite_picture("sprite3.pcx", floe(50, 18, 33), p)};
}

KVD_LIBRARY("w3-lscp.kvd", w3_lscp);

}  // namespace
