// Halvenor's creatures in this process with the game's pictures: where a flier enters and how it
// drifts (also as a free slot), its frame and hit points; the guard that comes to life only in
// a door's room column, turns at the window's sides and stands still elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_programs.h"
#include "engine/level_state.h"
#include "engine/object_slots.h"
#include "engine/view_scrolling.h"
#include "engine/world_operations.h"
#include "platform/dos/timing.h"
#include "platform/kit/kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/seeds.h"
#include "tests/support/test_support.h"
#include "worlds/halvenor/objects.h"
#include "worlds/halvenor/stages.h"

namespace {

using engine::level;

class HalvenorObjectsTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const engine::LevelProgramInfo& info = engine::level_program_info(engine::LevelProgram::HALVENOR);
    for (int i = 0; i < info.sample_count; ++i) testkit::copy_from_game(info.samples[i], scratch_->path());
    for (const char* f : {"misc.kvd", "w1-lscp.kvd", "w1-enemy.kvd"}) testkit::copy_from_game(f, scratch_->path());
    engine::load_program_samples(engine::LevelProgram::HALVENOR);
    engine::configure_stage(halvenor::LANDSCAPE);
    engine::load_stage_images();
    engine::LevelState& l = level();
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer})
      svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
    l.record.difficulty = 1;
    l.record.energy = l.record.energy_max = 100;
    l.player.x = 135;
    l.player.y = 40;  // high above the creatures' paths
  }
  void TearDown() override {
    svc::wait_sample_end();
    svc::demo_mode = 1;  // images freed, no record written
    engine::free_images_and_write_progress();
    engine::LevelState& l = level();
    for (int i = 1; i <= l.sample_count; ++i) dos::far_free(l.samples[i]);
    l.sample_count = 0;
    EngineTest::TearDown();
  }
  static engine::LevelObject& slot(int n) { return level().objects[n]; }
};

TEST_F(HalvenorObjectsTest, TheStageHasTwoFliersAGuardAndDoorsInColumns39And1) {
  const engine::LevelState& l = level();
  EXPECT_EQ(l.config.object_count, 3);
  for (int s : {1, 2}) {
    EXPECT_EQ(slot(s).kind, halvenor::FLIER);
    EXPECT_EQ(slot(s).hit_points, 2);
    EXPECT_STREQ(slot(s).info_image, "floatie.pcx");
  }
  EXPECT_EQ(slot(3).kind, halvenor::GUARD);
  EXPECT_EQ(slot(3).first_frame, 5);
  EXPECT_EQ(slot(3).hit_points, 5);
  EXPECT_STREQ(slot(3).info_image, "hotdog.pcx");
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(slot(s).active, 0);
    EXPECT_EQ(slot(s).facing, 2);
  }
  EXPECT_EQ(l.doors[1].room_column, 39);
  EXPECT_EQ(l.doors[2].room_column, 1);
  EXPECT_EQ(l.doors[1].present, 1);
  EXPECT_EQ(l.doors[2].shown, 0);
  EXPECT_EQ(l.rooms.goal_column, engine::NO_ROOM);
  EXPECT_NE(l.door_set.image[1], nullptr);  // the goal code and the demo go to door 1's room
}

TEST_F(HalvenorObjectsTest, AFlierEntersFromTheSideItFliesFromWithTheDifficultyAsHitPoints) {
  struct Case {
    const char* name;
    int16_t difficulty;
    bool from_right;
  };
  for (const Case c : {Case{"from the right", 1, true}, Case{"from the left", 5, false},
                       Case{"damaged difficulty", 9, true}}) {
    SCOPED_TRACE(c.name);
    engine::LevelState& l = level();
    l.record.difficulty = c.difficulty;
    engine::free_object_slot(slot(1));
    // Draws: appear (0..50 above 48), frame, dx (redrawn while 0), then y; the hum last.
    testkit::seed_where_draws({[](int r) { return r * 50 / 32767 > 48; }, [](int) { return true; },
                               [&](int r) { return c.from_right ? r * 10 / 32767 < 5 : r * 10 / 32767 > 5; }});
    halvenor::update_object(1);
    const engine::LevelObject& o = slot(1);
    ASSERT_EQ(o.active, 1);
    EXPECT_EQ(o.hit_points, game::clamped_difficulty(l.record));
    EXPECT_NE(o.dx, 0);
    EXPECT_EQ(o.x, (c.from_right ? 315 : 5) + o.dx);
    EXPECT_GE(o.frame, 1);
    EXPECT_LE(o.frame, 4);
    EXPECT_GE(o.y, l.viewport.top);
    EXPECT_LE(o.y + l.object_set.height[o.frame], l.viewport.bottom);
  }
}

TEST_F(HalvenorObjectsTest, TheHighestFrameDrawCountsAsFrame4NotTheGuards) {
  engine::free_object_slot(slot(1));
  // The frame draw is 0..4; only rand() = 32767 gives 4, which would be frame 5, the guard's.
  testkit::seed_where_draws({[](int r) { return r * 50 / 32767 > 48; }, [](int r) { return r == 32767; }});
  halvenor::update_object(1);
  ASSERT_EQ(slot(1).active, 1);
  EXPECT_EQ(slot(1).frame, 4);
}

