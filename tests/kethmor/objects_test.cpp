// Kethmor in this process with the game's own pictures: the strips' movement by key and by
// scroll step, their wrap and their two pieces; the goal room by difficulty; the leaper's
// crouch and leap; the lure, the snake's fall and its rewards; the spit's wait, aim and
// flight; the player's fall off the ledge. The snake's creep and its spit's launch point by
// edition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/stage_loop.h"
#include "engine/view_scrolling.h"
#include "engine/world_operations.h"
#include "tests/lumorra/level_world_fixture.h"
#include "tests/support/test_support.h"
#include "worlds/kethmor/objects.h"
#include "worlds/kethmor/scenery.h"
#include "worlds/kethmor/stages.h"

namespace {

using engine::level;
using engine::LevelObject;

class KethmorTest : public world_test::LevelWorldTest {
 protected:
  KethmorTest()
      : LevelWorldTest(engine::LevelProgram::KETHMOR, {"w8-lscp1.kvd", "w8-enem1.kvd", "w8-boss1.kvd"}) {}
  void load_landscape() {
    engine::configure_stage(kethmor::LANDSCAPE);
    engine::load_stage_images();
  }
  void load_boss() {
    engine::configure_stage(kethmor::LANDSCAPE);
    engine::configure_stage(kethmor::BOSS_STAGE);
    engine::level().stage_result = 0;
    engine::load_stage_images();
  }
  // The strips active at x (their first frame done).
  static void strips_at(int16_t x) {
    for (int i = 1; i <= 3; ++i) {
      level().background_objects[i].active = 1;
      level().background_objects[i].image = static_cast<int16_t>(i);
      level().background_objects[i].x = x;
    }
  }
  static int16_t strip_x(int i) { return level().background_objects[i].x; }
};

TEST_F(KethmorTest, TheStripsMoveByTheWalkingKeysAndTheScrollSteps) {
  load_landscape();
  struct Case {
    std::string name;
    uint8_t last_key;
    int right_steps, left_steps;  // view scroll steps in the frame before
    int16_t moved[3];             // strips 1, 2, 3
  };
  const std::vector<Case> cases = {
      {"Left key", dos::SCAN_LEFT, 0, 0, {6, 4, 2}},
      {"autopilot's L", engine::SCRIPT_LEFT, 0, 0, {6, 4, 2}},
      {"Right key", dos::SCAN_RIGHT, 0, 0, {-6, -4, -2}},
      {"autopilot's R", engine::SCRIPT_RIGHT, 0, 0, {-6, -4, -2}},
      {"Up key", dos::SCAN_UP, 0, 0, {0, 0, 0}},
      {"no key", 0, 0, 0, {0, 0, 0}},
      {"Space", ' ', 0, 0, {0, 0, 0}},
      {"Right with its scroll step", dos::SCAN_RIGHT, 1, 0, {-8, -6, -4}},
      {"Left with its scroll step", dos::SCAN_LEFT, 0, 1, {8, 6, 4}},
      {"the margin's two steps, no key", 0, 2, 0, {-4, -4, -4}},
      {"the margin's two steps and a Right", dos::SCAN_RIGHT, 2, 0, {-10, -8, -6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level().rooms.column = 10;  // room to scroll both ways
    strips_at(150);
    for (int s = 0; s < c.right_steps; ++s) engine::scroll_view_right();
    for (int s = 0; s < c.left_steps; ++s) engine::scroll_view_left();
    level().last_key = c.last_key;
    engine::update_scenery();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(strip_x(i), 150 + c.moved[i - 1]) << "strip " << i;
    if (c.right_steps + c.left_steps == 0) {
      for (int16_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(kethmor::strip_step(i, c.last_key), c.moved[i - 1]);
      }
    }
  }
}

TEST_F(KethmorTest, AFreeRowBecomesItsStripAtTheWindowsLeftEdgeAndIsDrawnFromTheNextFrame) {
  load_landscape();
  std::memset(level().work_buffer + 128, 7, 320 * 200);
  engine::update_scenery();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(level().background_objects[i].active, 1);
    EXPECT_EQ(level().background_objects[i].image, i);
    EXPECT_EQ(strip_x(i), 30);
    EXPECT_EQ(level().background_objects[i].y, kethmor::STRIP_Y[i - 1]);
  }
  EXPECT_EQ(engine_test::pixel(level().work_buffer, 100, 140), 7);  // not drawn yet
  engine::update_scenery();
  const uint8_t* strip1 = level().background_set.image[1];
  EXPECT_EQ(engine_test::pixel(level().work_buffer, 100, 140),
            engine_test::pixel(strip1, 70, 6, level().background_set.width[1]));
}

TEST_F(KethmorTest, TheStripsWrapRoundTheWindowAndTheirRightEndFillsItsLeftPart) {
  load_landscape();
  struct Case {
    int16_t x, after;
  };
  // Moved by the key first, then wrapped: below left becomes right, past right becomes left.
  for (const Case c : std::vector<Case>{{29, 290}, {291, 30}, {30, 30}, {290, 290}}) {
    SCOPED_TRACE(c.x);
    strips_at(c.x);
    level().last_key = 0;
    engine::update_scenery();
    EXPECT_EQ(strip_x(1), c.after);
  }
  // At x = left + 40 the window's left edge shows the picture's column w - 40, and x its
  // column 0; at x = left there is no wrap piece and the left edge shows column 0.
  for (const int16_t x : {70, 30}) {
    SCOPED_TRACE(x);
    strips_at(x);
    std::memset(level().work_buffer + 128, 7, 320 * 200);
    engine::update_scenery();
    const uint8_t* strip1 = level().background_set.image[1];
    const int w = level().background_set.width[1];
    const int row = 10;
    const uint8_t* work = level().work_buffer;
    EXPECT_EQ(engine_test::pixel(work, x + 10, 134 + row), engine_test::pixel(strip1, 10, row, w));
    const int left_column = x > 30 ? w - (x - 30) : 0;
    EXPECT_EQ(engine_test::pixel(work, 30, 134 + row), engine_test::pixel(strip1, left_column, row, w));
    EXPECT_EQ(engine_test::pixel(work, 33, 134 + row), engine_test::pixel(strip1, left_column + 3, row, w));
  }
}

TEST_F(KethmorTest, WalkingRightNoStripMovesByMoreThanItsStepAndNoneShowsASeam) {
  load_landscape();
  strips_at(30);
  int16_t before[4] = {0, 30, 30, 30};
  for (int frame = 0; frame < 400; ++frame) {
    SCOPED_TRACE(frame);
    std::memset(level().work_buffer + 128, 7, 320 * 200);
    level().last_key = dos::SCAN_RIGHT;
    engine::update_scenery();
    for (int16_t i = 1; i <= 3; ++i) {
      const int16_t x = strip_x(i);
      const int w = level().background_set.width[i];
      const int h = level().background_set.height[i];
      ASSERT_GT(w, 0);
      // What the screen shows moves by the strip's change of place, taken round its width.
      int moved = ((x - before[i]) % w + w) % w;
      if (moved > w / 2) moved -= w;
      EXPECT_LE(std::abs(moved), std::abs(kethmor::strip_step(i, dos::SCAN_RIGHT)))
          << "strip " << i;
      before[i] = x;
      // Every column of the window shows the picture turned round x, but the few where a
      // piece's last words run on into the start of the picture's next row: at x for the wrap
      // piece, past the picture's width for the main piece.
      int off = 0;
      const uint8_t* strip = level().background_set.image[i];
      for (int row = 0; row < h; ++row) {
        for (int s = 30; s <= 290; ++s) {
          if ((s >= x && s <= x + 3) || s - x >= w) continue;
          const int column = ((s - x) % w + w) % w;
          off += engine_test::pixel(level().work_buffer, s, kethmor::STRIP_Y[i - 1] + row) !=
                 engine_test::pixel(strip, column, row, w);
        }
      }
      EXPECT_EQ(off, 0) << "strip " << i << " at x " << x;
    }
  }
}

TEST_F(KethmorTest, TheGoalRoomIsSevenColumnsAlongPerDifficulty) {
  struct Case {
    int16_t stored_difficulty, goal_column;
  };
  for (const Case c : std::vector<Case>{{1, 7}, {3, 21}, {5, 35}, {0, 7}, {12, 35}}) {
    SCOPED_TRACE(c.stored_difficulty);
    level().record.difficulty = c.stored_difficulty;
    engine::configure_stage(kethmor::LANDSCAPE);
    EXPECT_EQ(level().rooms.goal_column, c.goal_column);
    EXPECT_EQ(level().rooms.column, 2);
  }
}

TEST_F(KethmorTest, ALeaperCrouchesTwentyFramesTurningThenLeapsOffUpward) {
  load_landscape();
  level().record.difficulty = 2;
  LevelObject& o = level().objects[1];
  // Keep drawing until it appears (one chance in 11 a frame).
  int frames = 0;
  while (!o.active && frames < 1000) {
    kethmor::update_object(1);
    ++frames;
  }
  ASSERT_EQ(o.active, 1);
  EXPECT_EQ(o.hit_points, 40);
  EXPECT_EQ(o.y, level().viewport.bottom - 2 - level().object_set.height[1]);
  // Its first frame counted one of the twenty.
  EXPECT_EQ(o.timer, 19);
  EXPECT_EQ(o.facing, -2);
  const int16_t floor_y = o.y;
  for (int k = 0; k < 19; ++k) kethmor::update_object(1);
  EXPECT_EQ(o.timer, 0);
  EXPECT_EQ(o.y, floor_y);
  EXPECT_EQ(o.frame, 1);
  kethmor::update_object(1);
  EXPECT_EQ(o.frame, 2);
  EXPECT_EQ(o.y, floor_y - 20);
  // It rises until it is freed above the window.
  for (int k = 0; k < 20 && o.active; ++k) kethmor::update_object(1);
  EXPECT_EQ(o.active, 0);
  EXPECT_EQ(o.hit_points, 1);
}

TEST_F(KethmorTest, TheSnakeCreepsOnlyWhileThePlayerStandsAtTheRightClamp) {
  load_boss();
  kethmor::update_object(1);  // it appears at x -25 on the floor
  LevelObject& snake = level().objects[1];
  EXPECT_EQ(snake.x, -25);
  EXPECT_EQ(snake.hit_points, 9999);
  // 2 px a frame; in 16 colours 1 px.
  struct Case {
    game::Edition edition;
    int16_t player_x;
    int creep;
  };
  using game::Edition;
  for (const auto& [edition, player_x, creep] :
       std::vector<Case>{{Edition::VGA, 281, 0}, {Edition::VGA, 282, 2}, {Edition::VGA, 283, 2},
                         {Edition::EGA, 281, 0}, {Edition::EGA, 282, 1}, {Edition::EGA, 283, 1}}) {
    SCOPED_TRACE(testing::Message() << (edition == Edition::EGA ? "EGA " : "VGA ") << player_x);
    testkit::EditionScope scope(edition);
    level().player.pose = engine::POSE_STAND;
    level().player.x = player_x;
    level().player.y = 132;  // on the ledge
    snake.timer = 1;         // no attack starts in this frame
    const int16_t x = snake.x;
    kethmor::update_object(1);
    EXPECT_EQ(snake.x, x + creep);
  }
}

TEST_F(KethmorTest, TheSnakesFallIntoThePitLeavesThePodWithCode14AndTheRewards) {
  load_boss();
  level().record.stage_code = game::STAGE_WORLD8;
  level().record.energy = 90;
  kethmor::update_object(1);
  LevelObject& snake = level().objects[1];
  snake.x = kethmor::PIT_EDGE_X;
  level().player.pose = engine::POSE_STAND;
  level().player.x = 283;
  level().player.y = 132;
  int frames = 0;
  while (snake.state != engine::PICKUP_EXIT && frames < 20) {
    snake.timer = 1;
    kethmor::update_object(1);
    ++frames;
  }
  ASSERT_EQ(snake.state, engine::PICKUP_EXIT);
  const game::ProgressRecord& r = level().record;
  EXPECT_EQ(snake.hit_points, 0);
  EXPECT_EQ(r.stage_code, game::STAGE_HUB_TO_WORLD7);
  EXPECT_EQ(r.pod(9), 1);
  EXPECT_EQ(r.pod(10), 1);
  EXPECT_EQ(r.has_missiles, 1);
  EXPECT_EQ(r.missiles, 20);
  EXPECT_EQ(r.energy, 250);
  EXPECT_EQ(r.energy_max, 250);
  // The pod rises 5 px a frame while below y 100, then floats at 75; the lure no longer moves it.
  const int16_t x = snake.x;
  for (int k = 0; k < 40; ++k) kethmor::update_object(1);
  EXPECT_EQ(snake.y, 75);
  EXPECT_EQ(snake.x, x);
}

TEST_F(KethmorTest, TheSpitWaitsAimsInItsThirdFrameAfterTheLaunchAndFliesRight) {
  load_boss();
  // Launched at snake x + 80, y + 30; in 16 colours at x + 70, y + 20.
  struct Case {
    game::Edition edition;
    int16_t player_above_spit;  // player y - spit y at the moment of aiming
    int16_t step;               // that / 10, truncated toward zero
    int16_t ahead, below;
  };
  using game::Edition;
  for (const Case c : std::vector<Case>{{Edition::VGA, -7, 0, 80, 30},
                                        {Edition::VGA, -15, -1, 80, 30},
                                        {Edition::VGA, 30, 3, 80, 30},
                                        {Edition::EGA, -15, -1, 70, 20},
                                        {Edition::EGA, 30, 3, 70, 20}}) {
    SCOPED_TRACE(testing::Message() << (c.edition == Edition::EGA ? "EGA " : "VGA ")
                                    << c.player_above_spit);
    testkit::EditionScope edition(c.edition);
    engine::clear_object_rows();
    kethmor::update_object(1);
    LevelObject& snake = level().objects[1];
    LevelObject& spit = level().objects[2];
    level().player.pose = engine::POSE_STAND;
    level().player.x = 200;  // not luring
    level().player.y = 100;
    snake.timer = 6;
    kethmor::update_object(1);  // the timer reaches 5: launched
    ASSERT_EQ(spit.active, 1);
    const int16_t sx = static_cast<int16_t>(snake.x + c.ahead);
    const int16_t sy = static_cast<int16_t>(snake.y + c.below);
    std::vector<int16_t> xs;
    for (int k = 0; k < 6; ++k) {
      if (k == 3) level().player.y = static_cast<int16_t>(sy + c.player_above_spit);
      kethmor::update_object(2);
      xs.push_back(spit.x);
      if (k == 3) {
        EXPECT_EQ(spit.y, sy + 15);  // aimed from its launch point, then the jump down
        EXPECT_EQ(spit.dx, c.step);
      }
    }
    // The launch frame and the two after at the launch point, the jump in the third, flight
    // 20 px a frame from the fifth.
    EXPECT_EQ(xs, (std::vector<int16_t>{sx, sx, sx, static_cast<int16_t>(sx + 35), static_cast<int16_t>(sx + 35),
                                        static_cast<int16_t>(sx + 55)}));
    EXPECT_EQ(spit.frame, 4);
    EXPECT_EQ(spit.hit_points, 10);
  }
}

TEST_F(KethmorTest, FeetBelowTheLedgeDropThePlayerIntoThePitAndEndTheStageWith99) {
  load_boss();
  kethmor::update_object(1);
  level().player.pose = engine::POSE_STAND;
  level().player.x = 150;
  // Feet at bottom - 7 (192): still standing; one more row and he falls.
  level().player.y = static_cast<int16_t>(192 - engine::pose_height(engine::POSE_STAND));
  kethmor::update_object(1);
  EXPECT_EQ(level().stage_result, 0);
  level().player.y = static_cast<int16_t>(level().player.y + 1);
  kethmor::update_object(1);
  EXPECT_EQ(level().stage_result, kethmor::FELL_OFF_LEDGE);
  EXPECT_GE(level().player.y, level().viewport.bottom);
  EXPECT_EQ(engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT], 6);  // 148 .. 208
}

}  // namespace
