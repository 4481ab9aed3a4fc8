// View scrolling and the room map: the guards, what moves by how much, what gets freed, the
// room change after 70 steps of a 30..170 window, and the dots in video memory; the 16-colour
// edition's wrap reset and its dots on the planar screen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/view_scrolling.h"
#include "platform/machine/ega.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"

namespace {

using engine::level;

class ScrollTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    prepare();
  }
  // A 41 x 21 grid in the landscape window with a little of everything a step moves.
  void prepare() {
    engine::reset_level_state();
    std::memset(pc::vga_memory(), 0, 65536);
    engine::LevelState& l = level();
    l.viewport = blit::Viewport{.left = 30, .right = 290, .top = 30, .bottom = 170,
                                .wrap_x = 100, .wrap_y = 100, .scroll_margin = 20};
    l.rooms = {20, 10, 40, 20, 5, 17};
    l.config.scenery_count = 2;
    l.config.object_count = 2;
    l.config.background_count = 2;
    l.config.door_count = 1;
    l.scenery_set.width[1] = 40;
    l.scenery_set.height[1] = 12;
    l.background_set.width[1] = 30;
    l.background_set.height[1] = 20;
    l.scenery[1] = {1, 100, 100, 1};
    l.scenery[2] = {0, 150, 60, 1};  // inactive: still moved
    l.objects[1].x = 120, l.objects[1].y = 80, l.objects[1].active = 1;
    l.objects[2].x = 10, l.objects[2].y = 10;  // inactive: still moved
    l.objects[3].x = 55, l.objects[3].y = 55;  // beyond object_count: never moved
    l.background_objects[1] = {1, 1, 70, 90};
    l.background_objects[2] = {2, 1, 70, 90};  // active is not 1: neither moved nor freed
    l.doors[1] = {1, 200, 50, 0, 0, 3, 4};
    l.bomb.active = 1, l.bomb.x = 140, l.bomb.y = 150;
  }
  // Everything a scroll step may change.
  static std::vector<int> moving_parts() {
    const engine::LevelState& l = level();
    std::vector<int> v{l.viewport.wrap_x, l.viewport.wrap_y, l.rooms.column, l.rooms.row,
                       l.bomb.x, l.bomb.y};
    for (int i = 1; i <= 3; ++i) v.insert(v.end(), {l.scenery[i].active, l.scenery[i].x, l.scenery[i].y});
    for (int i = 1; i <= 3; ++i) v.insert(v.end(), {l.objects[i].x, l.objects[i].y});
    for (int i = 1; i <= 2; ++i)
      v.insert(v.end(), {l.background_objects[i].active, l.background_objects[i].x, l.background_objects[i].y});
    v.insert(v.end(), {l.doors[1].x, l.doors[1].y});
    return v;
  }
};

struct StepCase {
  const char* what;
  void (*step)();
  int scenery_dx, scenery_dy, dx, dy;  // scenery moves 5 px, the rest 2 px
};

TEST_F(ScrollTest, EachStepMovesSceneryFiveAndTheRestTwoTheOtherWay) {
  const StepCase cases[] = {
      {"up", engine::scroll_view_up, 0, 5, 0, 2},
      {"down", engine::scroll_view_down, 0, -5, 0, -2},
      {"right", engine::scroll_view_right, -5, 0, -2, 0},
      {"left", engine::scroll_view_left, 5, 0, 2, 0},
  };
  for (const StepCase& c : cases) {
    prepare();
    SCOPED_TRACE(c.what);
    const engine::LevelState& l = level();
    c.step();
    EXPECT_EQ(l.scenery[1].x, 100 + c.scenery_dx);
    EXPECT_EQ(l.scenery[1].y, 100 + c.scenery_dy);
    EXPECT_EQ(l.scenery[2].x, 150 + c.scenery_dx);
    EXPECT_EQ(l.objects[1].x, 120 + c.dx);
    EXPECT_EQ(l.objects[1].y, 80 + c.dy);
    EXPECT_EQ(l.objects[2].y, 10 + c.dy);
    EXPECT_EQ(l.objects[3].x, 55);
    EXPECT_EQ(l.objects[3].y, 55);
    EXPECT_EQ(l.doors[1].x, 200 + c.dx);
    EXPECT_EQ(l.doors[1].y, 50 + c.dy);
    EXPECT_EQ(l.bomb.x, 140 + c.dx);
    EXPECT_EQ(l.bomb.y, 150 + c.dy);
    EXPECT_EQ(l.viewport.wrap_x, 100 + c.dx);
    EXPECT_EQ(l.viewport.wrap_y, 100 + c.dy);
    EXPECT_EQ(l.background_objects[1].x, 70 + c.dx);
    EXPECT_EQ(l.background_objects[1].y, 90 + c.dy);
    EXPECT_EQ(l.background_objects[2].x, 70);
    EXPECT_EQ(l.background_objects[2].y, 90);
  }
}

