// The plain player drawing: the pose as stored or mirrored, keyed, clipped, over the scenery
// layer, and the play window (columns left .. right + 1, rows top .. bottom - 1) on the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/level_state.h"
#include "engine/world_operations.h"
#include "tests/movement/movement_fixtures.h"

namespace {

using engine::level;
using movement_test::POSE_KEY;
using movement_test::pose_pixel;
using movement_test::SCREEN_FILL;
using movement_test::WORK_FILL;

class DrawPlainTest : public movement_test::MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
  }
  // Inside the presented window: columns 30..291, rows 30..169.
  static bool in_window(int x, int y) { return x >= 30 && x <= 291 && y >= 30 && y <= 169; }
};

struct FacingCase {
  int16_t facing;
  int column;         // screen column x + column
  int source_column;  // the pose's column shown there, -1: nothing drawn
};

TEST_F(DrawPlainTest, RightFacingPosesAreDrawnAsStoredAndLeftFacingMirrored) {
  // Width 24: as stored a row shows columns 0..21, mirrored columns 21 down to 2.
  const FacingCase cases[] = {
      {2, 0, 0},   {2, 2, 2},   {2, 21, 21},  {2, 22, -1}, {-2, 0, 21},
      {-2, 2, 19}, {-2, 19, 2}, {-2, 20, -1}, {0, 0, 21},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing << " column " << c.column);
    engine::PlayerState& p = level().player;
    std::memset(level().work_buffer + 128, WORK_FILL, 64000);
    p.x = 100, p.y = 60, p.pose = 2, p.facing = c.facing;
    engine::draw_player_and_present();
    for (const int row : {0, 5, 41}) {
      const int expected = c.source_column < 0 ? WORK_FILL : pose_pixel(2, c.source_column, row);
      EXPECT_EQ(screen_at(100 + c.column, 60 + row), expected == POSE_KEY ? WORK_FILL : expected);
    }
    EXPECT_EQ(screen_at(100 + c.column, 60 + 42), WORK_FILL);  // pose 2 is 42 rows high
  }
}

TEST_F(DrawPlainTest, ThePlayWindowReachesTheScreenDownToBottomMinusOne) {
  level().player.x = 100, level().player.y = 60, level().player.pose = 1;
  engine::draw_player_and_present();
  for (const auto& [x, y] : {std::pair{30, 30}, {291, 169}, {291, 30}, {30, 169}})
    EXPECT_EQ(screen_at(x, y), WORK_FILL);
  for (const auto& [x, y] : {std::pair{29, 100}, {292, 100}, {100, 29}, {100, 170}})
    EXPECT_EQ(screen_at(x, y), SCREEN_FILL);
  EXPECT_EQ(screen_at(100, 60), pose_pixel(1, 0, 0));
}

TEST_F(DrawPlainTest, APlayerPartlyOutsideTheWindowIsClippedAndNothingLeavesIt) {
  engine::PlayerState& p = level().player;
  p.x = 10, p.y = 20, p.pose = 4, p.facing = 2;
  engine::draw_player_and_present();
  int outside_changed = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (!in_window(x, y) && screen_at(x, y) != SCREEN_FILL) ++outside_changed;
  EXPECT_EQ(outside_changed, 0);
  // The clip starts the sprite at column left - 2 = 28 with its column 18, and at row top
  // with its row 10; six columns wide, a row shows four.
  EXPECT_EQ(screen_at(30, 30), pose_pixel(4, 20, 10));
  EXPECT_EQ(screen_at(31, 31), pose_pixel(4, 21, 11));
  EXPECT_EQ(screen_at(32, 30), WORK_FILL);
}

TEST_F(DrawPlainTest, ThePlayerIsDrawnOverTheSceneryLayer) {
  engine::LevelState& l = level();
  l.scenery_set.image[1] = picture(40, 12, 0x77, 0x33);
  l.scenery_set.width[1] = 40, l.scenery_set.height[1] = 12;
  l.config.scenery_count = 1;
  l.scenery[1] = {1, 90, 70, 1};  // columns 90..127, rows 70..81
  engine::PlayerState& p = l.player;
  p.x = 100, p.y = 60, p.pose = 1, p.facing = 2;
  engine::update_scenery();
  engine::draw_player_and_present();
  EXPECT_EQ(screen_at(100, 72), pose_pixel(1, 0, 12));  // the player's pixel over the scenery
  EXPECT_EQ(screen_at(103, 72), 0x33);                  // his key column shows the scenery
  EXPECT_EQ(screen_at(95, 72), 0x33);
}

TEST_F(DrawPlainTest, APoseBeyondThePlayerSetDrawsNothingButTheWindowIsPresented) {
  engine::PlayerState& p = level().player;
  p.x = 100, p.y = 60, p.pose = 19;
  engine::draw_player_and_present();
  EXPECT_EQ(screen_at(100, 60), WORK_FILL);
  EXPECT_EQ(screen_at(30, 30), WORK_FILL);
}

}  // namespace
