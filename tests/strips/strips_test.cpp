// The drifting strips: each frame strip i drifts 8 - 2i px left (floor unsafe) or follows the
// arrow key of the last dispatch by 2i px (floor safe), wraps inside the window, and fills the
// window from left to right with its picture turned round x: screen column s shows picture
// column (s - x) mod (w - 2). Measured in the work buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/level_state.h"
#include "engine/world_operations.h"
#include "platform/dos/keys.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::level;

constexpr int16_t LEFT = 30, RIGHT = 290, TOP = 30, BOTTOM = 170;
constexpr uint8_t WORK_FILL = 0xEE, KEY = 0xFD;
constexpr int16_t STRIP_W[] = {0, 266, 266, 264};  // periods 264, 264, 262
constexpr int16_t STRIP_H[] = {0, 20, 20, 20};
constexpr int16_t STRIP_Y[] = {0, 40, 70, 100};

// Picture column c of strip i: a value naming i and c modulo the strip's period (so its last
// two columns repeat its first two), never the key; the key only at (1, 0).
uint8_t strip_value(int i, int c) {
  const int period = STRIP_W[i] - 2;
  return static_cast<uint8_t>(1 + (i * 61 + (c % period)) % 240);
}

class StripsTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LevelState& l = level();
    l.viewport = blit::Viewport{.left = LEFT, .right = RIGHT, .top = TOP, .bottom = BOTTOM,
                                .wrap_x = LEFT, .wrap_y = BOTTOM, .scroll_margin = 60};
    l.work_buffer = keep(engine_test::make_work_buffer(WORK_FILL));
    for (int i = 1; i <= 3; ++i) {
      l.background_set.image[i] = keep(engine_test::make_image(
          STRIP_W[i], STRIP_H[i],
          [i](int x, int y) { return (x == 1 && y == 0) ? KEY : strip_value(i, x); }));
      l.background_set.width[i] = STRIP_W[i];
      l.background_set.height[i] = STRIP_H[i];
      l.background_objects[i].y = STRIP_Y[i];
    }
    l.config.background_images = 3;
    l.config.background_count = 3;
  }
  static void place(int i, int16_t x) {
    engine::BackgroundObject& b = level().background_objects[i];
    b.active = 1;
    b.image = static_cast<int16_t>(i);
    b.x = x;
  }
  static uint8_t work_at(int x, int y) { return engine_test::pixel(level().work_buffer, x, y); }
  // Columns left..right of row `row` of strip i show its picture turned round x.
  static int columns_off(int i, int row) {
    const int16_t x = level().background_objects[i].x;
    const int period = STRIP_W[i] - 2;
    int off = 0;
    for (int s = LEFT; s <= RIGHT; ++s) {
      const int c = ((s - x) % period + period) % period;
      off += work_at(s, STRIP_Y[i] + row) != strip_value(i, c);
    }
    return off;
  }
};

struct MoveCase {
  std::string name;
  bool keyed;       // floor_safe set
  uint8_t key;      // last_key
  int16_t x[4];     // strips 1..3 before
  int16_t after[4]; // and after the frame
};