struct GuardCase {
  const char* what;
  void (*step)();
  int16_t column, row;
};

TEST_F(ScrollTest, AStepAtTheEdgeOfTheGridDoesNothingAtAll) {
  const GuardCase cases[] = {
      {"up at row 0", engine::scroll_view_up, 20, 0},
      {"down at the last row", engine::scroll_view_down, 20, 20},
      {"right at the last column", engine::scroll_view_right, 40, 10},
      {"left at column 0", engine::scroll_view_left, 0, 10},
  };
  for (const GuardCase& c : cases) {
    prepare();
    SCOPED_TRACE(c.what);
    level().rooms.column = c.column;
    level().rooms.row = c.row;
    const std::vector<int> before = moving_parts();
    c.step();
    EXPECT_EQ(moving_parts(), before);
  }
}

TEST_F(ScrollTest, SceneryAndBackgroundObjectsLeavingTheScreenAreFreed) {
  engine::LevelState& l = level();
  // Down: freed when the bottom edge has risen above row 0.
  l.scenery[1].y = -7;  // bottom edge at -7 + 12 = 5, then 0: kept
  engine::scroll_view_down();
  EXPECT_EQ(l.scenery[1].active, 1);
  engine::scroll_view_down();  // -17 + 12 < 0
  EXPECT_EQ(l.scenery[1].active, 0);
  // Up: freed when the top edge has passed row 199.
  l.scenery[1] = {1, 100, 195, 1};
  engine::scroll_view_up();
  EXPECT_EQ(l.scenery[1].active, 0);
  // Right and left for the background objects.
  l.background_objects[1] = {1, 1, -27, 90};  // -29 + 30 = 1: kept
  engine::scroll_view_right();
  EXPECT_EQ(l.background_objects[1].active, 1);
  engine::scroll_view_right();
  EXPECT_EQ(l.background_objects[1].active, 0);
  l.background_objects[1] = {1, 1, 318, 90};
  engine::scroll_view_left();
  EXPECT_EQ(l.background_objects[1].active, 0);
}

TEST_F(ScrollTest, SeventyDownStepsFromBottomLessOneChangeTheRoomRowOnce) {
  engine::LevelState& l = level();
  l.viewport.wrap_y = 169;
  for (int i = 0; i < 69; ++i) engine::scroll_view_down();
  EXPECT_EQ(l.rooms.row, 10);
  EXPECT_EQ(l.viewport.wrap_y, 31);
  engine::scroll_view_down();
  EXPECT_EQ(l.rooms.row, 11);
  EXPECT_EQ(l.viewport.wrap_y, 169);
}

struct RoomChangeCase {
  const char* what;
  void (*step)();
  int16_t wrap_x, wrap_y;
  int16_t new_wrap_x, new_wrap_y;
  int16_t column, row;
};

