// PNG: what is written reads back as it was, in both colour forms; the files carry no chunk
// that could differ between two runs; broken or unsuitable files are refused with the reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/png.h"
#include "tests/support/builders.h"

namespace {

// Red equals the palette index, so no two of the 256 entries match and a wrong index shows up as a
// wrong colour. Index 200 gives (200, 55, 120), as 1400 & 0xFF is 120.
imagelib::Picture picture(int width, int height) {
  return testkit::pattern_picture(
      width, height, [](int x, int y) { return (x * 5 + y * 3) & 0xFF; },
      [](int i) {
        return testkit::PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                     static_cast<uint8_t>((i * 7) & 0xFF)};
      });
}

// Pixels are pushed row by row as 0xRRGGBB. Red follows x, green follows y and blue mixes both, so
// swapped channels or axes are noticed: x = 2, y = 1 gives 0x4A0B03.
png::RgbImage rgb_image(int width, int height) {
  png::RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(static_cast<uint32_t>((x * 37) & 0xFF) << 16 |
                             static_cast<uint32_t>((y * 11) & 0xFF) << 8 |
                             static_cast<uint32_t>((x ^ y) & 0xFF));
  return image;
}

// The chunk types of a PNG file in order ("" when the bytes are not laid out as chunks).
std::vector<std::string> chunk_types(const std::vector<uint8_t>& file) {
  std::vector<std::string> types;
  size_t at = 8;  // the signature
  // A chunk with no data still takes 12 bytes (length, type and CRC, 4 each), so this bound keeps
  // the reads of length and type inside the file.
  while (at + 12 <= file.size()) {
    // The length is stored high byte first. Each byte is widened before its shift, since a byte of
    // 0x80 or more shifted by 24 would not fit a signed int.
    const uint32_t length = uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 |
                            uint32_t{file[at + 2]} << 8 | file[at + 3];
    types.emplace_back(reinterpret_cast<const char*>(&file[at + 4]), 4);
    // The stored length counts the data alone. IHDR has 13 data bytes, so the walk goes from 8 to
    // 8 + 12 + 13 = 33.
    at += 12 + static_cast<size_t>(length);
  }
  // A length that runs past the end, or a tail under 12 bytes, stops the walk off the file's end.
  // The lone "" then matches no expected list.
  if (at != file.size()) types.assign(1, "");
  return types;
}

// The chunk types with the run of IDAT chunks as one.
std::vector<std::string> chunk_kinds(const std::vector<uint8_t>& file) {
  std::vector<std::string> kinds;
  // Only neighbouring IDATs merge, so the tests don't depend on how many pieces the pixel data is
  // split into, while a repeated chunk of another type still shows.
  for (const std::string& t : chunk_types(file))
    if (kinds.empty() || kinds.back() != t || t != "IDAT") kinds.push_back(t);
  return kinds;
}

std::string scratch_dir() {
  std::string templ = testing::TempDir() + "kvd_png_XXXXXX";
  // mkdtemp replaces the X's in place, hence the writable buffer. EXPECT is used because ASSERT
  // can't return from a function that has a result.
  EXPECT_NE(mkdtemp(templ.data()), nullptr);
  return templ;
}

TEST(Png, PalettePicturesReadBackWithEveryColour) {
  // In the 320x200 picture one row already uses all 256 indices, since 5 is odd and x * 5 repeats
  // only after 256 steps. The 37x23 one stops at 36 * 5 + 22 * 3 = 246.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{37, 23}, std::pair{320, 200},
                                      std::pair{3, 700}}) {
    const imagelib::Picture original = picture(width, height);
    const std::vector<uint8_t> file = png::encode_palette(original);
    ASSERT_FALSE(file.empty()) << width << "x" << height;
    imagelib::Picture back;
    ASSERT_EQ(png::decode_palette(file, back), png::PaletteRead::OK) << width << "x" << height;
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, height);
    EXPECT_EQ(back.pixels, original.pixels) << width << "x" << height;
    EXPECT_EQ(back.palette, original.palette) << width << "x" << height;

    // Read as RGB, every pixel is its palette entry.
    png::RgbImage rgb;
    ASSERT_TRUE(png::decode_rgb(file, rgb));
    // Must hold before the loop, which indexes the original's pixels by the decoded count.
    ASSERT_EQ(rgb.pixels.size(), original.pixels.size());
    // Mismatches are counted so that a broken decoder gives one failure, not up to 64000.
    size_t wrong = 0;
    for (size_t i = 0; i < rgb.pixels.size(); ++i) {
      const uint8_t* c = &original.palette[3 * original.pixels[i]];
      // The outer brackets are needed: != binds tighter than |.
      wrong += rgb.pixels[i] != (uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]);
    }
    EXPECT_EQ(wrong, 0u) << width << "x" << height;
  }
}

