/*
 * Draws the scene pages on indexed canvases: the drawing code takes palette positions from named
 * ramps, and palette() gives those positions their colours, so the two must agree. A text page is
 * built from back to front, backdrop, panel, heading, then lines, each painting over what is
 * there. The backdrop's randomness comes from a seed, so the same seed, size and nebula amount
 * give the same picture.
 */
#include "data/palettes/title/scene_pages.h"

#include <algorithm>
#include <cmath>

#include "data/gen/rng.h"
#include "data/gen/text.h"
#include "platform/machine/font.h"

namespace pages {

using datagen::Canvas;
using datagen::Ramp;
using datagen::ramp_of;

// ramp_of takes a first index and a count, so grey()[0] is index 1 and grey()[13] is 14. The
// static is built on the first call and kept, so callers may hold the reference.
const Ramp& grey() {
  static const Ramp r = ramp_of(1, 14);
  return r;
}
const Ramp& space() {
  static const Ramp r = ramp_of(16, 32);
  return r;
}
const Ramp& gold() {
  static const Ramp r = ramp_of(48, 16);
  return r;
}
const Ramp& cyan() {
  static const Ramp r = ramp_of(64, 16);
  return r;
}
const Ramp& ember() {
  static const Ramp r = ramp_of(80, 16);
  return r;
}
const Ramp& nebula() {
  static const Ramp r = ramp_of(96, 16);
  return r;
}
const Ramp& sea() {
  static const Ramp r = ramp_of(112, 16);
  return r;
}
const Ramp& steel() {
  static const Ramp r = ramp_of(128, 16);
  return r;
}
const Ramp& amber() {
  static const Ramp r = ramp_of(144, 16);
  return r;
}

// Each ramp's first index and count repeat its ramp_of call above; change one without the other
// and pictures pick up a neighbour's colours. Entries from 160 up are not set here.
datagen::Palette palette() {
  datagen::Palette p;
  p.set(0, {0, 0, 0});
  p.ramp(1, 14, {{8, 8, 12}, {120, 124, 136}, {220, 222, 230}});
  p.set(WHITE, {252, 252, 248});
  p.ramp(16, 32, {{2, 2, 10}, {8, 12, 40}, {30, 40, 96}, {70, 70, 150}});
  p.ramp(48, 16, {{60, 34, 4}, {180, 120, 20}, {250, 210, 90}, {255, 250, 210}});
  p.ramp(64, 16, {{0, 24, 40}, {0, 120, 160}, {90, 220, 240}, {230, 255, 255}});
  p.ramp(80, 16, {{40, 4, 6}, {160, 30, 24}, {240, 120, 60}, {255, 230, 170}});
  p.ramp(96, 16, {{12, 4, 24}, {70, 24, 100}, {160, 80, 190}, {240, 190, 250}});
  p.ramp(112, 16, {{2, 20, 24}, {10, 80, 80}, {60, 170, 130}, {210, 250, 220}});
  p.ramp(128, 16, {{14, 16, 22}, {70, 80, 96}, {150, 160, 176}, {240, 244, 250}});
  p.ramp(144, 16, {{50, 20, 0}, {170, 90, 10}, {250, 180, 60}, {255, 240, 190}});
  return p;
}

void space_backdrop(Canvas& c, uint64_t seed, double nebula_amount) {
  datagen::gradient_rect(c, 0, 0, c.width(), c.height(), space(), 0.02, 0.22);
  // A veil of nebula: two octaves of smooth value noise from the seed.
  datagen::Rng rng(seed);
  // The seed only slides the nebula by up to 100 pixels each way; its shape comes from fixed
  // sines. An extra draw here would also move every star.
  const double ox = rng.uniform(0, 100), oy = rng.uniform(0, 100);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const double u = (x + ox) / 53.0, v = (y + oy) / 41.0;
      const double n = 0.5 + 0.3 * std::sin(u * 1.7 + std::sin(v * 2.3)) * std::cos(v * 1.3 - u * 0.4) +
                       0.2 * std::sin(u * 4.1 - v * 3.2 + std::sin(u * 2.0));
      // n stays within 0 to 1 and only the part above 0.62 shows, which leaves the veil in
      // patches. With an amount of 1, n = 0.7 gives a veil of 0.208 and a level of about 0.125;
      // from about n = 0.81 the cap of 0.3 keeps it dim.
      const double veil = (n - 0.62) * 2.6 * nebula_amount;
      if (veil > 0) c.set(x, y, datagen::ramp_pick(nebula(), std::min(0.3, veil * 0.6), x, y));
    }
  for (int i = 0; i < 260; ++i) {
    const int x = rng.range(0, c.width() - 1), y = rng.range(0, c.height() - 1), b = rng.range(0, 13);
    // The ramp's last entry is 13, so b = 0 gives grey 4 and b from 9 up gives the brightest grey.
    c.set(x, y, grey()[std::min(13, 4 + b)]);
    if (b == 13) {  // a bright star with a small cross
      c.set(x, y, WHITE);
      c.set(x - 1, y, grey()[8]);
      c.set(x + 1, y, grey()[8]);
      c.set(x, y - 1, grey()[8]);
      c.set(x, y + 1, grey()[8]);
    }
  }
}