TEST_F(StripsTest, EachStripMovesByItsDepthOrByTheArrowKeyAndWrapsInsideTheWindow) {
  const std::vector<MoveCase> cases = {
      {"drifting: 6, 4, 2 px left", false, 0, {0, 130, 130, 130}, {0, 124, 126, 128}},
      {"drifting ignores the keys", false, dos::SCAN_LEFT, {0, 130, 130, 130}, {0, 124, 126, 128}},
      {"drifting past the left edge wraps to the right", false, 0, {0, 33, 33, 31}, {0, 290, 290, 290}},
      {"drifting to the left edge stays", false, 0, {0, 36, 34, 32}, {0, 30, 30, 30}},
      {"Right: 2, 4, 6 px left", true, dos::SCAN_RIGHT, {0, 130, 130, 130}, {0, 128, 126, 124}},
      {"Left: 2, 4, 6 px right", true, dos::SCAN_LEFT, {0, 130, 130, 130}, {0, 132, 134, 136}},
      {"Left past the right edge wraps to the left", true, dos::SCAN_LEFT, {0, 289, 287, 285}, {0, 30, 30, 30}},
      {"Right past the left edge wraps to the right", true, dos::SCAN_RIGHT, {0, 31, 33, 35}, {0, 290, 290, 290}},
      {"the autopilot's R leaves them", true, 'R', {0, 130, 131, 132}, {0, 130, 131, 132}},
      {"the autopilot's L leaves them", true, 'L', {0, 130, 131, 132}, {0, 130, 131, 132}},
      {"no key leaves them", true, 0, {0, 130, 131, 132}, {0, 130, 131, 132}},
      {"a scroll push beyond the right edge comes back at the left", true, 0, {0, 292, 292, 292}, {0, 30, 30, 30}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    level().config.floor_safe = c.keyed ? 1 : 0;
    level().last_key = c.key;
    for (int i = 1; i <= 3; ++i) place(i, c.x[i]);
    engine::update_scenery();
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE("strip " + std::to_string(i));
      EXPECT_EQ(level().background_objects[i].x, c.after[i]);
      // Drawn at its new place, wrap piece and main piece together filling the window.
      EXPECT_EQ(columns_off(i, 1), 0);
    }
  }
}

TEST_F(StripsTest, BothPiecesFillTheWindowAtEveryPlaceOfTheStrip) {
  for (bool keyed : {false, true}) {
    level().config.floor_safe = keyed;
    for (int16_t before = LEFT; before <= RIGHT + 2; ++before) {
      SCOPED_TRACE(std::string(keyed ? "keyed" : "opaque") + " from x " + std::to_string(before));
      place(1, before);
      level().last_key = 0;
      engine::update_scenery();
      ASSERT_EQ(columns_off(1, 1), 0);
      ASSERT_EQ(columns_off(1, STRIP_H[1] - 2), 0);
    }
  }
}

TEST_F(StripsTest, AnInactiveStripIsPlacedOnTheLeftEdgeAndFirstDrawnInTheNextFrame) {
  engine::update_scenery();
  for (int i = 1; i <= 3; ++i) {
    const engine::BackgroundObject& b = level().background_objects[i];
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.image, i);
    EXPECT_EQ(b.x, LEFT);
    EXPECT_EQ(work_at(LEFT + 5, STRIP_Y[i] + 1), WORK_FILL) << "strip " << i;
  }
  engine::update_scenery();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(columns_off(i, 1), 0) << "strip " << i;
}

TEST_F(StripsTest, OpaqueStripsDrawEveryRowAndKeyedOnesLeaveOutTheLastRowAndTheKey) {
  // Opaque: rows y..y+h-1, the key colour copied like any other.
  place(1, LEFT + 6);  // drifts to the left edge
  engine::update_scenery();
  EXPECT_EQ(work_at(LEFT + 8, STRIP_Y[1] + STRIP_H[1] - 1), strip_value(1, 8));
  EXPECT_EQ(work_at(LEFT + 1, STRIP_Y[1]), KEY);
  EXPECT_EQ(work_at(LEFT + 8, STRIP_Y[1] + STRIP_H[1]), WORK_FILL);
  // Keyed: rows y..y+h-2, the key left out.
  std::memset(level().work_buffer + 128, WORK_FILL, 320 * 200);
  level().config.floor_safe = 1;
  place(1, LEFT);
  level().last_key = 0;
  engine::update_scenery();
  EXPECT_EQ(work_at(LEFT + 1, STRIP_Y[1]), WORK_FILL);
  EXPECT_EQ(work_at(LEFT + 2, STRIP_Y[1]), strip_value(1, 2));
  EXPECT_EQ(work_at(LEFT + 8, STRIP_Y[1] + STRIP_H[1] - 2), strip_value(1, 8));
  EXPECT_EQ(work_at(LEFT + 8, STRIP_Y[1] + STRIP_H[1] - 1), WORK_FILL);
}

