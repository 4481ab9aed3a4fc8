// The work-buffer blitter: clip order, replaced source positions, keyed and unkeyed sprites,
// the pair drawing, the mirrored column mapping, the drawing forms by corner and size,
// present_rect, copy_image_rect, draw_background's rectangles and the hub's clip window; no
// write ever leaves its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/blitter.h"
#include "platform/dos/memory.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine_test::make_image;
using engine_test::make_work_buffer;
using engine_test::pixel;

constexpr uint8_t WORK_FILL = 0xEE;  // what the work buffer holds before a blit

// Source pixel value that names its column and row: 1 + x + 16 * y (never 0 for small x, y).
int column_code(int x, int y) { return 1 + x + 16 * y; }

class BlitterTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    blit::bind(&state_);
    state_.work_buffer = keep(make_work_buffer(WORK_FILL));
    state_.viewport = blit::Viewport{.left = 30, .right = 290, .top = 30, .bottom = 170,
                                     .wrap_x = 30, .wrap_y = 170, .scroll_margin = 20};
  }
  uint8_t* work() { return state_.work_buffer; }
  blit::BlitterState state_{};
};

// --- Clipping ------------------------------------------------------------------------------

TEST_F(BlitterTest, AClippedSpriteAtOrBeyondRightPlusSixDrawsNothing) {
  uint8_t* sprite = keep(make_image(16, 8, [](int x, int y) { return column_code(x, y); }));
  const std::vector<uint8_t> before(work(), work() + engine_test::WORK_BYTES);
  for (int16_t x1 : {296, 297, 310}) {
    blit::blit_sprite(sprite, work(), x1, 50, x1 + 16, 58, 0, 0, 16, 320, 0, 2, 1);
    blit::blit_sprite(sprite, work(), x1, 50, x1 + 16, 58, 0, 0, 16, 320, 0, -2, 1);
  }
  EXPECT_EQ(std::vector<uint8_t>(work(), work() + engine_test::WORK_BYTES), before);
  // One column further left is drawn: x2 is cut to right + 6 = 296, so the sprite is one
  // pixel wide and its single pair reaches columns 295 and 296.
  blit::blit_sprite(sprite, work(), 295, 50, 311, 58, 0, 0, 16, 320, 0, 2, 1);
  EXPECT_EQ(pixel(work(), 295, 50), column_code(0, 0));
  EXPECT_EQ(pixel(work(), 296, 50), column_code(1, 0));
  EXPECT_EQ(pixel(work(), 297, 50), WORK_FILL);
}

struct TopClipCase {
  int16_t y1;
  int16_t caller_source_y;
  int first_source_row;  // the source row drawn on window row `top`
};

TEST_F(BlitterTest, ASpriteAboveTheTopIsDrawnFromSourceRowTopMinusY1) {
  for (const TopClipCase c : {TopClipCase{20, 0, 10}, TopClipCase{20, 3, 10},
                              TopClipCase{29, 0, 1}, TopClipCase{25, 7, 5}}) {
    std::memset(work(), WORK_FILL, engine_test::WORK_BYTES);
    uint8_t* sprite = keep(make_image(16, 16, [](int x, int y) { return column_code(x, y); }));
    blit::blit_sprite(sprite, work(), 100, c.y1, 116, c.y1 + 16, 0, c.caller_source_y, 16, 320,
                      0, 2, 1);
    SCOPED_TRACE(c.y1);
    EXPECT_EQ(pixel(work(), 100, 29), WORK_FILL);
    EXPECT_EQ(pixel(work(), 100, 30), column_code(0, c.first_source_row));
    EXPECT_EQ(pixel(work(), 103, 31), column_code(3, c.first_source_row + 1));
  }
}

struct LeftClipCase {
  int16_t x1;
  int16_t caller_source_x;
  int first_source_column;  // shown at column left - 2
};

