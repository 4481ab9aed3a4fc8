// The drawing seam in the 16-colour edition: pictures loaded with their masks, sprites drawn
// through the mask (no key-colour fringe) and facing left as their twins, clipped to the play
// window, the clip window and the buffer; opaque rectangles, the background's pieces from its
// 328-wide buffer, and the present onto the planar screen; the hub's and the scenes' picture
// loads (at a fixed size, with or without the mask), a buffer shown on the screen, and a
// picture's palette read from its 16-colour library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "format/gxl_library.h"
#include "format/pcx16.h"
#include "format/pcx_codec.h"
#include "platform/kit4/kit4.h"
#include "platform/machine/ega.h"
#include "platform/machine/machine.h"
#include "tests/support/builders.h"
#include "tests/support/test_support.h"

namespace {

// The width is no multiple of 8, so on the planar screen a sprite's row ends inside a byte.
constexpr int SPRITE_W = 10, SPRITE_H = 6;
// Fills the work buffer before a draw, so that untouched pixels can be told apart. The block's
// colour 9 differs from it, which lets the clip test judge each pixel.
constexpr uint8_t WORK_COLOUR = 7;
constexpr uint8_t KEY_COLOUR = 5;
constexpr const char* LIBRARY = "./sprites.kvd";  // "./sprites.gxl" in the 16-colour edition

// The keyed sprite: transparent (the key colour of its pixel (1, 0)) where (x + 2y) % 4 is 1,
// elsewhere colours 0..15 but the key, black among them.
bool transparent(int x, int y) { return (x + 2 * y) % 4 == 1; }
// The key must not turn up at an opaque pixel, or masking would make a hole there. At (0, 5) the
// formula gives 5, the key, and 6 is returned instead.
uint8_t colour(int x, int y) {
  const int c = (3 * x + y) % 16;
  return static_cast<uint8_t>(c == KEY_COLOUR ? 6 : c);
}

// The pattern is any callable that takes (x, y) and returns a colour number.
imagelib::Picture picture(int width, int height, auto pattern) {
  return testkit::pattern_picture(width, height, pattern, testkit::grey_palette);
}

// Reverses each row of one-byte pixels: with a width of 10, column 0 takes column 9. Works on a
// copy, so the argument stays as it was.
imagelib::Picture mirrored(const imagelib::Picture& p) {
  imagelib::Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      out.pixels[y * p.width + x] = p.pixels[y * p.width + (p.width - 1 - x)];
  return out;
}

// A pixel as the kits read it (a loaded 16-colour picture's in the kit's copy of one byte a
// pixel).
uint8_t& at(uint8_t* buffer, int x, int y) {
  // A buffer for which the kit gives no separate pixels is read directly. Both forms start with a
  // 128-byte PCX header, and rows are stepped by the header's bytes per line, not by the width.
  // The result is a reference, so tests also write through it.
  uint8_t* pixels = kit4::pixels_of(buffer);
  if (pixels == nullptr) pixels = buffer;
  return pixels[128 + y * imagelib::pcx_bytes_per_line(pixels) + x];
}

// The colour of screen pixel (x, y) in mode 0Dh.
uint8_t screen_pixel(int x, int y) {
  // Each plane holds one bit of the colour, eight pixels to a byte with the leftmost in bit 7. For
  // x = 30 that is byte 3 of the row, bit 1; plane p then supplies bit p of the result.
  const pc::EgaState& ega = pc::machine()->ega;
  const int offset = y * pc::EGA_ROW_BYTES + x / 8;
  const int bit = 7 - (x & 7);
  uint8_t c = 0;
  for (int p = 0; p < 4; ++p) c |= static_cast<uint8_t>(((ega.planes[p][offset] >> bit) & 1) << p);
  return c;
}

// Gives each test its own directory with a sprite library in it, a 320 x 200 work buffer and a
// bound blitter state. Pictures a test loads go into loaded_, and TearDown frees them and then
// compares the kit's free memory with its value at the start.
class DrawingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }

  void SetUp() override {
    dir_ = std::make_unique<testkit::ScratchDir>();
    ASSERT_NE(getcwd(old_cwd_, sizeof old_cwd_), nullptr);
    // LIBRARY is a relative path, so the scratch directory has to be the current one before
    // anything is loaded.
    ASSERT_EQ(chdir(dir_->path().c_str()), 0);
    // Taken before the test allocates any picture, since TearDown expects exactly this value
    // again.
    free_at_start_ = kit4::largest_free_block();
    draw::forget_pictures();
    // All four edges are inclusive: the background test expects columns 30..290 and rows 30..170
    // to be drawn.
    state_.viewport = {.left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30,
                       .wrap_y = 30, .scroll_margin = 0};
    // With the 3 columns the clip reaches further right, 316 gives 319, the buffer's last column;
    // the bottom, 199, less one row gives 198.
    state_.clip_window = {0, 316, 0, 199};
    // The drawing calls find the work buffer, the windows and the clip choice through this
    // pointer, so later changes to state_ take effect without binding again.
    blit::bind(&state_);

    // Masking splits a keyed picture into an image and a mask of the same size. The image holds 0
    // where the sprite is transparent, which is what the unkeyed and opaque tests expect to see
    // there.
    imagelib::MaskedSprite man, block;
    ASSERT_TRUE(imagelib::mask_keyed_sprite(
        picture(SPRITE_W, SPRITE_H,
                [](int x, int y) { return transparent(x, y) ? KEY_COLOUR : colour(x, y); }),
        man));
    // A block of colour 9, transparent only at its pixel (1, 0).
    ASSERT_TRUE(imagelib::mask_keyed_sprite(
        picture(SPRITE_W, SPRITE_H, [](int x, int y) { return x == 1 && y == 0 ? 3 : 9; }),
        block));
    std::vector<imagelib::LibraryEntry> entries;
    // Image and mask share a base name and differ in extension; loading "man.pcx" has to come back
    // with the mask stored as "man.msk".
    auto add = [&](const std::string& base, const imagelib::MaskedSprite& s) {
      entries.push_back({base + ".pcx", imagelib::encode_pcx16(s.image)});
      entries.push_back({base + ".msk", imagelib::encode_pcx16(s.mask)});
    };
    add("man", man);
    // The twin needs its mask mirrored along with its image, or the holes would fall on the wrong
    // columns.
    add("nam", {mirrored(man.image), mirrored(man.mask)});
    add("block", block);
    ASSERT_TRUE(imagelib::write_gxl_library(dir_->file("sprites.gxl"), entries));

    draw::create_buffer(state_.work_buffer, 320, 200);
    ASSERT_NE(state_.work_buffer, nullptr);
    fill(state_.work_buffer, WORK_COLOUR);
  }

  // The order matters: the pictures are freed before the free block is compared, and the state is
  // unbound before the fixture that holds it is destroyed.
  void TearDown() override {
    // Taken by reference because free_picture sets the pointer to null. The freed-twin test leaves
    // a null entry here, so this call must accept null.
    for (uint8_t*& p : loaded_) draw::free_picture(p);
    draw::free_picture(state_.work_buffer);
    if (state_.background_buffer) draw::free_picture(state_.background_buffer);
    // Every picture went back with its mask.
    EXPECT_EQ(kit4::largest_free_block(), free_at_start_);
    blit::bind(nullptr);
    // Leaves the scratch directory before dir_ is destroyed along with the fixture.
    ASSERT_EQ(chdir(old_cwd_), 0);
  }

  // Takes the size from the buffer's own header, so it serves the small canvas as well as the work
  // buffer.
  static void fill(uint8_t* buffer, uint8_t value) {
    for (int y = 0; y < imagelib::pcx_height(buffer); ++y)
      for (int x = 0; x < imagelib::pcx_width(buffer); ++x) at(buffer, x, y) = value;
  }

  // Suits only the 10 x 6 sprites of LIBRARY, as it checks that size. The checks don't stop the
  // test, so a failed load still returns null to the caller.
  uint8_t* load(const char* name) {
    uint8_t header[128] = {};
    uint8_t* image = nullptr;
    int16_t w = 0, h = 0;
    draw::load_picture(LIBRARY, name, header, image, w, h);
    EXPECT_NE(image, nullptr) << name;
    EXPECT_EQ(w, SPRITE_W);
    EXPECT_EQ(h, SPRITE_H);
    EXPECT_EQ(imagelib::pcx_width(header), SPRITE_W);
    // Entries keep the order of loading; a test can free its second picture early through
    // loaded_[1].
    loaded_.push_back(image);
    return image;
  }

  uint8_t work(int x, int y) { return at(state_.work_buffer, x, y); }

  testkit::EditionScope edition_{game::Edition::EGA};
  blit::BlitterState state_{};
  // Owns the pictures listed. Freeing one early has to go through its entry, not through a copy of
  // the pointer, so that the entry becomes null and TearDown doesn't free it twice.
  std::vector<uint8_t*> loaded_;
  std::unique_ptr<testkit::ScratchDir> dir_;
  // If the path doesn't fit, getcwd returns null and SetUp stops at its assertion.
  char old_cwd_[4096] = {};
  int32_t free_at_start_ = 0;
};