void planet(Canvas& c, double cx, double cy, double r, const Ramp& ramp, double band_phase) {
  // The margin of 4 makes room for the haze, which reaches about 3 percent past the edge: 3 pixels
  // at r = 100. r must be above zero, since the coordinates are divided by it.
  for (int y = static_cast<int>(cy - r) - 4; y <= static_cast<int>(cy + r) + 4; ++y)
    for (int x = static_cast<int>(cx - r) - 4; x <= static_cast<int>(cx + r) + 4; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) {
        // A thin lit haze on the limb toward the light.
        if (d2 < 1.06 && u + v < 0) c.set(x, y, datagen::ramp_pick(cyan(), 0.45, x, y));
        continue;
      }
      const double z = std::sqrt(1 - d2);
      // The weights form a direction of length one, up, left and toward the viewer, so lit is the
      // cosine of the angle to the light: 0.67 at the centre, clamped to zero on the night side.
      const double lit = std::max(0.0, -0.55 * u - 0.5 * v + 0.67 * z);
      const double bands = 0.1 * std::sin(v * 11 + band_phase + std::sin(u * 4 + band_phase) * 1.2);
      c.set(x, y, datagen::ramp_pick(ramp, 0.04 + lit * 0.9 + bands, x, y));
    }
}

void big_text(Canvas& c, int x, int y, std::string_view s, int scale, const Ramp& ramp) {
  Canvas ink(big_text_width(s, scale) + 4, 8 * scale + 4);
  for (size_t i = 0; i < s.size(); ++i)
    for (int row = 0; row < 8; ++row) {
      const uint8_t bits = pc::FONT_8X8[static_cast<unsigned char>(s[i])][row];
      for (int col = 0; col < 8; ++col)
        if (bits & (0x80 >> col))
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = 2 + static_cast<int>(i) * 8 * scale + col * scale + dx, py = 2 + row * scale + dy;
              // At scale 4 the level falls from about 0.91 in the top row to 0.23 in the bottom
              // one; the extra 0.12 on each block's top and left edges makes it look raised.
              const double level = 0.95 - 0.7 * py / (8.0 * scale) + (dx == 0 || dy == 0 ? 0.12 : 0.0);
              ink.set(px, py, datagen::ramp_pick(ramp, level, px, py));
            }
    }
  datagen::outline(ink, BLACK, true);
  // The shadow: the outlined lettering's shape two pixels down and right, in the darkest grey.
  for (int py = 0; py < ink.height(); ++py)
    for (int px = 0; px < ink.width(); ++px)
      if (ink.at(px, py) != datagen::CLEAR) c.set(x - 2 + px + 2, y - 2 + py + 2, BLACK);
  // The glyphs start 2 pixels inside ink to leave room for the outline, so drawing at x - 2 puts
  // the first cell at x. The shadow has to be down already or it would cover the letters.
  c.draw(ink, x - 2, y - 2);
}

void big_text_centred(Canvas& c, int centre_x, int y, std::string_view s, int scale, const Ramp& ramp) {
  big_text(c, centre_x - big_text_width(s, scale) / 2, y, s, scale, ramp);
}

void panel(Canvas& c, int x, int y, int w, int h) {
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) c.set(px, py, datagen::ramp_pick(space(), 0.05 + 0.05 * (py - y) / h, px, py));
  datagen::bevel_frame(c, x, y, w, h, steel()[12], steel()[3], 2);
  // Light and dark change places against the outer frame, so the steel rises at the rim and drops
  // toward the glass.
  datagen::bevel_frame(c, x + 2, y + 2, w - 4, h - 4, steel()[2], steel()[8]);
}

Canvas text_page(const TextPage& page) {
  Canvas c(320, 200);
  space_backdrop(c, page.seed, 0.8);
  panel(c, 8, 8, 304, 184);
  datagen::draw_text_centred(c, 160, 18, page.heading, gold()[13], BLACK);
  c.fill_rect(24, 29, 272, 1, gold()[6]);
  c.fill_rect(24, 30, 272, 1, gold()[2]);
  int y = 38;
  // Nothing limits the count: the fifteenth line starts at y = 178 and still fits, while a
  // sixteenth at 188 would run past the panel's last row, 191. An empty line leaves a gap.
  for (std::string_view line : page.lines) {
    uint8_t ink = WHITE;
    // The emptiness test has to come first, as an empty view has no first character. line is a
    // copy, so dropping the '^' leaves page.lines unchanged.
    if (!line.empty() && line[0] == '^') {
      ink = cyan()[12];
      line.remove_prefix(1);
    }
    if (page.centred) datagen::draw_text_centred(c, 160, y, line, ink, BLACK);
    else datagen::draw_text(c, 20, y, line, ink, BLACK);
    y += 10;
  }
  return c;
}

}  // namespace pages