TEST_F(BlitterTest, ASpriteLeftOfTheWindowIsReadFromTheReplacedSourceColumn) {
  for (const LeftClipCase c : {LeftClipCase{20, 0, 8}, LeftClipCase{20, 5, 8},
                               LeftClipCase{26, 1, 2}}) {
    std::memset(work(), WORK_FILL, engine_test::WORK_BYTES);
    uint8_t* sprite = keep(make_image(16, 4, [](int x, int y) { return column_code(x, y); }));
    blit::blit_sprite(sprite, work(), c.x1, 60, c.x1 + 16, 64, c.caller_source_x, 0, 16, 320, 0,
                      2, 1);
    SCOPED_TRACE(c.x1);
    EXPECT_EQ(pixel(work(), 27, 60), WORK_FILL);
    EXPECT_EQ(pixel(work(), 28, 60), column_code(c.first_source_column, 0));
    EXPECT_EQ(pixel(work(), 29, 61), column_code(c.first_source_column + 1, 1));
  }
}

TEST_F(BlitterTest, TheBottomClipKeepsRowBottomAndDropsTheRowsBelow) {
  uint8_t* sprite = keep(make_image(16, 16, [](int x, int y) { return column_code(x, y); }));
  blit::blit_sprite(sprite, work(), 100, 160, 116, 176, 0, 0, 16, 320, 0, 2, 1);
  EXPECT_EQ(pixel(work(), 100, 170), column_code(0, 10));  // bottom + 1 is the limit
  EXPECT_EQ(pixel(work(), 100, 171), WORK_FILL);
}

// --- Keys ----------------------------------------------------------------------------------

TEST_F(BlitterTest, AnUnkeyedBlitLeavesColourZeroOut) {
  // Pixel (1, 0) is 5, which an unkeyed blit draws; the 0s stay out.
  uint8_t* sprite = keep(make_image(8, 2, [](int x, int y) { return (x + y) % 2 ? 5 : 0; }));
  blit::blit_sprite(sprite, work(), 100, 80, 108, 82, 0, 0, 8, 320, 0, 2, 1);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(pixel(work(), 100 + x, 80), (x % 2) ? 5 : WORK_FILL) << x;
    EXPECT_EQ(pixel(work(), 100 + x, 81), (x % 2) ? WORK_FILL : 5) << x;
  }
}

TEST_F(BlitterTest, AKeyedBlitWithKeyFiveLeavesOutEveryFiveAndDrawsEveryZero) {
  // Row 0: 0 5 0 5 ...; pixel (1, 0) is the key 5.
  uint8_t* sprite = keep(make_image(8, 1, [](int x, int) { return x % 2 ? 5 : 0; }));
  blit::blit_sprite(sprite, work(), 100, 80, 108, 81, 0, 0, 8, 320, 1, 2, 1);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(pixel(work(), 100 + x, 80), (x % 2) ? WORK_FILL : 0) << x;
}

// --- Pair drawing --------------------------------------------------------------------------

struct WidthCase {
  int16_t w;       // x2 - x1
  int drawn;       // pixels a row gets as stored
  int drawn_mirrored;
};

TEST_F(BlitterTest, RowsGetTheSmallestEvenPixelCountOfAtLeastWidthLessTwoOrFour) {
  for (const WidthCase c : {WidthCase{1, 2, 2}, WidthCase{2, 2, 2}, WidthCase{3, 2, 2},
                            WidthCase{4, 2, 2}, WidthCase{5, 4, 2}, WidthCase{6, 4, 2},
                            WidthCase{7, 6, 4}, WidthCase{16, 14, 12}, WidthCase{17, 16, 14}}) {
    SCOPED_TRACE(c.w);
    // Two rows, row 1 drawn: a narrow mirrored read that starts before the row's first byte
    // then finds row 0's last pixels instead of the header.
    uint8_t* sprite = keep(make_image(32, 2, [](int x, int) { return 1 + x; }));
    for (int direction : {2, -2}) {
      std::memset(work(), WORK_FILL, engine_test::WORK_BYTES);
      blit::blit_sprite(sprite, work(), 100, 90, 100 + c.w, 91, 0, 1, 32, 320, 0,
                        static_cast<int16_t>(direction), 1);
      int drawn = 0;
      while (pixel(work(), 100 + drawn, 90) != WORK_FILL) ++drawn;
      EXPECT_EQ(drawn, direction > 0 ? c.drawn : c.drawn_mirrored) << direction;
    }
  }
}

