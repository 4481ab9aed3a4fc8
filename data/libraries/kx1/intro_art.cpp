// "ttl1.kvd" (the intro's part): the maker's logo and "presents", drawn under the title
// picture's palette (the title's own recipe makes "ttl1.pcx"); the box picture and the notice,
// under the hub's flight palette, because the intro ends on the hub's empty bridge "blankv.pcx"
// with the box's palette still in force.
//
// The maker, Velkor Works, and every line here are this game's own.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/text.h"
#include "data/palettes/hub/hub_palette.h"
#include "data/palettes/title/scene_pages.h"

namespace kx1 {

using datagen::Canvas;
using datagen::Ramp;

namespace {

constexpr uint8_t OUTLINE = 1;
constexpr uint8_t TEXT = 15;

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

// The maker's logo, 142 x 26, keyed, under the title's palette: a bevelled emblem and the
// maker's name. The blit leaves out the last two columns, and the first frames show only its
// right part.
Canvas logo_picture() {
  Canvas c(142, 26);
  const Ramp& s = pages::steel();
  constexpr double E = 8;  // the design sits in the middle of the columns the blit draws
  const std::vector<datagen::Point> diamond = {{E + 15, 1}, {E + 27, 13}, {E + 15, 25}, {E + 3, 13}};
  datagen::shaded_polygon(c, diamond, s, 2.0);
  const std::vector<datagen::Point> v = {{E + 9, 7},  {E + 13, 7},   {E + 15, 14},  {E + 17, 7},
                                         {E + 21, 7}, {E + 16.5, 19}, {E + 13.5, 19}};
  c.fill_polygon(v, pages::ember()[11]);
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
  const uint8_t k = pages::nebula()[13];
  const uint8_t d = pages::nebula()[8];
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

// Space as the bridge's window shows it: black, with the flight palette's star dots.
void flight_space(Canvas& c, uint64_t seed, int count) {
  datagen::Rng rng(seed);
  for (int i = 0; i < count; ++i)
    c.set(rng.range(0, c.width() - 1), rng.range(0, c.height() - 1),
          hubpal::STAR_DOTS[rng.range(0, static_cast<int>(std::size(hubpal::STAR_DOTS)) - 1)]);
}

// A planet's lit limb, lit from the upper left.
void planet_limb(Canvas& c, double cx, double cy, double r, const Ramp& ramp) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1.0) continue;
      const double z = std::sqrt(1 - d2);
      const double lit = std::max(0.0, -0.5 * u - 0.6 * v + 0.6 * z);
      const double swirl = 0.04 * std::sin(u * 11 + std::sin(v * 7) * 2);
      c.set(x, y, datagen::ramp_pick(ramp, 0.08 + 0.85 * lit + swirl, x, y));
    }
}

// The box: the game's box standing in space, its front the cover art.
Canvas box_picture() {
  Canvas c(320, 200);
  flight_space(c, 0xB0B0, 200);
  planet_limb(c, 280, 40, 46, hubpal::planet(4));
  const Ramp& amber = hubpal::amber();
  // The box's side and top in perspective, then the front.
  const int fx = 96, fy = 18, fw = 128, fh = 164;
  c.fill_polygon({{fx + fw, fy}, {fx + fw + 22, fy - 10}, {fx + fw + 22, fy + fh - 10}, {fx + fw, fy + fh}},
                 amber[amber.size() / 4]);
  c.fill_polygon({{fx, fy}, {fx + 22, fy - 10}, {fx + fw + 22, fy - 10}, {fx + fw, fy}}, amber[amber.size() / 2]);
  Canvas front(fw, fh);
  datagen::gradient_rect(front, 0, 0, fw, fh, hubpal::hole(), 0.0, 0.45);
  flight_space(front, 0xF0F1, 60);
  planet_limb(front, 64, 300, 170, hubpal::planet(3));
  // A ship crossing the cover, lit from the left, its drive glowing.
  datagen::shaded_ellipse(front, 70, 96, 30, 8, hubpal::steel());
  datagen::shaded_polygon(front, {{52, 96}, {40, 80}, {58, 92}}, hubpal::steel(), 1.0);
  datagen::shaded_polygon(front, {{52, 96}, {40, 112}, {58, 100}}, hubpal::steel(), 1.0);
  datagen::radial_glow(front, 38, 96, 7, hubpal::fire(), 1.0, 0.3);
  big_text(front, fw / 2 - 36, 10, "KVD", 3, amber, 1);
  datagen::draw_text_centred(front, fw / 2, 44, "THE VOYAGE OF", amber.back(), OUTLINE);
  datagen::draw_text_centred(front, fw / 2, 54, "THE KESTREL", amber.back(), OUTLINE);
  datagen::draw_text_centred(front, fw / 2, 148, "VELKOR", TEXT, OUTLINE);
  c.copy(front, fx, fy);
  datagen::bevel_frame(c, fx, fy, fw, fh, amber.back(), amber.front(), 2);
  // The bottom eight rows stay dark: the notice rises into them.
  c.fill_rect(0, 192, 320, 8, 0);
  return c;
}

// The notice: one line of at most 40 characters in the top eight rows.
Canvas notice_picture() {
  Canvas c(320, 8);
  datagen::draw_text_centred(c, 160, 0, "VELKOR WORKS - MADE TO BE SHARED FREELY", hubpal::grey().back());
  return c;
}

std::vector<datagen::NamedPicture> intro_pictures() {
  const datagen::Palette title = pages::palette();
  const datagen::Palette flight = hubpal::flight();
  return {
      datagen::picture("velkor.pcx", logo_picture(), title),
      datagen::picture("presents.pcx", presents_picture(), title),
      datagen::picture("box2a.pcx", box_picture(), flight),
      datagen::picture("copyr.pcx", notice_picture(), flight),
  };
}

// The intro's pictures come first; the title's own follow from their recipe.
KVD_LIBRARY_PART("ttl1.kvd", datagen::PART_SCENES, intro_pictures);

}  // namespace

}  // namespace kx1