TEST_F(HalvenorObjectsTest, AFreeFlierSlotDriftsOnByItsLastSpeedUntilItLeavesTheScreen) {
  engine::LevelObject& o = slot(1);
  engine::free_object_slot(o);
  o.x = 300;
  o.dx = 4;
  // No flier appears: the first draw stays at or below 48.
  testkit::seed_where_draws({[](int r) { return r * 50 / 32767 <= 48; }});
  halvenor::update_object(1);
  EXPECT_EQ(o.active, 0);
  EXPECT_EQ(o.x, 304);
  o.x = 318;
  testkit::seed_where_draws({[](int r) { return r * 50 / 32767 <= 48; }});
  halvenor::update_object(1);
  EXPECT_EQ(o.x, 322);
  EXPECT_EQ(o.state, engine::OBJECT_ALIVE);
}

TEST_F(HalvenorObjectsTest, TheGuardRunsOnlyInADoorColumnAndTurnsAtTheWindowsSides) {
  engine::LevelState& l = level();
  engine::LevelObject& g = slot(3);
  const int16_t w = l.object_set.width[5], h = l.object_set.height[5];
  struct Case {
    const char* name;
    int16_t column;
    bool active_before;
    int16_t x_before, dx_before;
    bool active_after;
    int16_t x_after, dx_after, facing_after;
  };
  const Case cases[] = {
      {"first frame in column 39", 39, false, 0, 0, true, static_cast<int16_t>(290 - 5 - w), -5, 2},
      {"first frame in column 1", 1, false, 0, 0, true, static_cast<int16_t>(290 - 5 - w), -5, 2},
      {"running left in column 39", 39, true, 100, -5, true, 95, -5, 2},
      {"turning at the left side", 1, true, 37, -5, true, 35, 5, 2},
      {"running right", 39, true, 100, 5, true, 105, 5, -2},
      {"column 38: it stands still", 38, true, 100, -5, true, 100, -5, 2},
      {"column 20: a free slot stays free", 20, false, 0, 0, false, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    l.rooms.column = c.column;
    g.active = c.active_before;
    g.x = c.x_before;
    g.dx = c.dx_before;
    g.facing = 2;
    g.state = engine::OBJECT_ALIVE;
    g.frame = 5;
    g.y = static_cast<int16_t>(170 - 3 - h);
    halvenor::update_object(3);
    EXPECT_EQ(g.active, c.active_after ? 1 : 0);
    if (!c.active_after) continue;
    EXPECT_EQ(g.x, c.x_after);
    EXPECT_EQ(g.dx, c.dx_after);
    EXPECT_EQ(g.facing, c.facing_after);
    EXPECT_EQ(g.y + h, 167);  // on the floor
    EXPECT_EQ(g.frame, 5);
  }
  l.rooms.column = 39;
  g.active = 0;
  l.record.difficulty = 4;
  halvenor::update_object(3);
  EXPECT_EQ(g.hit_points, 40);
}

TEST_F(HalvenorObjectsTest, AGuardScrolledOutOfViewIsFreedAndComesBackAtTheRight) {
  engine::LevelState& l = level();
  engine::LevelObject& g = slot(3);
  l.rooms.column = 38;
  g.active = 1;
  g.frame = 5;
  g.x = 318;
  g.dx = -5;
  for (int i = 0; i < 2; ++i) engine::scroll_view_left();  // moves objects 2 px right each
  halvenor::update_object(3);
  EXPECT_EQ(g.active, 0);
  l.rooms.column = 39;
  halvenor::update_object(3);
  EXPECT_EQ(g.active, 1);
  EXPECT_EQ(g.x, 290 - 5 - l.object_set.width[5]);
}

// The landscape's sets by edition, as the stage's set-up writes them (no images loaded: the
// 16-colour libraries are the data's own concern): the scenery, object, background and door
// sets; the rest of the stage is the same.
class HalvenorStageSetsTest : public engine_test::EngineTest {};

TEST_F(HalvenorStageSetsTest, EachEditionSetsItsOwnSceneryObjectBackgroundAndDoorSets) {
  struct Case {
    game::Edition edition;
    const char* scenery_prefix;
    int16_t scenery_count;
    const char* object_prefix;
    int16_t object_frames;
    int16_t background_count;
    int16_t door_images;
  };
  using game::Edition;
  for (const Case c : {Case{Edition::VGA, "flscp", 2, "enem", 5, 6, 3},
                       Case{Edition::EGA, "1flscp", 3, "1enem", 6, 0, 1}}) {
    SCOPED_TRACE(c.edition == Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    engine::configure_stage(halvenor::landscape());
    const engine::StageConfig& config = level().config;
    EXPECT_STREQ(config.scenery_prefix, c.scenery_prefix);
    EXPECT_EQ(config.scenery_count, c.scenery_count);
    EXPECT_EQ(config.scenery_images, 1);
    EXPECT_STREQ(config.object_prefix, c.object_prefix);
    EXPECT_EQ(config.object_frames, c.object_frames);
    EXPECT_EQ(config.background_count, c.background_count);
    EXPECT_EQ(config.door_images, c.door_images);
    // Named by their 256-colour paths in both; the same guard, doors and rooms.
    EXPECT_STREQ(config.landscape_library, "./w1-lscp.kvd");
    EXPECT_STREQ(config.object_library, "./w1-enemy.kvd");
    EXPECT_STREQ(config.door_library, engine::MISC_LIBRARY);
    EXPECT_EQ(config.door_count, 2);
    EXPECT_EQ(config.object_count, 3);
    EXPECT_EQ(level().objects[3].kind, halvenor::GUARD);
    EXPECT_EQ(level().doors[1].room_column, 39);
    EXPECT_EQ(level().rooms.last_column, 40);
    // Every scenery slot is a plain platform.
    for (int n = 1; n <= c.scenery_count; ++n) {
      EXPECT_EQ(level().scenery_surface[n], engine::SCENERY_PLAIN) << n;
    }
  }
}

}  // namespace