TEST_F(BlitterTest, ASpriteDrawnWithItsStrideLeavesOutItsLastTwoColumns) {
  uint8_t* sprite = keep(make_image(16, 2, [](int x, int y) { return column_code(x, y); }));
  blit::blit_sprite(sprite, work(), 100, 90, 116, 92, 0, 0, 16, 320, 0, 2, 1);
  for (int j = 0; j < 14; ++j) EXPECT_EQ(pixel(work(), 100 + j, 91), column_code(j, 1)) << j;
  EXPECT_EQ(pixel(work(), 114, 91), WORK_FILL);
  EXPECT_EQ(pixel(work(), 115, 91), WORK_FILL);
}

// --- Mirrored column mapping ---------------------------------------------------------------

struct MirrorCase {
  const char* what;
  int16_t stride;
  int16_t x1;
  // Destination column x1 + j shows source column first_source - j, for j < count.
  int first_dest;
  int first_source;
  int count;
};

TEST_F(BlitterTest, MirroredSpritesMapDestinationColumnsBackToTheirSourceColumns) {
  const MirrorCase cases[] = {
      // Unclipped: W - 3 down to 2 at x1 .. x1 + W - 5.
      {"whole, stride 16", 16, 100, 100, 13, 12},
      {"whole, stride 24", 24, 100, 100, 21, 20},
      // Clipped on the right (x2 cut to 296): s0 is the stride, so the columns keep their
      // places: x1 + j still shows W - 3 - j.
      {"clipped right", 16, 285, 285, 13, 8},
      // Clipped on the left (x1 moved to 28, 8 columns cut): s0 is the drawn width 8, so
      // column 28 shows 8 - 3 = 5 and the columns also keep their places.
      {"clipped left", 16, 20, 28, 5, 4},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(work(), WORK_FILL, engine_test::WORK_BYTES);
    uint8_t* sprite = keep(make_image(c.stride, 3, [](int x, int y) { return column_code(x, y); }));
    blit::blit_sprite(sprite, work(), c.x1, 100, static_cast<int16_t>(c.x1 + c.stride), 103, 0, 0,
                      c.stride, 320, 0, -2, 1);
    for (int j = 0; j < c.count; ++j) {
      EXPECT_EQ(pixel(work(), c.first_dest + j, 102), column_code(c.first_source - j, 2)) << j;
    }
    EXPECT_EQ(pixel(work(), c.first_dest + c.count, 102), WORK_FILL);
    EXPECT_EQ(pixel(work(), c.first_dest - 1, 102), WORK_FILL);
  }
}

TEST_F(BlitterTest, AMirroredSpriteMatchesItsUnmirroredSelfTurnedAround) {
  // In the unclipped case the mirrored row is the stored row's columns 2..W-3 reversed.
  uint8_t* sprite = keep(make_image(20, 1, [](int x, int) { return 1 + x; }));
  blit::blit_sprite(sprite, work(), 100, 110, 120, 111, 0, 0, 20, 320, 0, 2, 1);
  blit::blit_sprite(sprite, work(), 100, 112, 120, 113, 0, 0, 20, 320, 0, -2, 1);
  for (int j = 0; j <= 15; ++j) EXPECT_EQ(pixel(work(), 100 + j, 112), pixel(work(), 117 - j, 110));
}

TEST_F(BlitterTest, WideKeyedSpritesLeaveTheirKeyPixelsOutAtTheMappedColumns) {
  // 44 columns: several runs of sixteen pixels a row, in both directions; every fifth pixel
  // of a row is the key 3 (pixel (1, 0) is 3).
  auto code = [](int x, int y) { return (x + y) % 5 == 1 ? 3 : column_code(x % 15, y); };
  uint8_t* sprite = keep(make_image(44, 6, code));
  blit::blit_sprite(sprite, work(), 60, 120, 104, 126, 0, 0, 44, 320, 1, 2, 1);
  blit::blit_sprite(sprite, work(), 160, 120, 204, 126, 0, 0, 44, 320, 1, -2, 1);
  for (int y = 0; y < 6; ++y) {
    for (int j = 0; j < 42; ++j) {
      const int stored = code(j, y);
      ASSERT_EQ(pixel(work(), 60 + j, 120 + y), stored == 3 ? WORK_FILL : stored) << j << "," << y;
    }
    for (int j = 0; j < 40; ++j) {
      const int shown = code(41 - j, y);
      ASSERT_EQ(pixel(work(), 160 + j, 120 + y), shown == 3 ? WORK_FILL : shown) << j << "," << y;
    }
    EXPECT_EQ(pixel(work(), 102, 120 + y), WORK_FILL);
    EXPECT_EQ(pixel(work(), 200, 120 + y), WORK_FILL);
  }
}

