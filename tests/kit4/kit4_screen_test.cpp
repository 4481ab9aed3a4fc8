// The 16-colour kit on the planar screen: pictures shown from a library and buffer rectangles,
// read back from the four planes, clipped at every side of the screen, through the card's
// registers without disturbing a program's settings, at the card's video pace.
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "kit4_fixture.h"
#include "platform/dos/memory.h"
#include "platform/kit4/kit4.h"
#include "platform/machine/clock.h"
#include "platform/machine/ega.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

namespace {

using namespace kit4_test;

using Kit4Screen = Kit4Test;

// Goes through the card's own pixel reader, so a check made with it does not lean on the bit
// layout that put() and planes() share.
uint8_t screen_pixel(int x, int y) { return pc::ega_pixel(pc::machine()->ega, x, y); }

// One position for the picture's top-left corner, which may be negative or past the screen. The
// count in shown is worked out by hand, so the test's clipping loop is itself checked against it.
struct Placement {
  const char* what;
  int x, y;
  int shown;  // pixels of the 21 x 11 picture that land on the screen
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Placement; a failing case is then printed by its name.
void PrintTo(const Placement& c, std::ostream* os) { *os << c.what; }

// Each count is visible columns times visible rows. At x -3 columns 3..20 remain, 18 of them, with
// all 11 rows; at (-20, -10) only the picture's last pixel is left, at screen (0, 0).
const Placement PLACEMENTS[] = {
    {"top-left corner", 0, 0, 231},           {"not on a byte's edge", 5, 3, 231},
    {"starting inside a byte", 13, 100, 231}, {"screen's left", -3, 4, 18 * 11},
    {"screen's right", 310, 50, 10 * 11},     {"screen's top", 100, -5, 21 * 6},
    {"screen's bottom", 100, 195, 21 * 5},    {"bottom-right corner", 318, 198, 2 * 2},
    {"top-left, mostly off", -20, -10, 1},    {"left of the screen", -21, 0, 0},
    {"below the screen", 0, 200, 0},
};

// A width of 21 is two whole plane bytes and five pixels, so even at x 0 the last byte of a row is
// partly the picture's and partly what was there before.
constexpr int PIC_W = 21, PIC_H = 11;

class Kit4ShowImage : public Kit4Test, public testing::WithParamInterface<Placement> {};

// Builds the expected planes pixel by pixel from the noise already on the screen, then compares
// all four planes. A wrong bit beside the picture fails as surely as a wrong one inside it.
TEST_P(Kit4ShowImage, ThePicturesPixelsLandInThePlanesAndNothingElseChanges) {
  const Placement& c = GetParam();
  const auto p = busy_picture16(PIC_W, PIC_H);
  library("misc.gxl", {entry("brdr1.pcx", p)});
  kit4::Library lib;
  ASSERT_EQ(kit4::open_library("misc.gxl", lib), 0);
  noise_screen_and_odd_registers();
  // Taken after the noise call, so these are the odd settings that show_image must leave behind,
  // not the card's defaults.
  const pc::EgaRegisters program_settings = registers();
  uint8_t dac_before[768];
  pc::get_palette(dac_before);

  // Starts as the screen stands now; only visible pixels are replaced below, so the others must
  // keep their noise.
  Planes want = planes();
  int shown = 0;
  for (int y = 0; y < PIC_H; ++y) {
    for (int x = 0; x < PIC_W; ++x) {
      const int sx = c.x + x, sy = c.y + y;
      if (sx < 0 || sx >= SCREEN_W || sy < 0 || sy >= SCREEN_H) continue;
      put(want, sx, sy, p.pixels[y * PIC_W + x]);
      ++shown;
    }
  }
  ASSERT_EQ(shown, c.shown) << "the case's own count";

  // The entry was stored as "brdr1.pcx": asking in capitals also checks that the lookup ignores
  // case.
  ASSERT_EQ(
      kit4::show_image(lib, "BRDR1.PCX", static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)), 0);
  EXPECT_EQ(planes(), want);
  for (int y = 0; y < PIC_H; ++y) {
    for (int x = 0; x < PIC_W; ++x) {
      const int sx = c.x + x, sy = c.y + y;
      if (sx < 0 || sx >= SCREEN_W || sy < 0 || sy >= SCREEN_H) continue;
      ASSERT_EQ(screen_pixel(sx, sy), p.pixels[y * PIC_W + x]) << x << ", " << y;
    }
  }
  EXPECT_TRUE(same_registers(registers(), program_settings));
  uint8_t dac_after[768];
  pc::get_palette(dac_after);
  EXPECT_EQ(0, std::memcmp(dac_before, dac_after, sizeof dac_after)) << "the palette stays";
  EXPECT_EQ(kit4::close_library(lib), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Kit4ShowImage, testing::ValuesIn(PLACEMENTS));

TEST_F(Kit4Screen, APictureThatCannotBeShownLeavesTheScreen) {
  // Dropping the last 20 bytes leaves the header whole, so the fault shows only once the rows are
  // read; a show that drew as it decoded would already have changed the screen.
  auto cut = imagelib::encode_pcx16(busy_picture16(40, 30));
  cut.resize(cut.size() - 20);
  auto flat = imagelib::encode_pcx16(busy_picture16(40, 30));
  flat[imagelib::PCX_OFFSET_PLANES] = 1;
  library("misc.gxl", {{"cut.pcx", cut}, {"flat.pcx", flat}});
  // The record named closed is never opened, and stands for a library that is not open.
  kit4::Library lib, closed;
  ASSERT_EQ(kit4::open_library("misc.gxl", lib), 0);
  struct Case {
    const char* what;
    const kit4::Library* library;
    const char* image;
    int16_t result;
  };
  const Case cases[] = {
      {"missing picture", &lib, "pods.pcx", imagelib::KIT_NOT_FOUND},
      {"rows cut short", &lib, "cut.pcx", imagelib::KIT_SHORT_READ},
      {"one plane", &lib, "flat.pcx", kit4::KIT_NOT_PLANAR},
      {"closed record", &closed, "cut.pcx", kit4::KIT_BAD_ARGUMENT},
      {"no name", &lib, nullptr, kit4::KIT_BAD_ARGUMENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Noise is laid down afresh for each case, and the planes and registers are read after it, so
    // no case depends on what an earlier one left.
    noise_screen_and_odd_registers();
    const Planes before = planes();
    const pc::EgaRegisters program_settings = registers();
    EXPECT_EQ(kit4::show_image(*c.library, c.image, 10, 10), c.result);
    EXPECT_EQ(planes(), before);
    EXPECT_TRUE(same_registers(registers(), program_settings));
  }
  EXPECT_EQ(kit4::close_library(lib), 0);
}

// Buffer pixel (sx, sy) belongs at screen (x1, y1), and x2 and y2 are inclusive. Clipping one side
// must not shift the rest: with x1 -4 and sx 0, screen column 0 takes buffer column 4.
struct RectCase {
  const char* what;
  int sx, sy, x1, y1, x2, y2;
  int shown;  // pixels written
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.what; }

constexpr int BUF_W = 37, BUF_H = 23;

// A rectangle is limited by the buffer as well as the screen. From sx 30 a 20-column rectangle
// finds only columns 30..36, so 7 are written; from sy -4 five rows cover -4..0, so only the last
// one is.
const RectCase RECT_CASES[] = {
    {"whole buffer at the corner", 0, 0, 0, 0, 36, 22, 37 * 23},
    {"part of it, not on byte edges", 3, 5, 9, 17, 30, 26, 22 * 10},
    {"one pixel", 36, 22, 319, 199, 319, 199, 1},
    {"within one byte", 2, 2, 17, 40, 21, 41, 5 * 2},
    {"screen's left", 0, 0, -4, 10, 12, 20, 13 * 11},
    {"screen's right", 0, 0, 300, 10, 336, 20, 20 * 11},
    {"screen's top", 0, 0, 40, -3, 60, 5, 21 * 6},
    {"screen's bottom", 0, 0, 40, 190, 60, 210, 21 * 10},
    {"past the buffer's right", 30, 0, 100, 100, 119, 104, 7 * 5},
    {"past the buffer's bottom", 0, 20, 100, 100, 104, 119, 5 * 3},
    {"before the buffer's left", -2, 0, 100, 100, 104, 104, 3 * 5},
    {"before the buffer's top", 0, -4, 100, 100, 104, 104, 5 * 1},
    {"no columns", 0, 0, 50, 50, 49, 60, 0},
    {"no rows", 0, 0, 50, 50, 60, 49, 0},
    {"off the buffer", 37, 0, 50, 50, 60, 60, 0},
};

class Kit4ShowRect : public Kit4Test, public testing::WithParamInterface<RectCase> {};

// Works out the expected planes with a plain test of both limits for each pixel, then demands the
// same planes and unchanged registers from show_buffer_rect.
TEST_P(Kit4ShowRect, TheBuffersPixelsLandInThePlanesAndNothingElseChanges) {
  const RectCase& c = GetParam();
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit4::create_buffer(BUF_W, BUF_H, buffer), 0);
  for (int y = 0; y < BUF_H; ++y)
    for (int x = 0; x < BUF_W; ++x)
      buffer_pixel(buffer, x, y) = static_cast<uint8_t>((x * 3 + y * 7 + x / 5) % 16);
  // The padding bytes and the block's slack: never shown.
  const uint32_t size = dos::far_block_size(buffer);
  // Column 37 is the byte after the last visible pixel of a row. Filled with colour 15, it would
  // show against the noise if a rectangle ran past the width.
  for (int y = 0; y < BUF_H; ++y) buffer_pixel(buffer, BUF_W, y) = 0x0F;
  // Rows take 38 bytes each from offset 128, so the slack begins at 128 + 38 * 23 = 1002 and runs
  // to the end of the block.
  for (uint32_t i = 128 + 38 * BUF_H; i < size; ++i) buffer[i] = 0x0F;
  noise_screen_and_odd_registers();
  const pc::EgaRegisters program_settings = registers();

  Planes want = planes();
  int shown = 0;
  // An empty rectangle needs no special case: with x1 50 and x2 49 the inner loop ends at -1 and
  // never runs, leaving the expected planes as they were.
  for (int k = 0; k <= c.y2 - c.y1; ++k) {
    for (int i = 0; i <= c.x2 - c.x1; ++i) {
      const int x = c.sx + i, y = c.sy + k, tx = c.x1 + i, ty = c.y1 + k;
      if (x < 0 || x >= BUF_W || y < 0 || y >= BUF_H) continue;
      if (tx < 0 || tx >= SCREEN_W || ty < 0 || ty >= SCREEN_H) continue;
      put(want, tx, ty, buffer_pixel(buffer, x, y));
      ++shown;
    }
  }
  ASSERT_EQ(shown, c.shown) << "the case's own count";

  ASSERT_EQ(kit4::show_buffer_rect(buffer, static_cast<int16_t>(c.sx), static_cast<int16_t>(c.sy),
                                   static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1),
                                   static_cast<int16_t>(c.x2), static_cast<int16_t>(c.y2)),
            0);
  EXPECT_EQ(planes(), want);
  EXPECT_TRUE(same_registers(registers(), program_settings));
  EXPECT_EQ(kit4::free_buffer(buffer), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Kit4ShowRect, testing::ValuesIn(RECT_CASES));

// The rectangle itself is valid, so the pointer is the only ground for refusal. The local array is
// not null, but it did not come from create_buffer.
TEST_F(Kit4Screen, ARectangleFromSomethingThatIsNoBufferIsRefused) {
  noise_screen_and_odd_registers();
  const Planes before = planes();
  uint8_t local[512] = {};
  EXPECT_EQ(kit4::show_buffer_rect(nullptr, 0, 0, 0, 0, 319, 199), kit4::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit4::show_buffer_rect(local, 0, 0, 0, 0, 319, 199), kit4::KIT_BAD_ARGUMENT);
  EXPECT_EQ(planes(), before);
}

// Multiplies before dividing, so the integer division loses less than a nanosecond; the counts
// used here stay far below 64-bit overflow.
uint64_t clocks_of_units(uint64_t units) {
  return pc::ns_to_clocks(units * 1000000000ull / pc::video_pace_bytes_per_second());
}

TEST_F(Kit4Screen, TheCardChargesTheVideoPaceByTheBytesEachPlaneTakes) {
  const auto full = busy_picture16(320, 200);
  library("w3-lscp.gxl", {entry("stcomp.pcx", full)});
  kit4::Library lib;
  ASSERT_EQ(kit4::open_library("w3-lscp.gxl", lib), 0);
  // Nothing is drawn into either buffer, since only the time taken is checked.
  uint8_t* screen = nullptr;
  ASSERT_EQ(kit4::create_buffer(320, 200, screen), 0);
  uint8_t* small = nullptr;
  ASSERT_EQ(kit4::create_buffer(16, 100, small), 0);
  noise_screen_and_odd_registers();

  struct Case {
    const char* what;
    // Held as a call to make later, so that the clock can be read immediately before and after it.
    std::function<int16_t()> show;
    uint64_t units;  // 2 a plane byte
  };
  const Case cases[] = {
      // 8000 bytes in each of four planes: a 13h screen's 64000.
      {"a whole-screen buffer",
       [&] { return kit4::show_buffer_rect(screen, 0, 0, 0, 0, 319, 199); }, 64000},
      {"a whole-screen picture", [&] { return kit4::show_image(lib, "stcomp.pcx", 0, 0); }, 64000},
      // Columns 6..14 touch bytes 0 and 1 of each row: 2 bytes x 4 planes x 2 units, 100 rows.
      {"nine columns over two bytes",
       [&] { return kit4::show_buffer_rect(small, 0, 0, 6, 0, 14, 99); }, 1600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The library and buffers were made before this reading, so their cost stays out. The picture
    // case does include show_image's own reading and decoding, yet is held to the same 64000 units
    // as the buffer.
    const uint64_t before = pc::clock_now();
    ASSERT_EQ(c.show(), 0);
    const uint64_t spent = pc::clock_now() - before;
    // Charged in pieces: what is still gathering, and a clock a piece rounded off.
    EXPECT_NEAR(static_cast<double>(spent), static_cast<double>(clocks_of_units(c.units)),
                static_cast<double>(clocks_of_units(pc::EGA_PACE_CHARGE_UNITS) +
                                    c.units / pc::EGA_PACE_CHARGE_UNITS + 2));
  }
  EXPECT_EQ(kit4::free_buffer(small), 0);
  EXPECT_EQ(kit4::free_buffer(screen), 0);
  EXPECT_EQ(kit4::close_library(lib), 0);
}

}  // namespace
