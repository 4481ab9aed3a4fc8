// "ttl1.kvd" (the intro's part): the title picture, the maker's logo, "presents", the box
// picture and the notice; and the menu picture of "misc.kvd".
//
// The maker, Velkor Works, and every line here are this game's own.
#include "data/libraries/kx1/intro_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/gen/art.h"
#include "data/gen/paint.h"
#include "data/gen/rng.h"
#include "data/gen/text.h"

namespace kx1 {

using datagen::Canvas;
using datagen::Palette;
using datagen::Rgb;

namespace {

constexpr uint8_t OUTLINE = 1;
constexpr uint8_t TEXT = 15;

Ramp make_ramp(int first, int count) { return datagen::ramp_of(first, count); }

Palette build_title_palette() {
  Palette p;
  p.set(0, {0, 0, 0});
  p.ramp(1, 15, {{6, 6, 10}, {96, 100, 112}, {236, 240, 248}});
  p.ramp(16, 32, {{2, 3, 14}, {14, 18, 52}, {46, 30, 96}, {120, 84, 170}});
  p.ramp(48, 32, {{40, 18, 4}, {150, 84, 16}, {236, 180, 60}, {255, 246, 200}});
  p.ramp(80, 32, {{2, 14, 22}, {10, 60, 80}, {48, 150, 150}, {200, 244, 232}});
  p.ramp(112, 32, {{14, 20, 30}, {70, 92, 118}, {150, 190, 214}, {236, 252, 255}});
  p.ramp(144, 32, {{30, 4, 30}, {130, 24, 96}, {236, 110, 150}, {255, 220, 230}});
  for (int i = 176; i < 256; ++i) p.set(i, {0, 0, 0});
  return p;
}

// Text of the 8 x 8 font blown up `scale` times, shaded top to bottom through `ramp`, with a
// one-pixel outline and a drop shadow `shadow` pixels down and right.
void big_text(Canvas& c, int x, int y, const std::string& s, int scale, const Ramp& ramp, int shadow) {
  Canvas glyphs(datagen::text_width(s), datagen::GLYPH_SIZE);
  datagen::draw_text(glyphs, 0, 0, s, 1);
  const int w = glyphs.width() * scale, h = glyphs.height() * scale;
  Canvas big(w + 2, h + 2);
  for (int gy = 0; gy < h; ++gy)
    for (int gx = 0; gx < w; ++gx)
      if (glyphs.at(gx / scale, gy / scale))
        big.set(gx + 1, gy + 1, datagen::ramp_pick(ramp, 0.95 - 0.75 * gy / h, gx, gy));
  datagen::outline(big, OUTLINE, true);
  for (int py = 0; py < big.height(); ++py)
    for (int px = 0; px < big.width(); ++px)
      if (big.at(px, py)) c.set(x + px + shadow, y + py + shadow, OUTLINE);
  c.draw(big, x, y);
}

void starfield(Canvas& c, uint64_t seed, int count) {
  datagen::Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const int x = rng.range(0, c.width() - 1), y = rng.range(0, c.height() - 1);
    const int b = rng.range(0, 12);
    c.set(x, y, title_grey()[std::min(14, 5 + b)]);
    if (b == 12) {  // a few bright ones with a cross
      c.set(x - 1, y, title_grey()[8]);
      c.set(x + 1, y, title_grey()[8]);
      c.set(x, y - 1, title_grey()[8]);
      c.set(x, y + 1, title_grey()[8]);
    }
  }
}

// Deep space: night blue at the top to violet near the horizon, stars, a faint nebula.
void space_backdrop(Canvas& c, uint64_t seed) {
  datagen::gradient_rect(c, 0, 0, c.width(), c.height(), space(), 0.02, 0.45);
  datagen::radial_glow(c, 250, 40, 70, space(), 0.5, 0.1);
  starfield(c, seed, 260);
}

// The planet's curved limb along the bottom, lit from the upper left, with a bright rim.
void planet_horizon(Canvas& c, double cx, double cy, double r) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) {
        if (d2 < 1.02) c.set(x, y, datagen::ramp_pick(planet(), 0.9, x, y));
        continue;
      }
      const double z = std::sqrt(1 - d2);
      const double lit = std::max(0.0, -0.5 * u - 0.6 * v + 0.6 * z);
      const double swirl = 0.1 * std::sin(u * 18 + std::sin(v * 9) * 2);
      c.set(x, y, datagen::ramp_pick(planet(), 0.08 + 0.8 * lit + swirl, x, y));
    }
}