// --- The hub's and the intro's clip window --------------------------------------------------

TEST_F(BlitterTest, TheClipWindowVariantNeverReachesClipBottomAndCutsAtClipRightPlusFour) {
  state_.sprite_clip = blit::SpriteClip::CLIP_WINDOW;
  state_.clip_window = {0, 316, 0, 199};
  uint8_t* sprite = keep(make_image(16, 20, [](int x, int y) { return column_code(x, y % 8); }));
  blit::blit_sprite(sprite, work(), 300, 190, 316, 210, 0, 0, 16, 320, 0, 2, 1);
  EXPECT_EQ(pixel(work(), 300, 198), column_code(0, 8 % 8));
  EXPECT_EQ(pixel(work(), 300, 199), WORK_FILL);
  EXPECT_EQ(pixel(work(), 313, 190), column_code(13, 0));  // within the cut at 320
  // Above the top: drawn from source row clip_top - y1, left: from clip_left - x1.
  blit::blit_sprite(sprite, work(), -4, -3, 12, 17, 9, 9, 16, 320, 0, 2, 1);
  EXPECT_EQ(pixel(work(), 0, 0), column_code(4, 3));
  // The viewport is not used: the level clip would have started at column 28.
  EXPECT_EQ(pixel(work(), 5, 2), column_code(9, 5));
}

// --- present_rect and copy_image_rect ------------------------------------------------------

TEST_F(BlitterTest, PresentRectOfTheLandscapeWindowCopiesColumns30To291OfRows30To169) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) work()[128 + y * 320 + x] = static_cast<uint8_t>(1 + (x + y) % 250);
  uint8_t* vga = pc::vga_memory();
  std::memset(vga, 0, 64000);
  blit::present_rect(30, 30, 30, 30, 290, 169);
  for (int y = 28; y <= 171; ++y) {
    for (int x = 28; x <= 293; ++x) {
      const bool inside = y >= 30 && y <= 169 && x >= 30 && x <= 291;
      ASSERT_EQ(vga[y * 320 + x], inside ? pixel(work(), x, y) : 0) << x << "," << y;
    }
  }
}

struct PresentCase {
  int16_t screen_x, right;
  int last_column;  // right, or right + 1 when right - screen_x is even
};

TEST_F(BlitterTest, PresentRectCopiesWholeWordsUpToRightOrOneMore) {
  for (int i = 0; i < 64000; ++i) work()[128 + i] = 7;
  for (const PresentCase c : {PresentCase{30, 290, 291}, PresentCase{30, 291, 291},
                              PresentCase{5, 315, 316}, PresentCase{10, 10, 11},
                              PresentCase{10, 11, 11}}) {
    uint8_t* vga = pc::vga_memory();
    std::memset(vga, 0, 64000);
    blit::present_rect(c.screen_x, 50, c.screen_x, 50, c.right, 50);
    EXPECT_EQ(vga[50 * 320 + c.last_column], 7) << c.right;
    EXPECT_EQ(vga[50 * 320 + c.last_column + 1], 0) << c.right;
    EXPECT_EQ(vga[50 * 320 + c.screen_x - 1], 0) << c.right;
    EXPECT_EQ(vga[51 * 320 + c.screen_x], 0) << c.right;
  }
}

