// Zendrel in this process (its object update and player drawing, the other operations inert):
// the swamp floor's drain, the rider's platform guards, the parallax stage's view that never
// scrolls right, the witch's second talk and its rewards, the witch's safe floor on arrival in
// both editions, and a damaged difficulty word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/services.h"
#include "engine/level_main.h"
#include "engine/level_programs.h"
#include "engine/level_state.h"
#include "engine/view_scrolling.h"
#include "engine/world_operations.h"
#include "platform/dos/memory.h"
#include "platform/dos/keys.h"
#include "platform/dos/timing.h"
#include "platform/machine/keyboard.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/inert_world.h"
#include "tests/support/test_support.h"
#include "worlds/zendrel/objects.h"
#include "worlds/zendrel/stages.h"

namespace {

using engine::level;

class ZendrelTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const engine::LevelProgramInfo& info = engine::level_program_info(engine::LevelProgram::ZENDREL);
    for (int i = 0; i < info.sample_count; ++i) testkit::copy_from_game(info.samples[i], scratch_->path());
    engine::load_program_samples(engine::LevelProgram::ZENDREL);
    engine::LevelState& l = level();
    l.record.energy = l.record.energy_max = 150;
    l.record.difficulty = 1;
    l.record.stage_code = game::STAGE_WORLD6;
    for (int n = 1; n <= 9; ++n) {
      l.object_set.width[n] = 20;
      l.object_set.height[n] = 30;
    }
    for (int p = 1; p <= engine::PLAYER_POSES; ++p) {
      l.player_set.width[p] = 32;
      l.player_set.height[p] = 45;
    }
    l.work_buffer = keep(engine_test::make_work_buffer(0));
    l.background_buffer = keep(engine_test::make_work_buffer(0));
  }
  void TearDown() override {
    svc::wait_sample_end();
    engine::LevelState& l = level();
    for (int i = 1; i <= l.sample_count; ++i) dos::far_free(l.samples[i]);
    l.sample_count = 0;
    EngineTest::TearDown();
  }
};

TEST_F(ZendrelTest, TheSwampFloorDrainsOnePointAFrameFromBottomMinus6AndCancelsFireAndCrouch) {
  struct Case {
    std::string name;
    int16_t feet;        // y + pose height
    int16_t pose;
    int16_t energy;
    int16_t floor_safe;
    bool drains;
    int16_t pose_after;
  };
  const std::vector<Case> cases = {
      {"feet at bottom - 6", 164, engine::POSE_WALK, 50, 0, true, engine::POSE_SINK},
      {"feet at bottom - 7", 163, engine::POSE_WALK, 50, 0, false, engine::POSE_WALK},
      {"the first hit pose stays", 166, engine::POSE_HIT_1, 50, 0, true, engine::POSE_HIT_1},
      {"the floor marked safe", 166, engine::POSE_WALK, 50, 1, false, engine::POSE_WALK},
      {"no energy left: he sinks, nothing taken", 166, engine::POSE_STAND, 0, 0, false, engine::POSE_SINK},
  };
  engine::configure_stage(zendrel::SWAMP);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerState& p = level().player;
    p.pose = c.pose;
    p.y = static_cast<int16_t>(c.feet - 45);
    p.fire_phase = 2;
    p.crouch_phase = 1;
    p.contact_counter = 3;
    level().config.floor_safe = c.floor_safe;
    level().record.energy = c.energy;
    engine::draw_player_and_present();
    EXPECT_EQ(level().record.energy, c.drains ? c.energy - 1 : c.energy);
    EXPECT_EQ(p.pose, c.pose_after);
    const bool in_swamp = c.pose_after != c.pose || c.drains || c.energy == 0;
    if (in_swamp) {
      EXPECT_EQ(p.y, 170 - 4 - 45);
      EXPECT_EQ(p.fire_phase, 0);
      EXPECT_EQ(p.crouch_phase, 0);
    } else {
      EXPECT_EQ(p.fire_phase, 2);
    }
    EXPECT_EQ(p.contact_counter, 3);
  }
}

TEST_F(ZendrelTest, TheRiderNeverStartsOnAPlatformBeyondTheTableOrAnImageOutsideTheSet) {
  engine::configure_stage(zendrel::SWAMP);
  engine::LevelState& l = level();
  // All nine platform slots hold a platform far off the window to the right; only 8 are the
  // stage's, and every image is outside the set of 2.
  for (int s = 1; s <= 9; ++s) l.scenery[s] = {1, 400, 150, static_cast<int16_t>(s == 9 ? 1 : 7)};
  l.player.facing = 2;
  for (int f = 0; f < 3000; ++f) {
    zendrel::update_object(1);
    engine::LevelObject& r = l.objects[1];
    if (r.active) {
      ASSERT_GE(r.host, 1);
      ASSERT_LE(r.host, 8);
      r.active = 0;
    }
  }
  // A rider whose platform slot lies beyond the stage's count is freed.
  l.objects[1].active = 1;
  l.objects[1].host = 9;
  zendrel::update_object(1);
  EXPECT_EQ(l.objects[1].active, 0);
}

