// Text in the project's own 8 x 8 font (the one the console draws into the graphics screen),
// for the description panels and the text pages.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/gen/canvas.h"

namespace datagen {

constexpr int GLYPH_SIZE = 8;

inline int text_width(std::string_view s) { return static_cast<int>(s.size()) * GLYPH_SIZE; }

// Glyph ink in `ink`; with a shadow colour each ink pixel also casts one at (+1, +1) first.
void draw_text(Canvas& c, int x, int y, std::string_view s, uint8_t ink, int shadow = -1);
void draw_text_centred(Canvas& c, int centre_x, int y, std::string_view s, uint8_t ink,
                       int shadow = -1);

}  // namespace datagen