TEST_F(DrawingTest, AKeyedSpriteKeepsTheDestinationWhereItsMaskIs15AndDrawsEveryOtherColour) {
  uint8_t* man = load("man.pcx");
  ASSERT_NE(draw::mask_of(man), nullptr);
  // After the position come the width of a source row, the key flag (0 copies without the mask)
  // and the direction, where 2 faces right.
  draw::sprite(man, SPRITE_W, SPRITE_H, 100, 80, SPRITE_W, 1, 2);
  for (int y = 0; y < SPRITE_H; ++y) {
    for (int x = 0; x < SPRITE_W; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      // Black is drawn like any colour; the key colour never shows.
      EXPECT_EQ(work(100 + x, 80 + y), transparent(x, y) ? WORK_COLOUR : colour(x, y));
    }
  }
  // The exact rectangle: nothing beside it.
  for (int y = 79; y <= 80 + SPRITE_H; ++y) {
    EXPECT_EQ(work(99, y), WORK_COLOUR);
    EXPECT_EQ(work(100 + SPRITE_W, y), WORK_COLOUR);
  }
}

// Direction 0 counts as facing left, just like -2. Without a twin the picture is drawn unmirrored,
// whatever the direction.
TEST_F(DrawingTest, FacingLeftDrawsTheTwinAsStoredOrThePictureItselfWithoutOne) {
  uint8_t* man = load("man.pcx");
  uint8_t* nam = load("nam.pcx");
  struct Case {
    int16_t direction;
    bool with_twin;
    bool expect_mirrored;
  };
  for (const Case c : {Case{2, true, false}, Case{0, true, true}, Case{-2, true, true},
                       Case{-2, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.direction << (c.with_twin ? " twin" : " none"));
    fill(state_.work_buffer, WORK_COLOUR);
    // The null in the last round also removes the twin set by the rounds before it.
    draw::set_twin(man, c.with_twin ? nam : nullptr);
    draw::sprite(man, SPRITE_W, SPRITE_H, 60, 40, SPRITE_W, 1, c.direction);
    for (int y = 0; y < SPRITE_H; ++y) {
      for (int x = 0; x < SPRITE_W; ++x) {
        // The twin is stored already mirrored, so screen column 0 is expected to show column 9 of
        // the original.
        const int sx = c.expect_mirrored ? SPRITE_W - 1 - x : x;
        ASSERT_EQ(work(60 + x, 40 + y), transparent(sx, y) ? WORK_COLOUR : colour(sx, y))
            << x << "," << y;
      }
    }
  }
}

TEST_F(DrawingTest, AFreedTwinIsForgottenAndAnUnkeyedSpriteIsACopy) {
  uint8_t* man = load("man.pcx");
  uint8_t* nam = load("nam.pcx");
  draw::set_twin(man, nam);
  EXPECT_EQ(draw::twin_of(man), nam);
  // Frees nam through its slot in the list; from here on the local pointer nam is stale. The link
  // from man must go too, or drawing man to the left would read freed memory.
  draw::free_picture(loaded_[1]);
  EXPECT_EQ(loaded_[1], nullptr);
  EXPECT_EQ(draw::twin_of(man), nullptr);
  EXPECT_EQ(draw::mask_of(man) != nullptr, true);

  // With key flag 0 the mask is ignored, so transparent pixels arrive as the 0 stored in the
  // image. Facing left changes nothing, as the twin is gone.
  draw::sprite(man, SPRITE_W, SPRITE_H, 100, 80, SPRITE_W, 0, -2);
  for (int y = 0; y < SPRITE_H; ++y)
    for (int x = 0; x < SPRITE_W; ++x)
      EXPECT_EQ(work(100 + x, 80 + y), transparent(x, y) ? 0 : colour(x, y)) << x << "," << y;
}

// Where a block drawn at (x, y) shows: columns x_lo..x_hi, rows y_lo..y_hi.
struct ClipCase {
  const char* what;
  blit::SpriteClip clip;
  // False draws with sprite_unclipped, for which the clip field makes no difference to the
  // expected result.
  bool clipped;
  int16_t x, y;
  // Both ends are inclusive, so a low bound above the high one, as in 1, 0, means that nothing
  // shows.
  int x_lo, x_hi, y_lo, y_hi;
};

TEST_F(DrawingTest, SpritesAreCutToTheWindowAsTheOtherEditionCutsThemAndAlwaysToTheBuffer) {
  uint8_t* block = load("block.pcx");
  // In the first case the block covers columns 20..29 and rows 25..30. The window starts at 30 but
  // reaches 2 columns left, which leaves columns 28..29 and row 30 alone.
  const ClipCase cases[] = {
      // The play window reaches 2 columns left of it and 5 right of it.
      {"above and left of the window", blit::SpriteClip::VIEWPORT, true, 20, 25, 28, 29, 30, 30},
      {"below and right of it", blit::SpriteClip::VIEWPORT, true, 290, 168, 290, 295, 168, 170},
      {"wholly right of it", blit::SpriteClip::VIEWPORT, true, 296, 100, 1, 0, 1, 0},
      // The clip window reaches 3 columns right of it and stops a row short of its bottom.
      {"the clip window's corner", blit::SpriteClip::CLIP_WINDOW, true, 312, 195, 312, 319, 195,
       198},
      {"unclipped past the right edge", blit::SpriteClip::VIEWPORT, false, 315, 197, 315, 319,
       197, 199},
      {"unclipped past the top left", blit::SpriteClip::VIEWPORT, false, -3, -2, 0, 6, 0, 3},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    fill(state_.work_buffer, WORK_COLOUR);
    state_.sprite_clip = c.clip;
    if (c.clipped) {
      draw::sprite(block, SPRITE_W, SPRITE_H, c.x, c.y, SPRITE_W, 1, 2);
    } else {
      draw::sprite_unclipped(block, SPRITE_W, SPRITE_H, c.x, c.y, SPRITE_W, 1, 2);
    }
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        // The block's one transparent pixel lies at (c.x + 1, c.y) and must keep the fill colour.
        // In the second case that is (291, 168), inside the visible part.
        const bool drawn = x >= c.x_lo && x <= c.x_hi && y >= c.y_lo && y <= c.y_hi &&
                           !(x == c.x + 1 && y == c.y);
        if (work(x, y) != (drawn ? 9 : WORK_COLOUR)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(DrawingTest, AWrapPieceIsReadFromItsColumnAndAPictureGoesIntoAnother) {
  uint8_t* man = load("man.pcx");
  // Reads 4 columns from column 6 on, so source columns 6..9 land at 100..103 and column 104 stays
  // untouched.
  draw::sprite_from_column(man, 4, SPRITE_H, 100, 80, SPRITE_W, 6, 1, 2);
  for (int y = 0; y < SPRITE_H; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(work(100 + x, 80 + y), transparent(6 + x, y) ? WORK_COLOUR : colour(6 + x, y));
    EXPECT_EQ(work(104, 80 + y), WORK_COLOUR);
  }
  uint8_t* canvas = nullptr;
  draw::create_buffer(canvas, 12, 8);
  ASSERT_NE(canvas, nullptr);
  fill(canvas, 2);
  // The sprite would cover columns 4..13 and rows 3..8 of a 12 x 8 canvas. Even with Clip::NONE it
  // has to stop at column 11 and row 7, the canvas's own edges.
  draw::into_picture({canvas, 12}, man, SPRITE_W, SPRITE_H, 4, 3, SPRITE_W, 1, 2,
                     blit::Clip::NONE);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 4 && y >= 3 && y < 3 + SPRITE_H;
      const uint8_t expected =
          inside && !transparent(x - 4, y - 3) ? colour(x - 4, y - 3) : static_cast<uint8_t>(2);
      EXPECT_EQ(at(canvas, x, y), expected) << x << "," << y;
    }
  }
  // The canvas isn't in loaded_, so TearDown wouldn't free it.
  draw::free_picture(canvas);
}

TEST_F(DrawingTest, AnOpaqueRectangleIsCopiedExactly) {
  uint8_t* man = load("man.pcx");
  // The source starts at (2, 1) and the target corners are inclusive, which makes 4 x 2 pixels. No
  // mask applies: source (3, 1) is transparent and arrives at (51, 60) as 0.
  draw::opaque(man, 2, 1, 50, 60, 53, 61, SPRITE_W);
  for (int y = 59; y <= 62; ++y) {
    for (int x = 49; x <= 55; ++x) {
      const bool inside = x >= 50 && x <= 53 && y >= 60 && y <= 61;
      const int sx = x - 50 + 2, sy = y - 60 + 1;
      const uint8_t expected = inside ? (transparent(sx, sy) ? 0 : colour(sx, sy)) : WORK_COLOUR;
      EXPECT_EQ(work(x, y), expected) << x << "," << y;
    }
  }
}

TEST(DrawingBackground, TheBackgroundBufferIs328WideInTheSixteenColourEdition) {
  // There is no fixture here to start the machine or choose the edition, so the test does both
  // itself.
  testkit::start_virtual_machine();
  for (const auto& [edition, width] :
       {std::pair{game::Edition::VGA, 320}, std::pair{game::Edition::EGA, 328}}) {
    testkit::EditionScope scope(edition);
    uint8_t* buffer = nullptr;
    draw::create_buffer(buffer, draw::background_width(), 200);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(imagelib::pcx_width(buffer), width);
    EXPECT_EQ(imagelib::pcx_height(buffer), 200);
    draw::free_picture(buffer);
  }
}

// A background byte that tells every place of the 328 x 200 buffer from its neighbours.
uint8_t background_byte(int x, int y) { return static_cast<uint8_t>((x * 5 + y * 3) % 16); }

struct WrapCase {
  const char* what;
  // Zero means a single row of rooms: the background then turns only sideways and each screen row
  // shows the same buffer row.
  int16_t last_row;
  int16_t wrap_x, wrap_y;
};

TEST_F(DrawingTest, TheBackgroundComesInThePiecesThatTurnItAroundTheWrapPoint) {
  // Only this test makes a background buffer; TearDown frees it when it is set.
  draw::create_buffer(state_.background_buffer, draw::background_width(), 200);
  ASSERT_NE(state_.background_buffer, nullptr);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 328; ++x) at(state_.background_buffer, x, y) = background_byte(x, y);
  const int L = 30, R = 290, T = 30, B = 170;
  for (const WrapCase c : {WrapCase{"four quadrants", 1, 100, 80},
                           WrapCase{"one room row: two pieces", 0, 100, 80},
                           WrapCase{"the wrap point at the window's corner", 1, 30, 30}}) {
    SCOPED_TRACE(c.what);
    fill(state_.work_buffer, WORK_COLOUR);
    state_.viewport.wrap_x = c.wrap_x;
    state_.viewport.wrap_y = c.wrap_y;
    blit::GroundLineInputs inputs{};
    inputs.last_row = c.last_row;
    draw::background(inputs);
    int wrong = 0;
    for (int y = T - 1; y <= B + 1; ++y) {
      for (int x = L - 1; x <= R + 1; ++x) {
        uint8_t expected = WORK_COLOUR;
        if (x >= L && x <= R && y >= T && y <= B) {
          // With wrap_x = 100, screen column 100 shows buffer column 30, while columns 30..99 show
          // 220..289. The turn is counted in 320 columns although the buffer is 328 wide.
          const int sx = x >= c.wrap_x ? L + x - c.wrap_x : 320 - c.wrap_x + x - L;
          int sy = y;
          // With wrap_y = 80, screen row 80 shows buffer row 30, and rows 30..79 show 120..169.
          // With the wrap point at the corner (30, 30) both formulas leave the coordinates
          // unchanged.
          if (c.last_row != 0) sy = y >= c.wrap_y ? T + y - c.wrap_y : 200 - c.wrap_y + y - T;
          expected = background_byte(sx, sy);
        }
        if (work(x, y) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(DrawingTest, ThePresentCopiesTheRectangleOntoThePlanarScreen) {
  // The pixels outside the rectangle are later expected to be 0, so the test relies on a blank
  // screen after these mode changes.
  ASSERT_EQ(kit4::set_display_type(kit4::DISPLAY_TYPE_EGA), 0);
  ASSERT_EQ(kit4::set_mode(kit4::KIT_MODE_TEXT), 0);
  ASSERT_EQ(kit4::set_mode(kit4::KIT_MODE_GRAPHICS), 0);
  // The colours run from 1 to 15 and never reach 0, so a pixel that was not copied can't pass for
  // a copied one.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      at(state_.work_buffer, x, y) = static_cast<uint8_t>((x + y) % 15 + 1);
  // Column 30 lies inside screen byte 3, which also holds columns 24..29. The copy must leave
  // those bits alone, and the loop below looks at columns 28 and 29 for that.
  draw::present(30, 30, 30, 30, 290, 169);
  int wrong = 0;
  for (int y = 28; y <= 171; ++y) {
    for (int x = 28; x <= 292; ++x) {
      const bool inside = x >= 30 && x <= 290 && y >= 30 && y <= 169;
      if (screen_pixel(x, y) != (inside ? work(x, y) : 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(DrawingTest, AFixedSizePictureLiesInTheTopLeftOfItsBufferWithItsMaskWhenAsked) {
  uint8_t* masked = draw::load_fixed_picture(LIBRARY, "man.pcx", 14, 9, true);
  uint8_t* plain = draw::load_fixed_picture(LIBRARY, "man.pcx", 14, 9, false);
  ASSERT_NE(masked, nullptr);
  ASSERT_NE(plain, nullptr);
  loaded_.push_back(masked);
  loaded_.push_back(plain);
  EXPECT_EQ(imagelib::pcx_width(masked), 14);
  EXPECT_EQ(imagelib::pcx_height(masked), 9);
  int wrong = 0;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 14; ++x) {
      const bool inside = x < SPRITE_W && y < SPRITE_H;
      // Transparent pixels and the space beyond the picture both hold 0; in the image alone they
      // can't be told apart, only the mask does that.
      const uint8_t want = inside && !transparent(x, y) ? colour(x, y) : 0;
      if (at(masked, x, y) != want || at(plain, x, y) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_NE(draw::mask_of(masked), nullptr);
  EXPECT_EQ(draw::mask_of(plain), nullptr);
  // Keyed through its mask: the work buffer shows where the sprite is transparent.
  draw::sprite_unclipped(masked, SPRITE_W, SPRITE_H, 40, 50, 14, 1, 1);
  // The rows of this buffer are 14 wide, so the draw above passes 14 as the source row width, not
  // SPRITE_W. Direction 1 faces right, like 2.
  for (int y = 0; y < SPRITE_H; ++y)
    for (int x = 0; x < SPRITE_W; ++x)
      if (work(40 + x, 50 + y) != (transparent(x, y) ? WORK_COLOUR : colour(x, y))) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST_F(DrawingTest, APictureAskedForWithAMaskItLacksOrMissingIsNoBuffer) {
  // The library holds the picture but no "bare.msk", so only loads that ask for the mask fail.
  std::vector<imagelib::LibraryEntry> entries = {
      {"bare.pcx", imagelib::encode_pcx16(picture(8, 4, [](int, int) { return 3; }))}};
  ASSERT_TRUE(imagelib::write_gxl_library(dir_->file("bare.gxl"), entries));
  // A refused load must not keep the picture's memory either; TearDown's comparison of the free
  // block covers that.
  EXPECT_EQ(draw::load_fixed_picture("./bare.kvd", "bare.pcx", 8, 4, true), nullptr);
  EXPECT_EQ(draw::load_fixed_picture(LIBRARY, "none.pcx", 8, 4, false), nullptr);
  uint8_t* image = nullptr;
  // Starting from 5 shows that a failed load really writes 0 to both sizes.
  int16_t w = 5, h = 5;
  draw::load_sized_picture("./bare.kvd", "bare.pcx", image, w, h, true);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // Without the mask it is had, at its own size.
  draw::load_sized_picture("./bare.kvd", "bare.pcx", image, w, h, false);
  ASSERT_NE(image, nullptr);
  loaded_.push_back(image);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(at(image, 7, 3), 3);
  EXPECT_EQ(draw::mask_of(image), nullptr);
}

TEST_F(DrawingTest, TheHubsAndTheScenesPicturesComeAtTheirOwnSizeWithTheirMasks) {
  uint8_t* hub_picture = nullptr;
  int16_t w = 0, h = 0;
  draw::load_sized_picture(LIBRARY, "block.pcx", hub_picture, w, h, true);
  ASSERT_NE(hub_picture, nullptr);
  loaded_.push_back(hub_picture);
  EXPECT_EQ(w, SPRITE_W);
  EXPECT_EQ(h, SPRITE_H);
  EXPECT_NE(draw::mask_of(hub_picture), nullptr);
  uint8_t* scene_picture = nullptr;
  // This loader returns no size, unlike load_sized_picture; its last argument again says whether
  // the mask is wanted.
  draw::load_scene_picture(LIBRARY, "man.pcx", scene_picture, true);
  ASSERT_NE(scene_picture, nullptr);
  loaded_.push_back(scene_picture);
  EXPECT_NE(draw::mask_of(scene_picture), nullptr);
  uint8_t* opaque_picture = nullptr;
  draw::load_scene_picture(LIBRARY, "man.pcx", opaque_picture, false);
  ASSERT_NE(opaque_picture, nullptr);
  loaded_.push_back(opaque_picture);
  EXPECT_EQ(draw::mask_of(opaque_picture), nullptr);
  EXPECT_EQ(at(opaque_picture, 0, 0), colour(0, 0));
}

TEST_F(DrawingTest, ABufferShownOnTheScreenAndAPicturesPaletteFromItsOwnLibrary) {
  ASSERT_EQ(kit4::set_display_type(draw::display_type()), 0);
  ASSERT_EQ(kit4::set_mode(kit4::KIT_MODE_TEXT), 0);
  ASSERT_EQ(kit4::set_mode(kit4::KIT_MODE_GRAPHICS), 0);
  uint8_t* man = load("man.pcx");
  // Copies 6 x 4 pixels, columns 2..7 and rows 1..4 of the picture, straight to the screen without
  // touching the work buffer.
  draw::show_buffer(man, 2, 1, 100, 60, 105, 63);
  int wrong = 0;
  for (int y = 58; y <= 65; ++y) {
    for (int x = 98; x <= 108; ++x) {
      const bool inside = x >= 100 && x <= 105 && y >= 60 && y <= 63;
      const uint8_t want = inside ? at(man, x - 100 + 2, y - 60 + 1) : 0;
      if (screen_pixel(x, y) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The 16 colours of the header, from "./sprites.gxl" for "./sprites.kvd".
  uint8_t palette[48] = {};
  draw::read_palette(LIBRARY, "man.pcx", palette);
  EXPECT_EQ(svc::kit_result, 0);
  // A loaded picture begins with its PCX header, whose bytes 16..63 hold the 16 colours at 3 bytes
  // each.
  EXPECT_EQ(std::vector<uint8_t>(palette, palette + 48), std::vector<uint8_t>(man + 16, man + 64));
  // When the picture isn't found, the caller's palette must keep its contents; the first and last
  // bytes are checked.
  uint8_t kept[48] = {1, 2, 3};
  draw::read_palette(LIBRARY, "none.pcx", kept);
  EXPECT_EQ(kept[0], 1);
  EXPECT_EQ(kept[47], 0);
}

// Only asks for the number and sets no mode, so it needs no fixture. The screen test above passes
// the same result to set_display_type.
TEST(DrawingDisplayType, TheEditionsKitTypes) {
  for (const auto& [edition, type] :
       {std::pair{game::Edition::VGA, 8}, std::pair{game::Edition::EGA, 2}}) {
    testkit::EditionScope scope(edition);
    EXPECT_EQ(draw::display_type(), type);
  }
}

}  // namespace
