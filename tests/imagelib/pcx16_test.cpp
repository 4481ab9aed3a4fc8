// The 16-colour PCX pictures (four planes of one bit a pixel, the palette in the header) and the
// mask a sprite of the 16-colour edition is drawn through.
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "format/pcx_codec.h"
#include "library_fixtures.h"

namespace {

using namespace imagelib_test;
namespace il = imagelib;

// A 16-colour picture: pixel (x, y) = pattern(x, y), palette entries 0..15 all different and
// entries 16..255 black, as a decoded 16-colour picture has them.
template <typename Pattern>
il::Picture picture16(int width, int height, Pattern pattern) {
  // The pattern sees x and y, and the tests here return values 0 to 15 from it, except where a
  // colour the encoder must refuse is wanted.
  il::Picture p = make_picture(width, height, pattern);
  // For i from 0 to 47 this gives 3, 8, 13 up to 238: no value repeats and none overflows a byte,
  // so a swapped entry or colour channel shows up in a comparison.
  for (int i = 0; i < il::PALETTE16_BYTES; ++i) p.palette[i] = static_cast<uint8_t>(i * 5 + 3);
  // The header holds 48 palette bytes, so the other entries cannot survive encoding. They must be
  // black here, or the round trip's comparison of whole palettes would fail.
  std::fill(p.palette.begin() + il::PALETTE16_BYTES, p.palette.end(), 0);
  return p;
}

// Takes everything after the header as row data. That holds for the 16-colour form, which has no
// palette behind its rows. The input must be at least a header long.
std::vector<uint8_t> row_data(const std::vector<uint8_t>& pcx) {
  return std::vector<uint8_t>(pcx.begin() + il::IMAGE_HEADER_SIZE, pcx.end());
}

struct Size {
  int width, height;
};

class Pcx16RoundTrip : public testing::TestWithParam<Size> {};

TEST_P(Pcx16RoundTrip, DecodesToThePixelsAndPaletteEncoded) {
  const auto [width, height] = GetParam();
  // The x / 5 term breaks the regular step along a row, and & 15 keeps the colours within what
  // four planes can hold.
  const auto p =
      picture16(width, height, [](int x, int y) { return (x * 7 + y * 3 + x / 5) & 15; });
  const std::vector<uint8_t> pcx = il::encode_pcx16(p);
  // An empty result is how the encoder reports a refusal.
  ASSERT_FALSE(pcx.empty());
  il::Picture back;
  ASSERT_TRUE(il::decode_pcx16(pcx, back));
  EXPECT_EQ(back.width, width);
  EXPECT_EQ(back.height, height);
  EXPECT_EQ(back.pixels, p.pixels);
  EXPECT_EQ(back.palette, p.palette);
}

// The widths sit around the byte and line borders: 7, 8 and 9 pixels end before, on and after a
// byte's edge, 16 fills a 2-byte line exactly, and 17 needs a third byte and so a 4-byte line.
INSTANTIATE_TEST_SUITE_P(Sizes, Pcx16RoundTrip,
                         testing::Values(Size{1, 1}, Size{7, 3}, Size{8, 2}, Size{9, 5},
                                         Size{16, 1}, Size{17, 4}, Size{37, 23}, Size{320, 200}),
                         [](const auto& info) {
                           // Names the cases "37x23" and the like, since GoogleTest accepts only
                           // letters, digits and underscores in a parameter's name.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(Pcx16Encoder, WritesAVersion5OneBitFourPlaneHeaderWithThePalette) {
  const auto p = picture16(37, 23, [](int x, int y) { return (x + y) & 15; });
  const std::vector<uint8_t> pcx = il::encode_pcx16(p);
  ASSERT_GT(pcx.size(), static_cast<size_t>(il::IMAGE_HEADER_SIZE));
  EXPECT_EQ(pcx[0], 0x0A);
  EXPECT_EQ(pcx[1], 5);
  EXPECT_EQ(pcx[2], 1);
  EXPECT_EQ(pcx[3], 1);
  EXPECT_EQ(il::pcx_width(pcx.data()), 37);
  EXPECT_EQ(il::pcx_height(pcx.data()), 23);
  EXPECT_EQ(pcx[65], 4);
  EXPECT_EQ(0, std::memcmp(&pcx[16], p.palette.data(), 48));
  // The rows and nothing behind them: they decode to exactly the data's end.
  const uint64_t total = il::pcx_decoded_size(pcx.data());
  // 37 pixels take 5 bytes a plane, rounded up to 6; with 4 planes and 23 rows that makes 552
  // bytes.
  EXPECT_EQ(total, 23u * 4u * 6u);
  const std::vector<uint8_t> rows = row_data(pcx);
  EXPECT_TRUE(
      il::decode_pcx_runs(rows.data(), rows.size(), total, [](uint64_t, uint8_t, uint32_t) {}));
  // With one byte fewer the same decode must fail, which proves that the last byte written belongs
  // to the rows. The callbacks do nothing because only the result matters here.
  EXPECT_FALSE(
      il::decode_pcx_runs(rows.data(), rows.size() - 1, total, [](uint64_t, uint8_t, uint32_t) {}));
}

TEST(Pcx16Encoder, BytesPerLineAreTheEvenCountThatHoldsARow) {
  // Lines grow in steps of 16 pixels: 16 still fits in 2 bytes, 17 needs 4, 33 needs 6. Only the
  // first pair spells out its type; the list takes its element type from it.
  for (const auto& [width, bytes_per_line] :
       {std::pair{1, 2}, {8, 2}, {9, 2}, {16, 2}, {17, 4}, {32, 4}, {33, 6}, {320, 40}}) {
    const std::vector<uint8_t> pcx =
        il::encode_pcx16(picture16(width, 1, [](int, int) { return 0; }));
    EXPECT_EQ(il::pcx_bytes_per_line(pcx.data()), bytes_per_line) << width;
  }
}

TEST(Pcx16Encoder, CodesEachPlanesLineOnItsOwn) {
  // 3 pixels of colours 1, 2, 15: plane 0 has bits 1 0 1, plane 1 0 1 1, planes 2 and 3 0 0 1;
  // each line is 2 bytes, the second all padding.
  const auto p = picture16(3, 1, [](int x, int) { return x == 0 ? 1 : x == 1 ? 2 : 15; });
  // The leftmost pixel is the highest bit, so 101 becomes A0h, 011 becomes 60h and 001 becomes
  // 20h. Each is below C0h and stands for itself without a run count.
  EXPECT_EQ(row_data(il::encode_pcx16(p)),
            (std::vector<uint8_t>{0xA0, 0x00, 0x60, 0x00, 0x20, 0x00, 0x20, 0x00}));
  // Colours 1 1 0 0 0 0 0 0: plane 0's first byte C0h needs a run of one; the zeros of the other
  // planes are runs that stop at each line's end.
  const auto q = picture16(8, 1, [](int x, int) { return x < 2 ? 1 : 0; });
  // Seven zero bytes follow C0h in the decoded data. Coded across line ends they would be a single
  // C7h 00h; here plane 0's padding stands alone and each later plane gets its own C2h 00h.
  EXPECT_EQ(row_data(il::encode_pcx16(q)),
            (std::vector<uint8_t>{0xC1, 0xC0, 0x00, 0xC2, 0x00, 0xC2, 0x00, 0xC2, 0x00}));
}

TEST(Pcx16Encoder, RefusesPicturesItCannotDescribe) {
  // Colour 16 needs a fifth bit, and there are only four planes. One such pixel in each row is
  // enough for a refusal.
  EXPECT_TRUE(
      il::encode_pcx16(picture16(4, 4, [](int x, int) { return x == 3 ? 16 : 0; })).empty());
  EXPECT_TRUE(il::encode_pcx16(picture16(0, 4, [](int, int) { return 0; })).empty());
  // Fifteen pixels for a 4 x 4 picture: the size and the pixel count must agree.
  auto short_of_pixels = picture16(4, 4, [](int, int) { return 0; });
  short_of_pixels.pixels.pop_back();
  EXPECT_TRUE(il::encode_pcx16(short_of_pixels).empty());
}

// A 10 x 2 picture put together by hand, 2 bytes a plane's line.
//   row 0: colours 0 1 2 3 4 5 6 7 8 15; plane 0 01010101 01, plane 1 00110011 01,
//          plane 2 00001111 01, plane 3 00000000 11 (C0h written as a run of one);
//   row 1: colour 9 everywhere, the padding bits set in planes 0 and 3; a run of four 0 bytes
//          covers planes 1 and 2.
std::vector<uint8_t> hand_pcx16() {
  // The zero fill also sets xmin and ymin, so the width is 9 - 0 + 1 = 10 and the height 1 - 0 + 1
  // = 2.
  std::vector<uint8_t> pcx(il::IMAGE_HEADER_SIZE, 0);
  pcx[0] = 0x0A;
  pcx[1] = 5;
  pcx[2] = 1;
  pcx[3] = 1;
  pcx[8] = 9;   // xmax
  pcx[10] = 1;  // ymax
  for (int i = 0; i < 48; ++i) pcx[16 + i] = static_cast<uint8_t>(200 + i);
  pcx[65] = 4;
  pcx[66] = 2;  // bytes per line
  // Row 1 starts at C2h FFh. The run C4h 00h after it crosses a line end, which the encoder does
  // not write but the decoder has to accept.
  const std::vector<uint8_t> rows = {0x55, 0x40, 0x33, 0x40, 0x0F, 0x40, 0x00, 0xC1,
                                     0xC0, 0xC2, 0xFF, 0xC4, 0x00, 0xC2, 0xFF};
  pcx.insert(pcx.end(), rows.begin(), rows.end());
  return pcx;
}

TEST(Pcx16Decoder, ReadsAPictureMadeByHand) {
  il::Picture p;
  ASSERT_TRUE(il::decode_pcx16(hand_pcx16(), p));
  EXPECT_EQ(p.width, 10);
  EXPECT_EQ(p.height, 2);
  // Plane 0 supplies the lowest bit of a colour and plane 3 the highest, so 9 is planes 0 and 3
  // together. The set padding bits of row 1 must not turn into pixels.
  EXPECT_EQ(p.pixels, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 15,  //
                                            9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
  for (int i = 0; i < 48; ++i) EXPECT_EQ(p.palette[i], 200 + i) << i;
  for (int i = 48; i < 768; ++i) ASSERT_EQ(p.palette[i], 0) << i;
}

// One way to spoil a good picture: the function edits the bytes in place, and each case gets a
// fresh copy from hand_pcx16.
struct BadPcx16 {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; a failing case is then shown by its description.
void PrintTo(const BadPcx16& c, std::ostream* os) { *os << c.what; }

class Pcx16DecoderRefuses : public testing::TestWithParam<BadPcx16> {};

TEST_P(Pcx16DecoderRefuses, AndKeepsItsOutput) {
  std::vector<uint8_t> pcx = hand_pcx16();
  GetParam().damage(pcx);
  il::Picture out;
  // A width of 99 and a single pixel 7 match nothing in the hand-made picture, so a decoder that
  // wrote its output before finishing its checks would be caught.
  out.width = 99;
  out.pixels = {7};
  EXPECT_FALSE(il::decode_pcx16(pcx, out));
  EXPECT_EQ(out.width, 99);
  EXPECT_EQ(out.pixels, std::vector<uint8_t>{7});
}

// Most cases change one header field and leave the rest valid, so the refusal hangs on that field.
// For "no width", xmin 10 against xmax 9 gives 9 - 10 + 1 = 0.
const BadPcx16 BAD_PCX16[] = {
    {"a 256-colour picture",
     [](auto& b) { b = il::encode_pcx(make_picture(10, 2, [](int x, int) { return x; })); }},
    {"byte 0 not 0Ah", [](auto& b) { b[0] = 0x0B; }},
    {"three planes", [](auto& b) { b[65] = 3; }},
    {"two bits a pixel", [](auto& b) { b[3] = 2; }},
    {"too few bytes a line for the width", [](auto& b) { b[66] = 1; }},
    {"no width", [](auto& b) { b[4] = 10; }},
    {"no height",
     [](auto& b) {
       // FFFFh is -1 as a signed 16-bit number, and -1 - 0 + 1 leaves 0 rows.
       b[10] = 0xFF;
       b[11] = 0xFF;
     }},
    {"rows cut short by a run", [](auto& b) { b.erase(b.end() - 2, b.end()); }},
    {"a run's value cut off",
     [](auto& b) {
       // The data now ends in a run count with no value behind it, unlike the case above, which
       // ends after a complete run.
       b.pop_back();
       b.back() = 0xC2;
     }},
    {"more rows than the data could hold",
     [](auto& b) {
       // ymax 7F00h asks for 32513 rows of 8 bytes, about 260000 bytes, while 15 bytes of row data
       // hold at most 7 runs of 63.
       b[10] = 0x00;
       b[11] = 0x7F;
     }},
    {"shorter than a header", [](auto& b) { b.erase(b.begin() + il::IMAGE_HEADER_SIZE - 1, b.end()); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, Pcx16DecoderRefuses, testing::ValuesIn(BAD_PCX16));

// The mask rule on a table of keyed sprites.
struct MaskCase {
  const char* what;
  int width, height;
  // The width must be at least 2 for that pixel to exist.
  std::function<int(int, int)> pattern;  // pixel (1, 0) is the key
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.what; }

class MaskRule : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskRule, MaskIs15WhereTheKeyWasAndTheSpriteIs0There) {
  const MaskCase& c = GetParam();
  const il::Picture keyed = make_picture(c.width, c.height, c.pattern);
  // Pixels are stored row by row, so index 1 is pixel (1, 0).
  const uint8_t key = keyed.pixels[1];
  il::MaskedSprite out;
  ASSERT_TRUE(il::mask_keyed_sprite(keyed, out)) << c.what;
  for (const il::Picture* p : {&out.image, &out.mask}) {
    EXPECT_EQ(p->width, c.width) << c.what;
    EXPECT_EQ(p->height, c.height) << c.what;
    EXPECT_EQ(p->palette, keyed.palette) << c.what;
    // This has to stop the test on a mismatch, because the loop below indexes both pictures by the
    // keyed sprite's size.
    ASSERT_EQ(p->pixels.size(), keyed.pixels.size()) << c.what;
  }
  EXPECT_EQ(out.mask.pixels[1], il::MASK_TRANSPARENT) << c.what;
  for (size_t i = 0; i < keyed.pixels.size(); ++i) {
    const bool transparent = keyed.pixels[i] == key;
    ASSERT_EQ(out.mask.pixels[i], transparent ? 15 : 0) << c.what << " pixel " << i;
    ASSERT_EQ(out.image.pixels[i], transparent ? 0 : keyed.pixels[i]) << c.what << " pixel " << i;
  }
}

// Mask 15 with sprite 0 keeps the background: (6 & 15) | 0 = 6. Mask 0 with sprite 4 replaces it:
// (6 & 0) | 4 = 4.
TEST_P(MaskRule, AndWithTheMaskThenOrWithTheSpriteDrawsTheKeyedSprite) {
  const MaskCase& c = GetParam();
  const il::Picture keyed = make_picture(c.width, c.height, c.pattern);
  const uint8_t key = keyed.pixels[1];
  il::MaskedSprite out;
  ASSERT_TRUE(il::mask_keyed_sprite(keyed, out));
  int checked = 0;
  for (int background = 0; background < 16; ++background) {
    for (size_t i = 0; i < keyed.pixels.size(); ++i) {
      const bool transparent = keyed.pixels[i] == key;
      if (!transparent && keyed.pixels[i] > 15) continue;  // only 16 colours reach the planes
      const int drawn = (background & out.mask.pixels[i]) | out.image.pixels[i];
      ASSERT_EQ(drawn, transparent ? background : keyed.pixels[i])
          << c.what << " pixel " << i << " on " << background;
      ++checked;
    }
  }
  // The key pixel alone accounts for 16 checks, one per background, so passing 16 proves that at
  // least one opaque pixel was compared too.
  EXPECT_GT(checked, 16) << c.what;
}

// In the key 7 case the formula also yields 7 at (5, 1) and (3, 2), so the key occurs beyond its
// own pixel. Opaque 0 pixels look like cleared ones in the sprite, and only the mask tells them
// apart.
const MaskCase MASK_CASES[] = {
    {"key 0, the game's clear colour", 9, 4,
     [](int x, int y) { return (x + y) % 3 == 1 ? 0 : 1 + (x + y) % 15; }},
    {"key 7, with opaque 0 pixels", 6, 3,
     [](int x, int y) { return x == 1 && y == 0 ? 7 : (x + 2 * y) % 8; }},
    {"key 15 and colours 0..15 in every row", 16, 2,
     [](int x, int y) { return x == 1 && y == 0 ? 15 : (x + y) & 15; }},
    {"only the key pixel is transparent", 9, 2,
     [](int x, int y) { return x == 1 && y == 0 ? 3 : 4; }},
    {"a 256-colour sprite keeps its colours", 5, 2,
     [](int x, int y) { return x == 1 && y == 0 ? 0xFD
                               : (x + y) % 2    ? 0xC0 + x
                                                : x + y; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, MaskRule, testing::ValuesIn(MASK_CASES));

TEST(MaskRule, NeedsAKeyPixel) {
  il::MaskedSprite out;
  out.image.width = 99;
  // One column has no pixel (1, 0). The second stored pixel exists, but it belongs to row 1 and
  // must not be taken for the key.
  EXPECT_FALSE(il::mask_keyed_sprite(make_picture(1, 4, [](int, int) { return 0; }), out));
  auto broken = make_picture(4, 4, [](int, int) { return 0; });
  broken.pixels.pop_back();
  EXPECT_FALSE(il::mask_keyed_sprite(broken, out));
  // Checked after both refusals, so neither may have touched the output.
  EXPECT_EQ(out.image.width, 99);
}

}  // namespace