TEST_F(StripsTest, DriftingStripsLoopWithoutASeamAtThePeriodTheirSpeedGivesThem) {
  // Once past its first wrap, each frame shows what the frame before showed `speed` columns
  // further right, across every later wrap: a picture of width 266 (6 and 4 px) or 264 (2 px).
  for (int i = 1; i <= 3; ++i) place(i, LEFT);
  const int speed[] = {0, 6, 4, 2};
  std::vector<uint8_t> before(320 * 3);
  int wraps[4] = {};
  for (int frame = 0; frame < 400; ++frame) {
    int16_t x_before[4];
    for (int i = 1; i <= 3; ++i) x_before[i] = level().background_objects[i].x;
    engine::update_scenery();
    for (int i = 1; i <= 3; ++i) {
      const int16_t x = level().background_objects[i].x;
      const bool wrapped = x > x_before[i];
      if (wrapped) ++wraps[i];
      const int row = STRIP_Y[i] + 5;
      // Frame 0 places the strips, frame 1 draws them first (all three wrapping at once).
      if (frame >= 2) {
        int seams = 0;
        for (int s = LEFT; s <= RIGHT - speed[i]; ++s)
          seams += work_at(s, row) != before[(i - 1) * 320 + s + speed[i]];
        ASSERT_EQ(seams, 0) << "strip " << i << " frame " << frame;
      }
      for (int s = 0; s < 320; ++s) before[(i - 1) * 320 + s] = work_at(s, row);
    }
  }
  for (int i = 1; i <= 3; ++i) EXPECT_GE(wraps[i], 2) << "strip " << i;
}

TEST_F(StripsTest, AnImageOutsideTheSetOrANarrowPictureDrawsNothingButStillMoves) {
  struct Case {
    std::string name;
    int16_t images;  // background_images
    int16_t width;   // strip 3's picture width
  };
  for (const Case& c : std::vector<Case>{{"image 3 of 2 loaded", 2, 264},
                                         {"a picture narrower than the window", 3, 200}}) {
    SCOPED_TRACE(c.name);
    std::memset(level().work_buffer + 128, WORK_FILL, 320 * 200);
    level().config.background_images = c.images;
    level().background_set.width[3] = c.width;
    place(3, 130);
    engine::update_scenery();
    EXPECT_EQ(level().background_objects[3].x, 128);
    for (int s = 0; s < 320; ++s) ASSERT_EQ(work_at(s, STRIP_Y[3] + 1), WORK_FILL) << s;
  }
  // A missing picture (null buffer) likewise.
  level().config.background_images = 3;
  level().background_set.width[3] = 264;
  level().background_set.image[3] = nullptr;
  place(3, 130);
  engine::update_scenery();
  EXPECT_EQ(level().background_objects[3].x, 128);
  EXPECT_EQ(work_at(100, STRIP_Y[3] + 1), WORK_FILL);
}

TEST_F(StripsTest, WithNoStripsThePlatformsAreStillDrawn) {
  engine::LevelState& l = level();
  l.config.background_count = 0;
  l.background_objects[1].x = 77;  // untouched
  l.scenery_set.image[1] = keep(engine_test::make_image(
      40, 10, [](int x, int y) { return (x == 1 && y == 0) ? KEY : 0x33; }));
  l.scenery_set.width[1] = 40;
  l.scenery_set.height[1] = 10;
  l.config.scenery_images = 1;
  l.config.scenery_count = 1;
  l.scenery[1] = {1, 100, 120, 1};
  engine::update_scenery();
  EXPECT_EQ(work_at(110, 125), 0x33);
  EXPECT_EQ(l.background_objects[1].x, 77);
  EXPECT_EQ(l.background_objects[1].active, 0);
}

}  // namespace
