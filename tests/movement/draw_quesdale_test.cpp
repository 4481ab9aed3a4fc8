// World 3's player drawing: the bottom row's floor takes the player down into POSE_SINK with
// one energy point a frame unless the stage marks it safe, a pose past the set always sinks,
// and on a safe floor the frame is the plain drawing's.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/level_state.h"
#include "engine/player_drawing.h"
#include "engine/world_operations.h"
#include "tests/movement/movement_fixtures.h"

namespace {

using engine::level;
using movement_test::pose_h;
using movement_test::pose_pixel;
using movement_test::SCREEN_FILL;

class DrawQuesdaleTest : public movement_test::MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
  }
  static std::vector<uint8_t> screen() {
    return std::vector<uint8_t>(pc::vga_memory(), pc::vga_memory() + 64000);
  }
};

struct FloorCase {
  const char* what;
  int16_t row, feet, floor_safe, pose;
  bool sinks;
  int16_t expect_pose;
};

TEST_F(DrawQuesdaleTest, AnUnsafeBottomFloorSinksThePlayerOneEnergyPointAFrame) {
  const FloorCase cases[] = {
      {"feet at bottom - 6", 20, 164, 0, 1, true, 17},
      {"feet below it", 20, 168, 0, 10, true, 17},
      {"feet at bottom - 7", 20, 163, 0, 1, false, 1},
      {"one row higher", 19, 164, 0, 1, false, 1},
      {"a safe floor", 20, 164, 1, 1, false, 1},
      {"first hit pose", 20, 164, 0, 13, true, 17},
      {"second hit pose kept", 20, 164, 0, 14, true, 14},
      {"dead kept", 20, 164, 0, 15, true, 15},
      {"tumbling kept", 20, 164, 0, 16, true, 16},
      {"second sinking pose kept", 20, 164, 0, 18, true, 18},
      {"past the set, on a safe floor", 20, 164, 1, 19, true, 17},
      {"past the set, up in the air", 12, 100, 0, 19, true, 17},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LevelState& l = level();
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
    l.rooms.row = c.row;
    l.config.floor_safe = c.floor_safe;
    l.record.energy = 100;
    engine::PlayerState& p = l.player;
    p.pose = c.pose, p.x = 100, p.facing = 2, p.contact_counter = 0;
    p.y = static_cast<int16_t>(c.feet - engine::pose_height(c.pose));  // 0 past the set
    const int16_t y_before = p.y;
    engine::draw_player_and_present();
    EXPECT_EQ(p.pose, c.expect_pose);
    EXPECT_EQ(p.y, c.sinks ? 170 - 4 - pose_h(c.expect_pose) : y_before);
    EXPECT_EQ(l.record.energy, c.sinks ? 99 : 100);
    EXPECT_EQ(p.contact_counter, c.sinks ? 1 : 0);
    // Drawn where he now stands; the energy bar is left for its next redraw.
    EXPECT_EQ(screen_at(100, p.y), pose_pixel(c.expect_pose, 0, 0));
    EXPECT_EQ(screen_at(35, 5), SCREEN_FILL);
  }
}

TEST_F(DrawQuesdaleTest, OnASafeFloorTheFrameIsThePlainDrawings) {
  engine::LevelState& l = level();
  l.rooms.row = 20;
  l.config.floor_safe = 1;
  engine::PlayerState& p = l.player;
  p.pose = 3, p.x = 120, p.facing = -2, p.y = static_cast<int16_t>(166 - pose_h(3));
  const engine::PlayerState before = p;
  engine::draw_player_and_present();
  const std::vector<uint8_t> world3 = screen();
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
  std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
  engine::draw_player_sprite();
  engine::present_play_window();
  EXPECT_EQ(world3, screen());
  EXPECT_NE(world3, std::vector<uint8_t>(64000, SCREEN_FILL));
}

}  // namespace