TEST_F(ScrollTest, TheWrapPointCrossingTheWindowChangesTheRoom) {
  const RoomChangeCase cases[] = {
      {"up", engine::scroll_view_up, 100, 169, 100, 31, 20, 9},
      {"down", engine::scroll_view_down, 100, 31, 100, 169, 20, 11},
      {"right", engine::scroll_view_right, 31, 100, 289, 100, 21, 10},
      {"left", engine::scroll_view_left, 289, 100, 31, 100, 19, 10},
  };
  for (const RoomChangeCase& c : cases) {
    prepare();
    SCOPED_TRACE(c.what);
    engine::draw_room_map(1);
    level().viewport.wrap_x = c.wrap_x;
    level().viewport.wrap_y = c.wrap_y;
    c.step();
    EXPECT_EQ(level().viewport.wrap_x, c.new_wrap_x);
    EXPECT_EQ(level().viewport.wrap_y, c.new_wrap_y);
    EXPECT_EQ(level().rooms.column, c.column);
    EXPECT_EQ(level().rooms.row, c.row);
    // The old room's dot is erased, the new one drawn.
    const uint8_t* vga = pc::vga_memory();
    EXPECT_EQ(vga[(176 + 10) * 320 + 42 + 20], 0);
    EXPECT_EQ(vga[(176 + c.row) * 320 + 42 + c.column], engine::ROOM_MAP_PLAYER_COLOUR);
  }
}

TEST_F(ScrollTest, TheRoomMapDrawsGoalPlayerAndDoorDotsInThatOrder) {
  engine::LevelState& l = level();
  const uint8_t* vga = pc::vga_memory();
  auto dot = [&](int c, int r, int y0 = 176) { return vga[(y0 + r) * 320 + 42 + c]; };
  engine::draw_room_map(1);
  EXPECT_EQ(dot(5, 17), engine::ROOM_MAP_GOAL_COLOUR);
  EXPECT_EQ(dot(20, 10), engine::ROOM_MAP_PLAYER_COLOUR);
  EXPECT_EQ(dot(3, 4), engine::ROOM_MAP_DOOR_COLOUR);
  engine::draw_room_map(0);
  EXPECT_EQ(dot(20, 10), 0);
  // The player on the goal: his dot covers it; a door in his room covers his.
  l.rooms.column = 5, l.rooms.row = 17;
  engine::draw_room_map(1);
  EXPECT_EQ(dot(5, 17), engine::ROOM_MAP_PLAYER_COLOUR);
  l.doors[1].room_column = 5, l.doors[1].room_row = 17;
  engine::draw_room_map(1);
  EXPECT_EQ(dot(5, 17), engine::ROOM_MAP_DOOR_COLOUR);
  // The far corner of world 3's 41 x 21 map.
  l.rooms.column = 40, l.rooms.row = 20;
  engine::draw_room_map(1);
  EXPECT_EQ(vga[196 * 320 + 82], engine::ROOM_MAP_PLAYER_COLOUR);
}

TEST_F(ScrollTest, OneRowWorldsUseRow186AndNoGoalOrPlayerDotWhereNoneIsSet) {
  engine::LevelState& l = level();
  const uint8_t* vga = pc::vga_memory();
  l.rooms = {7, 0, 12, 0, engine::NO_ROOM, 0};
  l.config.door_count = 0;
  engine::draw_room_map(1);
  EXPECT_EQ(vga[186 * 320 + 42 + 7], engine::ROOM_MAP_PLAYER_COLOUR);
  EXPECT_EQ(vga[186 * 320 + 42 + 0], 0);  // goal column 999: no goal dot anywhere
  l.rooms.last_column = 0;  // a single room: the player's dot is never drawn
  l.rooms.column = 0;
  engine::draw_room_map(1);
  EXPECT_EQ(vga[186 * 320 + 42], 0);
}

}  // namespace