Canvas title_picture() {
  Canvas c(320, 200);
  space_backdrop(c, 0x7171);
  planet_horizon(c, 160, 540, 400);
  // The middle band (rows 70..112) stays open sky: the maker's logo and "presents" are shown
  // there during the intro.
  big_text(c, 160 - 3 * 8 * 5 / 2, 16, "KVD", 5, gold(), 2);
  datagen::draw_text_centred(c, 160, 176, "A JOURNEY THROUGH EIGHT WORLDS", gold()[24], OUTLINE);
  datagen::draw_text_centred(c, 160, 188, "AND THE TWELVE PODS", gold()[18], OUTLINE);
  return c;
}

// The maker's logo, 142 x 26, keyed: a bevelled emblem and the maker's name. The blit leaves
// out the last two columns, and the first frames show only its right part.
Canvas logo_picture() {
  Canvas c(142, 26);
  const Ramp& s = logo_steel();
  // The emblem: a diamond with a V cut into it.
  constexpr double E = 8;  // the design sits in the middle of the columns the blit draws
  const std::vector<datagen::Point> diamond = {{E + 15, 1}, {E + 27, 13}, {E + 15, 25}, {E + 3, 13}};
  datagen::shaded_polygon(c, diamond, s, 2.0);
  const std::vector<datagen::Point> v = {{E + 9, 7},  {E + 13, 7},   {E + 15, 14},  {E + 17, 7},
                                         {E + 21, 7}, {E + 16.5, 19}, {E + 13.5, 19}};
  c.fill_polygon(v, glow()[20]);
  big_text(c, 40, 4, "VELKOR", 2, s, 1);
  datagen::outline(c, OUTLINE);
  // Pixel (1, 0) is the key and the two rightmost columns stay clear.
  for (int y = 0; y < c.height(); ++y) c.set(140, y, datagen::CLEAR), c.set(141, y, datagen::CLEAR);
  c.set(1, 0, datagen::CLEAR);
  return c;
}

// "presents" in letters seven rows high, spaced wide, 90 columns (the drawn width).
Canvas presents_art() {
  Canvas c(90, 7);
  const uint8_t k = glow()[26];
  const uint8_t d = glow()[16];
  // 5 x 7 capitals: P R E S E N T S, a letter every 11 columns, under the maker's name.
  const char* P[] = {"kkkk.", "k...d", "k...d", "kkkkd", "k....", "k....", "k...."};
  const char* R[] = {"kkkk.", "k...d", "k...d", "kkkkd", "k.k..", "k..k.", "k...k"};
  const char* E[] = {"kkkkk", "k....", "k....", "kkkk.", "k....", "k....", "kkkkk"};
  const char* S[] = {".kkkk", "k....", "k....", ".kkk.", "....d", "....d", "kkkk."};
  const char* N[] = {"k...k", "kk..k", "k.k.k", "k.k.k", "k..kk", "k...k", "k...k"};
  const char* T[] = {"kkkkk", "..k..", "..k..", "..k..", "..k..", "..k..", "..k.."};
  const char* const* letters[] = {P, R, E, S, E, N, T, S};
  int x = 0;
  for (const char* const* l : letters) {
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        const char ch = l[row][col];
        if (ch == 'k') c.set(x + col, row, k);
        if (ch == 'd') c.set(x + col, row, d);
      }
    x += 11;
  }
  return c;
}

// The picture as the intro reads it: 98 bytes a row, but read with a stride of 97, so stored
// row r is read from its column -r on. Each art row is stored shifted left by its row number,
// and the pixels that fall off its left end go to the end of the row above (columns the row
// above never shows).
Canvas presents_picture() {
  constexpr int STORED_WIDTH = 98, READ_STRIDE = 97;
  const Canvas art = presents_art();
  Canvas c(STORED_WIDTH, art.height());
  for (int r = 0; r < art.height(); ++r)
    for (int col = 0; col < art.width(); ++col) {
      const int offset = r * READ_STRIDE + col;  // where the blit reads art pixel (col, r)
      c.set(offset % STORED_WIDTH, offset / STORED_WIDTH, art.at(col, r));
    }
  return c;
}