TEST_F(BlitterTest, CopyImageRectGivesEachRowTwoExtraColumnsForAnEvenWidthAndOneForOdd) {
  uint8_t* image = keep(make_image(40, 10, [](int x, int y) { return column_code(x % 16, y); }));
  // Width 10 (10..19): 12 bytes; width 11 (10..20): 12 bytes.
  blit::copy_image_rect(image, 2, 1, 10, 100, 19, 101, 40);
  blit::copy_image_rect(image, 2, 1, 10, 110, 20, 110, 40);
  EXPECT_EQ(pixel(work(), 10, 100), column_code(2, 1));
  EXPECT_EQ(pixel(work(), 21, 101), column_code(13, 2));
  EXPECT_EQ(pixel(work(), 22, 101), WORK_FILL);
  EXPECT_EQ(pixel(work(), 21, 110), column_code(13, 1));
  EXPECT_EQ(pixel(work(), 22, 110), WORK_FILL);
  EXPECT_EQ(pixel(work(), 10, 102), WORK_FILL);  // rows stop at bottom
  // A bottom above the destination row copies nothing.
  blit::copy_image_rect(image, 0, 0, 10, 120, 19, 119, 40);
  EXPECT_EQ(pixel(work(), 10, 120), WORK_FILL);
}

// --- draw_background -----------------------------------------------------------------------

class BackgroundTest : public BlitterTest {
 protected:
  void SetUp() override {
    BlitterTest::SetUp();
    // Background pixel (x, y) = 1 + (x * 3 + y * 7) % 251: distinct enough to tell places.
    state_.background_buffer =
        keep(make_image(320, 200, [](int x, int y) { return background_code(x, y); }));
  }
  static int background_code(int x, int y) { return 1 + (x * 3 + y * 7) % 251; }
};

TEST_F(BackgroundTest, SeveralRowsWithTheWrapPointAtLeftTopDrawOnlyRectangleFour) {
  state_.viewport.wrap_x = 30;
  state_.viewport.wrap_y = 30;
  blit::draw_background({20, 0, 0, 0, 0, 0});
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inside = y >= 30 && y <= 170 && x >= 30 && x <= 291;
      ASSERT_EQ(pixel(work(), x, y), inside ? background_code(x, y) : WORK_FILL) << x << "," << y;
    }
  }
}

TEST_F(BackgroundTest, SeveralRowsTurnThePictureAroundTheWrapPoint) {
  state_.viewport.wrap_x = 100;
  state_.viewport.wrap_y = 80;
  blit::draw_background({20, 0, 0, 0, 0, 0});
  // Rectangle 1: (320 - WX, 200 - WY) -> (L, T); rectangle 4: (L, T) -> (WX, WY).
  EXPECT_EQ(pixel(work(), 30, 30), background_code(220, 120));
  EXPECT_EQ(pixel(work(), 99, 79), background_code(289, 169));
  EXPECT_EQ(pixel(work(), 100, 80), background_code(30, 30));
  EXPECT_EQ(pixel(work(), 290, 170), background_code(220, 120));
  // Rectangle 2: (L, 200 - WY) -> (WX, T); rectangle 3: (320 - WX, T) -> (L, WY).
  EXPECT_EQ(pixel(work(), 150, 30), background_code(80, 120));
  EXPECT_EQ(pixel(work(), 40, 120), background_code(230, 70));
  EXPECT_EQ(pixel(work(), 40, 171), WORK_FILL);
}