namespace {

// The level's draw_background takes its ground line from the level tables.
TEST_F(ScrollTest, TheLevelsBackgroundTakesTheGroundLineFromTheTables) {
  engine::LevelState& l = level();
  l.rooms.last_row = 0;
  l.config.ground_line = 1;
  l.config.floor_safe = 1;
  l.background_objects[1].y = 10;  // not below top: the band lies below object 3
  l.background_objects[3].y = 90;
  l.background_set.height[3] = 40;
  l.viewport.wrap_x = 30;
  l.work_buffer = keep(engine_test::make_work_buffer(0xEE));
  l.background_buffer = keep(engine_test::make_image(320, 200, [](int, int y) { return y; }));
  engine::draw_background();
  // G = 90 + 40 - 25 = 105: rows 105..170 drawn.
  EXPECT_EQ(engine_test::pixel(l.work_buffer, 100, 104), 0xEE);
  EXPECT_EQ(engine_test::pixel(l.work_buffer, 100, 105), 105);
  EXPECT_EQ(engine_test::pixel(l.work_buffer, 100, 170), 170);
  EXPECT_EQ(engine_test::pixel(l.work_buffer, 100, 171), 0xEE);
}

// The right and left steps put the wrap point back on `right` and `left` in the 16-colour
// edition, 1 px inside them in the 256-colour one; up and down are the same in both.
TEST_F(ScrollTest, TheWrapResetByEdition) {
  struct Case {
    game::Edition edition;
    RoomChangeCase change;
  } cases[] = {
      {game::Edition::VGA, {"right", engine::scroll_view_right, 31, 100, 289, 100, 21, 10}},
      {game::Edition::VGA, {"left", engine::scroll_view_left, 289, 100, 31, 100, 19, 10}},
      {game::Edition::EGA, {"right", engine::scroll_view_right, 31, 100, 290, 100, 21, 10}},
      {game::Edition::EGA, {"left", engine::scroll_view_left, 289, 100, 30, 100, 19, 10}},
      {game::Edition::EGA, {"up", engine::scroll_view_up, 100, 169, 100, 31, 20, 9}},
      {game::Edition::EGA, {"down", engine::scroll_view_down, 100, 31, 100, 169, 20, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.edition == game::Edition::EGA ? "EGA " : "VGA ")
                                    << c.change.what);
    testkit::EditionScope edition(c.edition);
    prepare();
    level().viewport.wrap_x = c.change.wrap_x;
    level().viewport.wrap_y = c.change.wrap_y;
    c.change.step();
    EXPECT_EQ(level().viewport.wrap_x, c.change.new_wrap_x);
    EXPECT_EQ(level().viewport.wrap_y, c.change.new_wrap_y);
    EXPECT_EQ(level().rooms.column, c.change.column);
    EXPECT_EQ(level().rooms.row, c.change.row);
  }
}

// The map's dots by edition: bytes of video memory in the 256-colour palette's colours, or
// pixels of the planar screen in the 16 colours; neither edition writes the other's screen.
TEST_F(ScrollTest, TheRoomMapDotsByEdition) {
  struct Case {
    game::Edition edition;
    uint8_t goal, player, door;
  } cases[] = {
      {game::Edition::VGA, 151, 155, 97},
      {game::Edition::EGA, 12, 14, 9},
  };
  for (const Case& c : cases) {
    const bool ega = c.edition == game::Edition::EGA;
    SCOPED_TRACE(ega ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    prepare();
    bios::set_video_mode(pc::MODE_EGA);  // the planes cleared
    std::memset(pc::vga_memory(), 0, 64000);
    auto dot = [&](int column, int row) -> int {
      const int x = 42 + column, y = 176 + row;
      return ega ? pc::ega_pixel(pc::machine()->ega, x, y) : pc::vga_memory()[y * 320 + x];
    };
    auto other = [&](int column, int row) -> int {
      const int x = 42 + column, y = 176 + row;
      return ega ? pc::vga_memory()[y * 320 + x] : pc::ega_pixel(pc::machine()->ega, x, y);
    };
    engine::draw_room_map(1);
    EXPECT_EQ(dot(5, 17), c.goal);
    EXPECT_EQ(dot(20, 10), c.player);
    EXPECT_EQ(dot(3, 4), c.door);
    EXPECT_EQ(dot(21, 10), 0);
    EXPECT_EQ(dot(19, 10), 0);
    EXPECT_EQ(other(5, 17) + other(20, 10) + other(3, 4), 0);
    engine::draw_room_map(0);
    EXPECT_EQ(dot(20, 10), 0);
    EXPECT_EQ(dot(5, 17), c.goal);
    bios::set_video_mode(pc::MODE_TEXT);
  }
}

}  // namespace