// The box: the game's box standing in space, its front the cover art.
Canvas box_picture() {
  Canvas c(320, 200);
  space_backdrop(c, 0xB0B0);
  // The box's side and top in perspective, then the front.
  const int fx = 96, fy = 18, fw = 128, fh = 164;
  c.fill_polygon({{fx + fw, fy}, {fx + fw + 22, fy - 10}, {fx + fw + 22, fy + fh - 10}, {fx + fw, fy + fh}}, gold()[6]);
  c.fill_polygon({{fx, fy}, {fx + 22, fy - 10}, {fx + fw + 22, fy - 10}, {fx + fw, fy}}, gold()[14]);
  datagen::gradient_rect(c, fx, fy, fw, fh, space(), 0.05, 0.6);
  Canvas front(fw, fh);
  space_backdrop(front, 0xF0F0);
  datagen::gradient_rect(front, 0, 0, fw, fh, space(), 0.0, 0.55);
  starfield(front, 0xF0F1, 70);
  planet_horizon(front, 64, 300, 170);
  // A ship crossing the cover, lit from the left.
  datagen::shaded_ellipse(front, 70, 96, 30, 8, logo_steel());
  datagen::shaded_polygon(front, {{52, 96}, {40, 80}, {58, 92}}, logo_steel(), 1.0);
  datagen::shaded_polygon(front, {{52, 96}, {40, 112}, {58, 100}}, logo_steel(), 1.0);
  datagen::radial_glow(front, 38, 96, 7, glow(), 1.0, 0.3);
  big_text(front, fw / 2 - 36, 10, "KVD", 3, gold(), 1);
  datagen::draw_text_centred(front, fw / 2, 44, "EIGHT WORLDS", gold()[20], OUTLINE);
  datagen::draw_text_centred(front, fw / 2, 54, "TWELVE PODS", gold()[20], OUTLINE);
  datagen::draw_text_centred(front, fw / 2, 148, "VELKOR", logo_steel()[26], OUTLINE);
  c.copy(front, fx, fy);
  datagen::bevel_frame(c, fx, fy, fw, fh, gold()[26], gold()[4], 2);
  // The bottom eight rows stay dark: the notice rises into them.
  c.fill_rect(0, 192, 320, 8, 0);
  return c;
}

// The notice: one line of at most 40 characters in the top eight rows.
Canvas notice_picture() {
  Canvas c(320, 8);
  datagen::draw_text_centred(c, 160, 0, "VELKOR WORKS - MADE TO BE SHARED FREELY", title_grey()[13]);
  return c;
}

}  // namespace

const Palette& title_palette() {
  static const Palette p = build_title_palette();
  return p;
}
const Ramp& title_grey() {
  static const Ramp r = make_ramp(1, 15);
  return r;
}
const Ramp& space() {
  static const Ramp r = make_ramp(16, 32);
  return r;
}
const Ramp& gold() {
  static const Ramp r = make_ramp(48, 32);
  return r;
}
const Ramp& planet() {
  static const Ramp r = make_ramp(80, 32);
  return r;
}
const Ramp& logo_steel() {
  static const Ramp r = make_ramp(112, 32);
  return r;
}
const Ramp& glow() {
  static const Ramp r = make_ramp(144, 32);
  return r;
}

std::vector<datagen::NamedPicture> intro_pictures() {
  const Palette& p = title_palette();
  return {
      datagen::picture("ttl1.pcx", title_picture(), p),
      datagen::picture("velkor.pcx", logo_picture(), p),
      datagen::picture("presents.pcx", presents_picture(), p),
      datagen::picture("box2a.pcx", box_picture(), p),
      datagen::picture("copyr.pcx", notice_picture(), p),
  };
}

// The intro's pictures come first; the title pages and the game end's follow from their own
// recipes.
KVD_LIBRARY_PART("ttl1.kvd", datagen::PART_SCENES, intro_pictures);

}  // namespace kx1