TEST(Png, RgbPicturesReadBackPixelForPixel) {
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{320, 200}, std::pair{640, 400},
                                      std::pair{17, 3}}) {
    const png::RgbImage original = rgb_image(width, height);
    const std::vector<uint8_t> file = png::encode_rgb(width, height, original.pixels.data());
    png::RgbImage back;
    ASSERT_TRUE(png::decode_rgb(file, back)) << width << "x" << height;
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, height);
    EXPECT_EQ(back.pixels, original.pixels) << width << "x" << height;
  }
}

TEST(Png, TheSamePixelsGiveTheSameBytesAndNoOtherChunks) {
  const png::RgbImage screen = rgb_image(320, 200);
  const std::vector<uint8_t> rgb = png::encode_rgb(320, 200, screen.pixels.data());
  EXPECT_EQ(png::encode_rgb(320, 200, screen.pixels.data()), rgb);
  EXPECT_EQ(chunk_kinds(rgb), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // Offsets 24 and 25 follow the signature (8), IHDR's length and type (8) and width and height
  // (8). The size is asserted first so that both reads stay in range.
  ASSERT_GT(rgb.size(), 25u);
  EXPECT_EQ(rgb[24], 8) << "8 bits a channel";
  EXPECT_EQ(rgb[25], 2) << "colour type RGB";

  const imagelib::Picture pic = picture(37, 23);
  const std::vector<uint8_t> palette = png::encode_palette(pic);
  EXPECT_EQ(png::encode_palette(pic), palette);
  EXPECT_EQ(chunk_kinds(palette), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  ASSERT_GT(palette.size(), 25u);
  EXPECT_EQ(palette[24], 8) << "8 bits a pixel";
  EXPECT_EQ(palette[25], 3) << "colour type palette";
}

TEST(Png, EncodersRefusePicturesWithoutPixels) {
  // A real pixel to point at, so the sizes are the only ground for refusal.
  const uint32_t one = 0x123456;
  EXPECT_TRUE(png::encode_rgb(0, 1, &one).empty());
  EXPECT_TRUE(png::encode_rgb(1, 0, &one).empty());
  EXPECT_TRUE(png::encode_rgb(-1, 1, &one).empty());
  // Still claims 4x4 but holds 15 pixels: the count has to agree with the sides.
  imagelib::Picture short_of_pixels = picture(4, 4);
  short_of_pixels.pixels.pop_back();
  EXPECT_TRUE(png::encode_palette(short_of_pixels).empty());
  EXPECT_TRUE(png::encode_palette(imagelib::Picture{}).empty());
}

TEST(Png, UnsuitableFilesAreRefusedWithTheReasonAndLeaveTheOutputAlone) {
  const std::vector<uint8_t> palette_file = png::encode_palette(picture(9, 7));
  const png::RgbImage screen = rgb_image(9, 7);
  const std::vector<uint8_t> rgb_file = png::encode_rgb(9, 7, screen.pixels.data());
  // One pixel over the limit. The encoder accepts it; the limit applies when reading into a
  // palette picture, and decode_rgb still takes the file.
  const std::vector<uint8_t> wide_file =
      png::encode_palette(picture(imagelib::PCX_MAX_SIDE + 1, 1));
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    png::PaletteRead palette_result;
    bool reads_as_rgb;
  };
  // The first 20 bytes end after IHDR's width. Dropping the last 20 removes the 12-byte IEND and
  // the final 8 bytes of the IDAT before it.
  const Case cases[] = {
      {"nothing", {}, png::PaletteRead::NOT_PNG, false},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, png::PaletteRead::NOT_PNG, false},
      {"cut in the header", {palette_file.begin(), palette_file.begin() + 20},
       png::PaletteRead::NOT_PNG, false},
      {"cut in the pixels", {palette_file.begin(), palette_file.end() - 20},
       png::PaletteRead::NOT_PNG, false},
      {"true colour", rgb_file, png::PaletteRead::NO_PALETTE, true},
      {"wider than a PCX holds", wide_file, png::PaletteRead::TOO_LARGE, true},
  };
  for (const Case& c : cases) {
    // Starts with known contents, so that a decoder writing to its output before it refuses is
    // caught.
    imagelib::Picture out = picture(2, 2);
    const imagelib::Picture before = out;
    EXPECT_EQ(png::decode_palette(c.file, out), c.palette_result) << c.name;
    EXPECT_EQ(out.pixels, before.pixels) << c.name;
    EXPECT_EQ(out.width, before.width) << c.name;

    png::RgbImage rgb{1, 1, {0xABCDEF}};
    EXPECT_EQ(png::decode_rgb(c.file, rgb), c.reads_as_rgb) << c.name;
    // A successful read replaces the marker pixel, so only refusals are checked for it.
    if (!c.reads_as_rgb) {
      EXPECT_EQ(rgb.pixels, std::vector<uint32_t>{0xABCDEF}) << c.name;
    }
  }
}