TEST_F(ZendrelTest, TheParallaxStageNeverScrollsRightFromBeyondItsLastColumn) {
  engine::configure_stage(zendrel::SWAMP);
  engine::configure_stage(zendrel::PARALLAX_STAGE);
  engine::LevelState& l = level();
  EXPECT_EQ(l.rooms.column, 25);
  EXPECT_EQ(l.rooms.last_column, 11);
  const int16_t wrap = l.viewport.wrap_x;
  for (int i = 0; i < 200; ++i) engine::scroll_view_right();
  EXPECT_EQ(l.rooms.column, 25);
  EXPECT_EQ(l.viewport.wrap_x, wrap);
  // Walking left still scrolls, and counts the rooms down to the goal.
  for (int i = 0; i < 2000 && l.rooms.column > 20; ++i) engine::scroll_view_left();
  EXPECT_EQ(l.rooms.column, 20);
  EXPECT_EQ(l.viewport.scroll_margin, 10);
  EXPECT_EQ(l.config.floor_safe, 1);
  EXPECT_EQ(l.config.ground_line, 1);
}

TEST_F(ZendrelTest, TheWitchTalksOnlyToAPlayerBesideHerAndHerSecondTalkWritesTheRewards) {
  engine::configure_stage(zendrel::BOSS_STAGE);
  engine::LevelState& l = level();
  zendrel::update_object(1);
  engine::LevelObject& witch = l.objects[1];
  EXPECT_EQ(witch.hit_points, 10000);
  EXPECT_EQ(witch.y, 120 - 30);
  l.last_key = dos::SCAN_F5;
  l.player.x = 160;  // not beyond 160: no talk
  zendrel::update_object(1);
  EXPECT_EQ(witch.dx, 0);
  l.player.x = 200;
  for (int talk = 1; talk <= 2; ++talk) {
    for (int k = 0; k < (talk == 1 ? 3 : 1); ++k) pc::key_push('x');  // each picture waits for a key
    zendrel::update_object(1);
    EXPECT_EQ(witch.dx, talk);
  }
  EXPECT_EQ(witch.frame, 6);
  EXPECT_EQ(l.record.stage_code, game::STAGE_WORLD6_END);
  EXPECT_EQ(l.record.has_screen_clear, 1);
  EXPECT_EQ(l.record.screen_clear_charge, 1);
  EXPECT_EQ(l.record.pod(11), 1);
  // A shot out launches her strike, which the removal test never frees.
  l.last_key = 0;
  l.shot.active = 1;
  zendrel::update_object(1);  // her voice (no player program here: it goes on at once)
  EXPECT_EQ(witch.timer, 5);
  EXPECT_EQ(l.objects[2].active, 1);
  EXPECT_EQ(l.objects[2].hit_points, 1000);
  l.objects[2].x = -500;
  zendrel::update_object(2);
  EXPECT_EQ(l.objects[2].active, 1);
}

TEST_F(ZendrelTest, TheWitchsFloorIsSafeOnArrivalAlsoStraightFromTheSwampIn16Colours) {
  // The program's order: swamp, parallax stage, witch in 256 colours; swamp, witch in 16. The
  // third row is the witch's table straight after the swamp in 256 colours (no run goes so):
  // it leaves the floor as it was, the swamp's drain.
  struct Case {
    game::Edition edition;
    bool parallax_before;
    bool drains;
  };
  using game::Edition;
  for (const Case c : {Case{Edition::VGA, true, false}, Case{Edition::EGA, false, false},
                       Case{Edition::VGA, false, true}}) {
    SCOPED_TRACE(testing::Message() << (c.edition == Edition::EGA ? "EGA" : "VGA")
                                    << (c.parallax_before ? " after the parallax stage" : ""));
    testkit::EditionScope edition(c.edition);
    engine::configure_stage(zendrel::SWAMP);
    EXPECT_EQ(level().config.floor_safe, 0);  // the swamp drains in both
    if (c.parallax_before) engine::configure_stage(zendrel::PARALLAX_STAGE);
    engine::configure_stage(zendrel::BOSS_STAGE);
    EXPECT_EQ(level().config.floor_safe, c.drains ? 0 : 1);
    // The hero standing on the witch's floor, feet 2 px above its bottom row.
    engine::PlayerState& p = level().player;
    p.pose = engine::POSE_STAND;
    p.y = static_cast<int16_t>(level().viewport.bottom - 2 - 45);
    level().record.energy = 50;
    engine::draw_player_and_present();
    EXPECT_EQ(level().record.energy, c.drains ? 49 : 50);
  }
}

TEST_F(ZendrelTest, ADamagedDifficultyWordKeepsTheSwampGoalInside) {
  for (int16_t d : {int16_t{0}, int16_t{-3}, int16_t{1}, int16_t{5}, int16_t{6}, int16_t{32767}}) {
    SCOPED_TRACE(d);
    level().record.difficulty = d;
    engine::configure_stage(zendrel::SWAMP);
    EXPECT_GE(level().rooms.goal_column, 7);
    EXPECT_LE(level().rooms.goal_column, 35);
  }
}

}  // namespace
