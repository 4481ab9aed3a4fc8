// World 3's creatures and boss in this process with the game's own pictures: the room rows in
// which each creature comes to life, the thrower's throw, the boss's hit points, strike and
// death with the exit pick-up falling to the floor, the jets pick-up, what a lost platform and
// the screen's edges do to the creatures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/world_operations.h"
#include "platform/dos/files.h"
#include "tests/support/inert_world.h"
#include "tests/quesdale/quesdale_fixtures.h"
#include "worlds/quesdale/objects.h"
#include "worlds/quesdale/stages.h"

namespace {

using engine::level;

class ObjectsTest : public quesdale_test::QuesdaleTest {
 protected:
  void SetUp() override {
    QuesdaleTest::SetUp();
    set_up_landscape_window();
    engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT] = 0;
  }
  void TearDown() override {
    engine::free_images_and_write_progress();  // images only: the record goes to the scratch dir
    QuesdaleTest::TearDown();
  }
  // The landscape stage's tables, window, rows and pictures (of the game data); the rooms and
  // the player as the test sets them.
  void load_landscape() {
    const engine::RoomGrid rooms = level().rooms;
    const engine::PlayerState player = level().player;
    engine::configure_stage(quesdale::LANDSCAPE);
    level().rooms = rooms;
    level().player = player;
    engine::load_stage_images();
  }
  void load_boss() {
    engine::configure_stage(quesdale::BOSS_STAGE);
    engine::load_stage_images();
  }
  static void place_platforms(int16_t x, int16_t y) {
    for (int s = 1; s <= 9; ++s) level().scenery[s] = {1, x, y, 1};
  }
  static int16_t frame_height(int16_t frame) { return level().object_set.height[frame]; }
};

TEST_F(ObjectsTest, EachCreatureComesToLifeOnlyInItsBandOfRoomRows) {
  struct Case {
    std::string name;
    int16_t slot;
    int16_t row;
    bool comes;
  };
  const std::vector<Case> cases = {
      {"rider at row 15", 1, 15, false}, {"rider at row 16", 1, 16, true},
      {"leaper at row 10", 6, 10, false}, {"leaper at row 9", 6, 9, true},
      {"thrower at row 15", 5, 15, false}, {"thrower at row 14", 5, 14, true},
  };
  load_landscape();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::clear_object_rows();
    // Platforms just past the window's right edge: not wholly inside it, wholly outside it.
    place_platforms(292, 100);
    level().rooms.row = c.row;
    dos::srand(7);
    bool came = false;
    for (int frame = 0; frame < 3000 && !came; ++frame) {
      quesdale::update_object(c.slot);
      came = level().objects[c.slot].active == 1;
    }
    EXPECT_EQ(came, c.comes);
  }
}

TEST_F(ObjectsTest, AThrowShowsImageSixForEightFramesThenSwingsAndWalksOnFromTwo) {
  load_landscape();
  level().scenery[1] = {1, 100, 100, 1};
  engine::LevelObject& o = level().objects[5];
  o.active = 1;
  o.host = 1;
  o.dx = 10;
  o.dy = 2;
  // The frame a throw starts in shows image 6 with the timer at 20.
  o.timer = 20;
  o.frame = 6;
  std::vector<int16_t> shown = {o.frame};
  for (int k = 0; k < 17; ++k) {
    quesdale::update_object(5);
    shown.push_back(o.frame);
  }
  quesdale_test::seed_where([] { return game::random_percent() <= 97; });  // no new throw
  quesdale::update_object(5);
  shown.push_back(o.frame);
  const std::vector<int16_t> expected = {6, 6, 6, 6, 6, 6, 6, 6, 7, 8,
                                         9, 10, 11, 10, 9, 8, 7, 7, 2};
  EXPECT_EQ(shown, expected);
  // It stands on its platform.
  EXPECT_EQ(o.y, 100 + 5 - frame_height(2));
}

TEST_F(ObjectsTest, TheBossComesToLifeOnTheFloorWithHitPointsByDifficulty) {
  load_boss();
  for (const auto& [difficulty, hit_points] : std::vector<std::pair<int16_t, int16_t>>{
           {1, 60}, {3, 80}, {5, 100}}) {
    SCOPED_TRACE(difficulty);
    level().record.difficulty = difficulty;
    engine::clear_object_rows();
    quesdale::update_object(1);
    const engine::LevelObject& o = level().objects[1];
    EXPECT_EQ(o.active, 1);
    EXPECT_EQ(o.hit_points, hit_points);
    EXPECT_EQ(o.x, 160);
    EXPECT_EQ(o.y, 199 - frame_height(1));
    EXPECT_EQ(o.facing, 2);
    EXPECT_EQ(o.dx, -2);
    EXPECT_EQ(o.timer, 4);
  }
}

TEST_F(ObjectsTest, APauseEndsInTheStrikeImagesSevenToEleven) {
  load_boss();
  quesdale::update_object(1);
  engine::LevelObject& o = level().objects[1];
  o.timer = 12;
  o.frame = 5;  // the pause image
  std::vector<int16_t> shown;
  quesdale_test::seed_where([] { return game::random_percent() <= 95; });  // no pause in frame 8
  for (int k = 0; k < 8; ++k) {
    quesdale::update_object(1);
    shown.push_back(o.frame);
  }
  // Timers 12..10 keep the pause image; 9..5 strike; at 4 it walks again, still showing 11.
  EXPECT_EQ(shown, (std::vector<int16_t>{5, 5, 5, 7, 8, 9, 10, 11}));
  EXPECT_LT(o.timer, 5);
}

