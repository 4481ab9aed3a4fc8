// How the fonts are written down: strips of consecutive characters drawn side by side, each row
// string one scan line of every glyph in the strip, eight cells of '#' (ink) or '.' (paper) a
// glyph, glyphs one space apart. The strips are read into bytes while compiling; a badly drawn
// strip stops the compiler at its throw.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::font_strips {

template <int ROWS>
struct Strip {
  int first;  // character code of the leftmost glyph
  const char* rows[ROWS];
};

template <int ROWS>
struct Table {
  uint8_t glyph[256][ROWS];
};

constexpr int length(const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

template <int ROWS, size_t N>
constexpr Table<ROWS> build(const Strip<ROWS> (&strips)[N]) {
  Table<ROWS> table{};
  bool drawn[256]{};
  for (const Strip<ROWS>& strip : strips) {
    const int width = length(strip.rows[0]);
    if ((width + 1) % 9 != 0) throw "a strip row must hold whole glyphs";
    const int count = (width + 1) / 9;
    if (strip.first < 0 || strip.first + count > 256) throw "character code out of range";
    for (int g = 0; g < count; ++g) {
      if (drawn[strip.first + g]) throw "character drawn twice";
      drawn[strip.first + g] = true;
    }
    for (int row = 0; row < ROWS; ++row) {
      const char* line = strip.rows[row];
      if (length(line) != width) throw "the rows of a strip differ in length";
      for (int g = 0; g < count; ++g) {
        if (g > 0 && line[g * 9 - 1] != ' ') throw "glyphs must be one space apart";
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
          const char cell = line[g * 9 + x];
          if (cell == '#') {
            bits |= (0x80 >> x);
          } else if (cell != '.') {
            throw "a cell must be '#' or '.'";
          }
        }
        table.glyph[strip.first + g][row] = bits;
      }
    }
  }
  return table;
}

}  // namespace pc::font_strips