TEST_F(BackgroundTest, OneRowIgnoresTheVerticalWrapPoint) {
  state_.viewport.wrap_x = 120;
  state_.viewport.wrap_y = 50;
  blit::draw_background({0, 0, 0, 0, 0, 0});
  const std::vector<uint8_t> first(work(), work() + engine_test::WORK_BYTES);
  std::memset(work(), WORK_FILL, engine_test::WORK_BYTES);
  state_.viewport.wrap_y = 150;
  blit::draw_background({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(std::vector<uint8_t>(work(), work() + engine_test::WORK_BYTES), first);
  EXPECT_EQ(pixel(work(), 30, 100), background_code(200, 100));
  EXPECT_EQ(pixel(work(), 120, 100), background_code(30, 100));
}

struct GroundCase {
  const char* what;
  blit::GroundLineInputs inputs;
  int band_top, band_bottom;
};

TEST_F(BackgroundTest, TheGroundLineLimitsTheOneRowCopyToTheBandAboveOrBelowIt) {
  const GroundCase cases[] = {
      {"no ground line", {0, 0, 0, 100, 60, 30}, 30, 170},
      {"above object 1", {0, 1, 0, 100, 60, 30}, 30, 100},
      {"above object 1, floor safe", {0, 1, 1, 100, 60, 30}, 30, 125},
      {"below object 3", {0, 1, 0, 20, 60, 30}, 90, 170},
      {"below object 3, floor safe", {0, 1, 1, 20, 60, 30}, 65, 170},
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(work(), WORK_FILL, engine_test::WORK_BYTES);
    state_.viewport.wrap_x = 30;
    blit::draw_background(c.inputs);
    for (int y = 28; y <= 172; ++y) {
      const bool inside = y >= c.band_top && y <= c.band_bottom;
      ASSERT_EQ(pixel(work(), 60, y), inside ? background_code(60, y) : WORK_FILL) << y;
    }
  }
}

// --- The drawing forms: a corner and a size ---------------------------------------------------

TEST_F(BlitterTest, TheDrawFormsDrawFromTheCornerOverTheSizeAndOnlyTheClippedOneIsCut) {
  uint8_t* sprite = keep(make_image(16, 2, [](int x, int y) { return column_code(x, y); }));
  // Inside the window: source (0, 0) at the corner, the last two columns and the rows from
  // y + height on left out.
  blit::draw_clipped(sprite, 16, 2, 100, 40, 16, 0, 2);
  EXPECT_EQ(pixel(work(), 100, 40), column_code(0, 0));
  EXPECT_EQ(pixel(work(), 113, 41), column_code(13, 1));
  EXPECT_EQ(pixel(work(), 114, 40), WORK_FILL);
  EXPECT_EQ(pixel(work(), 100, 42), WORK_FILL);
  // Past the viewport's right side (290): the clipped draw leaves it out, the unclipped one runs
  // its row on past the buffer's right edge into the next row.
  const std::vector<uint8_t> before(work(), work() + engine_test::WORK_BYTES);
  blit::draw_clipped(sprite, 16, 1, 310, 60, 16, 0, 2);
  EXPECT_EQ(std::vector<uint8_t>(work(), work() + engine_test::WORK_BYTES), before);
  blit::draw_unclipped(sprite, 16, 1, 310, 60, 16, 0, 2);
  EXPECT_EQ(pixel(work(), 310, 60), column_code(0, 0));
  EXPECT_EQ(pixel(work(), 319, 60), column_code(9, 0));
  EXPECT_EQ(pixel(work(), 0, 61), column_code(10, 0));
  EXPECT_EQ(pixel(work(), 3, 61), column_code(13, 0));
  EXPECT_EQ(pixel(work(), 4, 61), WORK_FILL);
}

// Every form is blit_sprite over x .. x + width, y .. y + height, from row 0 of the picture.
TEST_F(BlitterTest, TheDrawFormsAreTheRectangleBlitOfTheirCornerAndSize) {
  uint8_t* sprite = keep(make_image(24, 12, [](int x, int y) { return column_code(x, y); }));
  struct Case {
    const char* what;
    int16_t x, y, width, height, source_x;
    uint8_t keyed;
    int16_t direction;
    blit::Clip clip;
    blit::SpriteClip window;
    int16_t canvas_stride;
  };
  using blit::Clip;
  using blit::SpriteClip;
  const Case cases[] = {
      {"inside, keyed", 100, 50, 16, 8, 0, 1, 2, Clip::TO_WINDOW, SpriteClip::VIEWPORT, 320},
      {"inside, mirrored", 100, 50, 16, 8, 0, 0, -2, Clip::TO_WINDOW, SpriteClip::VIEWPORT, 320},
      {"cut on the right, mirrored", 285, 60, 20, 5, 0, 1, -2, Clip::TO_WINDOW,
       SpriteClip::VIEWPORT, 320},
      {"cut at the top", 40, 25, 16, 10, 0, 0, 2, Clip::TO_WINDOW, SpriteClip::VIEWPORT, 320},
      {"cut on the left", 20, 80, 16, 4, 0, 0, 2, Clip::TO_WINDOW, SpriteClip::VIEWPORT, 320},
      {"from column 6", 120, 90, 10, 6, 6, 1, 2, Clip::TO_WINDOW, SpriteClip::VIEWPORT, 320},
      {"the hub's window", 310, 195, 16, 8, 0, 1, 2, Clip::TO_WINDOW, SpriteClip::CLIP_WINDOW,
       320},
      {"not clipped, past the right edge", 310, 100, 16, 4, 0, 0, 2, Clip::NONE,
       SpriteClip::VIEWPORT, 320},
      {"a canvas 40 wide", 4, 2, 16, 8, 0, 1, -2, Clip::NONE, SpriteClip::VIEWPORT, 40},
  };
  const auto bytes = [](const uint8_t* b) {
    return std::vector<uint8_t>(b, b + engine_test::WORK_BYTES);
  };
  uint8_t* expected = keep(make_work_buffer(WORK_FILL));
  uint8_t* canvas = keep(make_work_buffer(WORK_FILL));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_.sprite_clip = c.window;
    state_.clip_window = blit::ClipWindow{0, 316, 0, 199};
    for (uint8_t* b : {expected, canvas, work()})
      std::memset(b, WORK_FILL, engine_test::WORK_BYTES);
    blit::blit_sprite(sprite, expected, c.x, c.y, static_cast<int16_t>(c.x + c.width),
                      static_cast<int16_t>(c.y + c.height), c.source_x, 0, 24, c.canvas_stride,
                      c.keyed, c.direction, static_cast<int16_t>(c.clip));
    ASSERT_NE(bytes(expected), bytes(work())) << "the case draws something";
    blit::draw_sprite({canvas, c.canvas_stride}, sprite, c.width, c.height, c.x, c.y, 24,
                      c.source_x, c.keyed, c.direction, c.clip);
    EXPECT_EQ(bytes(canvas), bytes(expected));
    if (c.source_x != 0 || c.canvas_stride != blit::WORK_WIDTH) continue;
    if (c.clip == Clip::TO_WINDOW)
      blit::draw_clipped(sprite, c.width, c.height, c.x, c.y, 24, c.keyed, c.direction);
    else
      blit::draw_unclipped(sprite, c.width, c.height, c.x, c.y, 24, c.keyed, c.direction);
    EXPECT_EQ(bytes(work()), bytes(expected));
  }
}

// --- Writes stay inside the destination ------------------------------------------------------

TEST_F(BlitterTest, NoArgumentsMakeAWriteLeaveTheDestinationBuffer) {
  // A small destination between two guard blocks of the arena.
  uint8_t* before = keep(dos::far_alloc(4096));
  uint8_t* small = keep(dos::far_alloc(128 + 32 * 8));
  uint8_t* after = keep(dos::far_alloc(4096));
  std::memset(before, 0x11, 4096);
  std::memset(after, 0x22, 4096);
  uint8_t* sprite = keep(make_image(64, 64, [](int, int) { return 9; }));
  struct Args {
    int16_t x1, y1, x2, y2, sx, sy, stride, dstride;
    int16_t clip;
  };
  const Args cases[] = {
      {0, 0, 64, 64, 0, 0, 64, 32, 0},         {-100, -100, 64, 64, 0, 0, 64, 320, 0},
      {300, 190, 364, 254, 0, 0, 64, 320, 0},  {-32000, 5, 32000, 9, 0, 0, 64, 320, 0},
      {10, -32000, 40, 32000, 0, 0, 64, 320, 0}, {0, 0, 30000, 3, 500, 500, 64, -320, 0},
      {290, 100, 354, 164, 0, 0, 64, 320, 1},  {-5, 220, 59, 284, 0, 0, 64, 320, 1},
  };
  for (const Args& a : cases) {
    for (int16_t direction : {2, -2}) {
      blit::blit_sprite(sprite, small, a.x1, a.y1, a.x2, a.y2, a.sx, a.sy, a.stride, a.dstride, 0,
                        direction, a.clip);
    }
  }
  state_.work_buffer = small;
  blit::copy_image_rect(sprite, 0, 0, -50, -50, 300, 300, 64);
  blit::copy_image_rect(sprite, 0, 0, 0, 0, 32000, 2, 64);
  for (int i = 0; i < 4096; ++i) {
    ASSERT_EQ(before[i], 0x11) << i;
    ASSERT_EQ(after[i], 0x22) << i;
  }
  // The screen: a present whose rows run past video memory's end stops at its 64 KB.
  for (int i = 0; i < 128 + 32 * 8; ++i) small[i] = 3;
  blit::present_rect(0, 0, 0, 190, 319, 400);
  EXPECT_EQ(pc::vga_memory()[190 * 320], 3);
}

}  // namespace