TEST_F(ObjectsTest, KillingTheBossPlaysNineFramesAndLeavesTheExitFallingToTheFloor) {
  load_boss();
  level().player.x = 10;  // far from the boss
  level().player.y = 40;
  level().player.pose = engine::POSE_STAND;
  engine::load_player_images();
  engine::update_world_objects();
  engine::LevelObject& o = level().objects[1];
  o.hit_points = 0;
  const int16_t y_at_death = o.y;
  engine::update_world_objects();
  EXPECT_EQ(engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT], 9);
  EXPECT_EQ(o.state, engine::PICKUP_EXIT);
  const game::ProgressRecord& r = level().record;
  EXPECT_EQ(r.stage_code, game::STAGE_HUB_TO_WORLD4);
  EXPECT_EQ(r.pod(2), 1);
  EXPECT_EQ(r.pod(3), 1);
  EXPECT_EQ(r.has_jets, 1);
  EXPECT_EQ(level().viewport.top, 0);
  EXPECT_EQ(level().viewport.wrap_y, 0);
  EXPECT_EQ(o.y, y_at_death);
  // From the next frame it falls 5 px a frame until it rests on the floor.
  const int16_t rest = static_cast<int16_t>(199 - 2 - level().exit_set.height[1] / 2);
  ASSERT_LT(o.y, rest);
  int16_t last = o.y;
  for (int frame = 0; frame < 100 && o.y != rest; ++frame) {
    engine::update_world_objects();
    EXPECT_LE(o.y - last, 5);
    EXPECT_GT(o.y, last);
    last = o.y;
  }
  EXPECT_EQ(o.y, rest);
  engine::update_world_objects();
  EXPECT_EQ(o.y, rest);
  EXPECT_EQ(o.active, 1);
  EXPECT_EQ(engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT], 9);  // the death's frames only
  EXPECT_FALSE(dos::file_exists("misc2.kvd"));  // not written before the pick-up is touched
}

TEST_F(ObjectsTest, TheJetsPickUpLiesInColumnOneOfTheBottomRowWhileTheJetsAreNotOwned) {
  struct Case {
    std::string name;
    int16_t column, row, has_jets;
    bool placed;
  };
  const std::vector<Case> cases = {
      {"column 1, bottom row", 1, 20, 0, true},
      {"the jets owned", 1, 20, 1, false},
      {"column 2", 2, 20, 0, false},
      {"one row up", 1, 19, 0, false},
  };
  load_landscape();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::clear_object_rows();
    level().rooms.column = c.column;
    level().rooms.row = c.row;
    level().record.has_jets = c.has_jets;
    quesdale::update_object(7);
    const engine::LevelObject& o = level().objects[7];
    EXPECT_EQ(o.active == 1, c.placed);
    if (c.placed) {
      EXPECT_EQ(o.state, engine::PICKUP_JETS);
      EXPECT_EQ(o.x, 0);
      EXPECT_EQ(o.y, 170 - 50 - frame_height(14));
      EXPECT_EQ(o.frame, 14);
    }
  }
}

TEST_F(ObjectsTest, ACreatureWhosePlatformIsGoneVanishesAlsoInMidLeap) {
  load_landscape();
  level().scenery[1] = {1, 100, 100, 1};
  for (int16_t slot : {1, 5, 6}) {
    SCOPED_TRACE(slot);
    engine::LevelObject& o = level().objects[slot];
    o.active = 1;
    o.host = 1;
    o.frame = o.first_frame;
    o.x = 120;
    o.y = 80;
    o.timer = 0;  // the leaper in mid-leap
    o.hit_points = 5;
    level().scenery[1].active = 1;
    quesdale::update_object(slot);
    EXPECT_EQ(o.active, 1);
    level().scenery[1].active = 0;
    quesdale::update_object(slot);
    EXPECT_EQ(o.active, 0);
    EXPECT_EQ(o.hit_points, 1);
    EXPECT_EQ(o.state, 0);
  }
}

TEST_F(ObjectsTest, ARiderRidesItsPlatformTwoThirdsOfItsHeightAboveIt) {
  load_landscape();
  level().scenery[2] = {1, 100, 101, 2};
  engine::LevelObject& o = level().objects[1];
  o.active = 1;
  o.host = 2;
  o.frame = 1;
  o.dx = 4;
  quesdale::update_object(1);
  EXPECT_EQ(o.y, static_cast<int16_t>(101 - frame_height(1) / 1.5));
  EXPECT_EQ(o.x, 100 + o.dx);
  EXPECT_EQ(o.facing, o.dx < 0 ? 2 : -2);
}

TEST_F(ObjectsTest, WhatHasLeftTheScreenIsFreed) {
  load_landscape();
  level().objects[2].kind = 0;  // no behaviour: only the removal rule
  const int16_t w = level().object_set.width[1], h = level().object_set.height[1];
  struct Case {
    int16_t x, y;
    bool kept;
  };
  for (const Case& c : {Case{319, 100, true}, Case{320, 100, false}, Case{100, 199, true},
                        Case{100, 200, false}, Case{static_cast<int16_t>(-w), 100, true},
                        Case{static_cast<int16_t>(-w - 1), 100, false},
                        Case{100, static_cast<int16_t>(-h), true},
                        Case{100, static_cast<int16_t>(-h - 1), false}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    engine::LevelObject& o = level().objects[2];
    o.active = 1;
    o.hit_points = 4;
    o.state = 0;
    o.frame = 1;
    o.x = c.x;
    o.y = c.y;
    quesdale::update_object(2);
    EXPECT_EQ(o.active == 1, c.kept);
  }
}

}  // namespace
