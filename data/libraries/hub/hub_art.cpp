/*
 * These helpers paint straight into a canvas and leave naming and palettes to their callers.
 * draw_planet() shades a sphere pixel by pixel and touches nothing outside the disc, so it works
 * on pages and panels as well as in planet_sprite(), which wraps it in a canvas of its own.
 * finish() is the last step for other sprites, after all drawing is done.
 */
#include "data/libraries/hub/hub_art.h"

#include <cmath>

#include "data/gen/noise.h"
#include "data/gen/sprite.h"
#include "data/gen/text.h"
#include "data/palettes/hub/hub_palette.h"

namespace hubart {

void draw_planet(Canvas& c, double cx, double cy, double d, const Ramp& ramp, int world,
                 double turn) {
  const double r = d / 2;
  // Built once and shared by all planets. It repeats every 256 by 128, which lets longitude and
  // latitude run past those bounds.
  static const datagen::PeriodicFbm land(256, 128, 6, 3, 4, 0x51A7);
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) continue;
      const double z = std::sqrt(1 - d2);
      // Light comes from the upper left front; the vector has a length of about 1, so lit runs
      // from 0 to 1.
      const double lit = std::max(0.0, -0.55 * u - 0.5 * v + 0.67 * z);
      // Surface coordinates on the sphere: longitude turns, latitude stays.
      const double lon = std::atan2(u, z) / (2 * M_PI) + 0.5 + turn;
      const double lat = std::asin(std::clamp(v, -1.0, 1.0)) / M_PI + 0.5;
      // Each world reads the noise 11 rows further on, so two worlds do not share a pattern.
      double surface = land.value(lon * 256, lat * 128 + world * 11);
      switch (world) {
        case 1: surface = surface > 0.52 ? 0.25 : -0.1; break;                    // green lands, seas
        case 3: surface = 0.1 * std::sin(v * 16 + surface * 6); break;           // ice bands
        case 4: surface = surface > 0.5 ? 0.2 : -0.15; break;                    // reefs in a shallow sea
        case 6: surface = 0.18 * std::sin(v * 10 + surface * 9); break;          // dune belts
        case 7: surface = (std::fabs(v) > 0.55 ? 0.35 : 0.0) + (surface - 0.5) * 0.3; break;  // caps
        default: surface = (surface - 0.5) * 0.6; break;                          // storms
      }
      // Surface marks fade to 0.3 of their strength on the night side. World 1 land at lit 0.5
      // gives 0.08 + 0.425 + 0.25 * 0.65, about 0.67.
      const double level = 0.08 + lit * 0.85 + surface * (0.3 + 0.7 * lit);
      c.set(x, y, datagen::ramp_pick(ramp, level, x, y));
    }
}

// An odd width is rounded up: d 11 gives 15, then 16.
Canvas planet_sprite(int d, const Ramp& ramp, int world) {
  int w = d + 4;
  w += w & 1;
  Canvas c(w, d + 2);
  draw_planet(c, w / 2.0, (d + 2) / 2.0, d, ramp, world, 0.0);
  for (int y = 0; y < c.height(); ++y)
    for (int x : {0, 1, w - 2, w - 1}) c.set(x, y, datagen::CLEAR);
  c.set(1, 0, datagen::CLEAR);
  return c;
}

Canvas text_panel(int w, int h, const std::vector<std::string>& lines, uint8_t ink) {
  Canvas c(w, h);
  int y = 1;
  for (const std::string& line : lines) {
    datagen::draw_text(c, 1, y, line, ink);
    y += 9;
  }
  return c;
}

// Anything drawn in the outer three columns is lost, so callers need a canvas at least 6 wider
// than the body.
void finish(Canvas& c, const std::string& name) {
  // The outline may take the third column from either edge, never the two beyond it.
  for (int y = 0; y < c.height(); ++y)
    for (int x : {0, 1, 2, c.width() - 3, c.width() - 2, c.width() - 1}) c.set(x, y, datagen::CLEAR);
  datagen::finish_sprite(c, hubpal::OUTLINE, name);
}

}  // namespace hubart