TEST(Png, FileFormsWriteWholeFilesAndNameThePathInTheirMessages) {
  const std::string dir = scratch_dir();
  const imagelib::Picture pic = picture(12, 5);
  std::string error;
  ASSERT_TRUE(png::write_palette_file(dir + "/pic.png", pic, error)) << error;
  std::ifstream in(dir + "/pic.png", std::ios::binary);
  const std::vector<uint8_t> written(std::istreambuf_iterator<char>(in), {});
  // Comparing with a second encoding works because equal pictures encode to equal bytes.
  EXPECT_EQ(written, png::encode_palette(pic)) << "the file is the encoder's bytes";
  imagelib::Picture back;
  ASSERT_TRUE(png::read_palette_file(dir + "/pic.png", back, error)) << error;
  EXPECT_EQ(back.pixels, pic.pixels);

  const png::RgbImage screen = rgb_image(6, 4);
  ASSERT_TRUE(png::write_rgb_file(dir + "/screen.png", 6, 4, screen.pixels.data()));
  png::RgbImage screen_back;
  ASSERT_TRUE(png::read_rgb_file(dir + "/screen.png", screen_back));
  EXPECT_EQ(screen_back.pixels, screen.pixels);

  // The RGB file forms report failure by their result alone, so there is no message to compare.
  EXPECT_FALSE(png::read_rgb_file(dir + "/missing.png", screen_back));
  EXPECT_FALSE(png::write_rgb_file(dir + "/no/such/folder.png", 6, 4, screen.pixels.data()));

  // Shared by the reading cases below and never reset, so one check after the loop covers them.
  imagelib::Picture out;
  struct Case {
    const char* name;
    std::function<bool(std::string& error)> call;
    std::string message;
  };
  const imagelib::Picture no_pixels;
  // "true colour" reads the screen.png written above, so that write has to come first. "no pixels"
  // names a folder that exists, leaving the picture as the only reason to refuse, and its message
  // carries no path.
  const Case cases[] = {
      {"missing",
       [&](std::string& e) { return png::read_palette_file(dir + "/missing.png", out, e); },
       dir + "/missing.png: cannot be opened"},
      {"true colour",
       [&](std::string& e) { return png::read_palette_file(dir + "/screen.png", out, e); },
       dir + "/screen.png: not a palette PNG (the picture needs a palette of up to 256 colours)"},
      {"no folder",
       [&](std::string& e) { return png::write_palette_file(dir + "/no/such.png", pic, e); },
       dir + "/no/such.png: cannot be written"},
      {"no pixels",
       [&](std::string& e) { return png::write_palette_file(dir + "/empty.png", no_pixels, e); },
       "the picture has no pixels to write"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so text left by the one before can't pass for this one's.
    std::string message;
    EXPECT_FALSE(c.call(message)) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  EXPECT_EQ(out.width, 0) << "a refused file leaves the picture alone";
}

}  // namespace
