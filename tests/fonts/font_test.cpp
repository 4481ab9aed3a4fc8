// Checks the shapes both fonts promise: every printable character drawn and distinct, nothing
// drawn where no glyph was designed, letters standing on the rows their cell gives them, and
// the block and line characters meeting their neighbours.
#include "platform/machine/font.h"

#include <gtest/gtest.h>

#include <bitset>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Wraps one glyph table behind a function pointer, together with the row numbers its design
// promises, so that the same checks run on an 8-row and a 16-row font. The entries of FONTS feed
// the suite at the end, and each TEST_P fetches its entry with GetParam. The ink helpers reduce a
// glyph to its first row, last row or pixel count, which the tests compare with the promised
// numbers. Nothing is changed along the way, so the tests can run in any order.
struct Font {
    const char* name;
    int rows;
    uint8_t (*glyph_row)(int c, int r);
    int first_ink_row;  // rows above this stay blank in every printable glyph
    int cap_top;        // capitals and digits run from here to the baseline
    int x_top;          // the top of the lower-case body
    int baseline;
    int tail_bottom;    // the last row a descender reaches
    const char* tails;  // the printable glyphs that go below the baseline
    int line_row;       // the row the horizontal box lines run along

    // One byte is one row of eight pixels, with bit 7 at the left edge and bit 0 at the right.
    uint8_t row(int c, int r) const { return glyph_row(c, r); }
    bool has_ink(int c) const {
        for (int r = 0; r < rows; ++r)
            if (row(c, r) != 0) return true;
        return false;
    }
    // Gives -1 for a blank glyph, which lies below any first_ink_row and so fails the lower bound
    // in the row test.
    int top_ink_row(int c) const {
        for (int r = 0; r < rows; ++r)
            if (row(c, r) != 0) return r;
        return -1;
    }
    // Scans upwards from the last row. The -1 of a blank glyph would pass an upper bound by
    // itself, so callers need the top check as well.
    int bottom_ink_row(int c) const {
        for (int r = rows - 1; r >= 0; --r)
            if (row(c, r) != 0) return r;
        return -1;
    }
    int ink(int c) const {
        int n = 0;
        for (int r = 0; r < rows; ++r) n += static_cast<int>(std::bitset<8>(row(c, r)).count());
        return n;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Font's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Font& font, std::ostream* out) { *out << font.name; }

// The values are positional and follow the member order of Font. The lambdas capture nothing,
// which is what lets them convert to plain function pointers. The taller font also lists brackets
// and the bar as tails, because they run below its baseline.
const Font FONTS[] = {
    {"font8x8", 8, [](int c, int r) { return pc::FONT_8X8[c][r]; }, 0, 0, 2, 6, 7, "gjpqy,;_", 3},
    {"font8x16", 16, [](int c, int r) { return pc::FONT_8X16[c][r]; }, 1, 2, 5, 11, 14, "gjpqy,;_()[]{}|", 7},
};

// Codes above the printable range that carry a shape.
const std::vector<int> SHAPES = {176, 177, 178, 179, 180, 191, 192, 193, 194, 195,
                                 196, 197, 217, 218, 219, 220, 223, 254};

bool is_shape(int c) {
    for (int s : SHAPES)
        if (s == c) return true;
    return false;
}

// Space, control codes and codes from 127 up are shown as numbers, so 'A' prints as A but 219
// prints as 219.
std::string glyph_name(int c) {
    return c > 32 && c < 127 ? std::string(1, char(c)) : std::to_string(c);
}

class FontTest : public testing::TestWithParam<Font> {};

TEST_P(FontTest, OnlyPrintableCharactersAndShapesHaveInk) {
    const Font& f = GetParam();
    for (int c = 0; c < 256; ++c) {
        // The comparison works both ways: a missing glyph fails, and so does stray ink in space,
        // 127 or any code absent from SHAPES.
        const bool designed = (c >= 33 && c <= 126) || is_shape(c);
        EXPECT_EQ(f.has_ink(c), designed) << glyph_name(c);
    }
}

TEST_P(FontTest, DrawnGlyphsAreAllDifferent) {
    const Font& f = GetParam();
    for (int a = 0; a < 256; ++a) {
        // Blank glyphs are all alike and would fail against one another. A blank b needs no such
        // skip, since it differs from an inked a.
        if (!f.has_ink(a)) continue;
        for (int b = a + 1; b < 256; ++b) {
            bool same = true;
            for (int r = 0; r < f.rows && same; ++r) same = f.row(a, r) == f.row(b, r);
            EXPECT_FALSE(same) << glyph_name(a) << " and " << glyph_name(b);
        }
    }
}

TEST_P(FontTest, PrintableGlyphsStayInsideTheirRowsAndLeaveTheLastColumnBlank) {
    const Font& f = GetParam();
    const std::string tails = f.tails;
    for (int c = 33; c <= 126; ++c) {
        const bool tail = tails.find(char(c)) != std::string::npos;
        EXPECT_GE(f.top_ink_row(c), f.first_ink_row) << glyph_name(c);
        // In the 8-row font 'A' may reach row 6 and 'g' row 7.
        EXPECT_LE(f.bottom_ink_row(c), tail ? f.tail_bottom : f.baseline) << glyph_name(c);
        if (tail) {
            // A glyph listed in tails must really descend, so a stale entry in that string fails
            // too.
            EXPECT_GT(f.bottom_ink_row(c), f.baseline) << glyph_name(c);
        }
        if (c == '_') continue;  // underscores join into a line
        for (int r = 0; r < f.rows; ++r) {
            // The blank right-hand column keeps neighbouring characters apart.
            EXPECT_EQ(f.row(c, r) & 1, 0) << glyph_name(c) << " row " << r;
        }
    }
}

TEST_P(FontTest, LettersAndDigitsShareTheirHeights) {
    const Font& f = GetParam();
    struct Group {
        std::string chars;
        int top;
        int bottom;
    };
    // f, i, j and t belong to no group, so their exact heights are not checked here.
    const Group groups[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", f.cap_top, f.baseline},
        {"bdhkl", f.cap_top, f.baseline},
        {"acemnorsuvwxz", f.x_top, f.baseline},
        {"gpqy", f.x_top, f.tail_bottom},
    };
    for (const Group& g : groups) {
        for (char c : g.chars) {
            EXPECT_EQ(f.top_ink_row(c), g.top) << c;
            EXPECT_EQ(f.bottom_ink_row(c), g.bottom) << c;
        }
    }
}

TEST_P(FontTest, BoxLinesReachTheEdgesTheyJoin) {
    const Font& f = GetParam();
    struct Line {
        int code;
        bool up, down, left, right;
    };
    const Line lines[] = {
        {196, false, false, true, true}, {179, true, true, false, false},
        {218, false, true, false, true}, {191, false, true, true, false},
        {192, true, false, false, true}, {217, true, false, true, false},
        {195, true, true, false, true},  {180, true, true, true, false},
        {194, false, true, true, true},  {193, true, false, true, true},
        {197, true, true, true, true},
    };
    // Bit 4 is the fourth pixel from the left.
    const uint8_t column = 0x10;  // the vertical line's column
    for (const Line& l : lines) {
        // Each side is tested for absence as well as presence: 218 must show the column in its
        // last row and leave it clear in row 0. This works because line_row is neither the first
        // nor the last row, so the horizontal stroke cannot be mistaken for a vertical one.
        EXPECT_EQ((f.row(l.code, 0) & column) != 0, l.up) << l.code;
        EXPECT_EQ((f.row(l.code, f.rows - 1) & column) != 0, l.down) << l.code;
        EXPECT_EQ((f.row(l.code, f.line_row) & 0x80) != 0, l.left) << l.code;
        EXPECT_EQ((f.row(l.code, f.line_row) & 0x01) != 0, l.right) << l.code;
    }
}

TEST_P(FontTest, BlocksAndShadesCoverTheirShareOfTheCell) {
    const Font& f = GetParam();
    const int half = f.rows / 2;
    for (int r = 0; r < f.rows; ++r) {
        EXPECT_EQ(f.row(219, r), 0xFF) << r;
        // The lower and upper halves split at the same row, 4 or 8, so together they fill the cell
        // without overlapping.
        EXPECT_EQ(f.row(220, r), r >= half ? 0xFF : 0x00) << r;
        EXPECT_EQ(f.row(223, r), r < half ? 0xFF : 0x00) << r;
    }
    const int cell = 8 * f.rows;
    // Multiplying instead of dividing keeps the shares exact. For 8 rows the cell has 64 pixels,
    // so the three shades need 16, 32 and 48.
    EXPECT_EQ(f.ink(176) * 4, cell);
    EXPECT_EQ(f.ink(177) * 2, cell);
    EXPECT_EQ(f.ink(178) * 4, cell * 3);
    EXPECT_GT(f.ink(254), 0);
    EXPECT_LT(f.ink(254), cell / 2);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothFonts, FontTest, testing::ValuesIn(FONTS),
                         [](const testing::TestParamInfo<Font>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
