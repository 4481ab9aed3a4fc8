/*
 * Draws strings by setting a canvas pixel for each set font bit and leaving the rest alone, so
 * what lies behind the text shows through.
 */
#include "data/gen/text.h"

#include "platform/machine/font.h"

namespace datagen {
namespace {

void glyph(Canvas& c, int x, int y, unsigned char ch, uint8_t colour) {
  for (int row = 0; row < GLYPH_SIZE; ++row) {
    const uint8_t bits = pc::FONT_8X8[ch][row];
    for (int col = 0; col < GLYPH_SIZE; ++col)
      if (bits & (0x80 >> col)) c.set(x + col, y + row, colour);
  }
}

}  // namespace

void draw_text(Canvas& c, int x, int y, std::string_view s, uint8_t ink, int shadow) {
  // The shadow pass comes first so that ink wins where the two overlap.
  if (shadow >= 0)
    for (size_t i = 0; i < s.size(); ++i)
      glyph(c, x + 1 + static_cast<int>(i) * GLYPH_SIZE, y + 1, static_cast<unsigned char>(s[i]),
            static_cast<uint8_t>(shadow));
  for (size_t i = 0; i < s.size(); ++i)
    glyph(c, x + static_cast<int>(i) * GLYPH_SIZE, y, static_cast<unsigned char>(s[i]), ink);
}

void draw_text_centred(Canvas& c, int centre_x, int y, std::string_view s, uint8_t ink,
                       int shadow) {
  // Three characters are 24 pixels wide and start 12 left of centre_x; the shadow's extra column
  // is not counted.
  draw_text(c, centre_x - text_width(s) / 2, y, s, ink, shadow);
}

}  // namespace datagen
