// Lumvane's creatures and boss in this process (the world's object update is this program's,
// the other world operations inert): the whirlwind tangible only while it flares, the carrier
// dropping the hopper only into a free slot, the rain copying the whirlwind's pick-up, the bomb
// weapon in room column 1, the boss's hit points and death with its rewards, the landscape's
// backdrop pieces as the 16-colour edition's plain layer has them, and the stage tables with a
// damaged difficulty word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/services.h"
#include "engine/level_main.h"
#include "engine/level_programs.h"
#include "engine/level_state.h"
#include "engine/scenery_passes.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/inert_world.h"
#include "tests/support/test_support.h"
#include "worlds/lumvane/objects.h"
#include "worlds/lumvane/stages.h"

namespace {

using engine::level;

class LumvaneObjectsTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const engine::LevelProgramInfo& info = engine::level_program_info(engine::LevelProgram::LUMVANE);
    for (int i = 0; i < info.sample_count; ++i) testkit::copy_from_game(info.samples[i], scratch_->path());
    engine::load_program_samples(engine::LevelProgram::LUMVANE);
    engine::LevelState& l = level();
    l.record.energy = l.record.energy_max = 100;
    l.record.difficulty = 1;
    l.record.stage_code = game::STAGE_WORLD4;
    // Every object frame 20 x 30, so heights and the removal test have sizes to work with.
    for (int n = 1; n <= 16; ++n) {
      l.object_set.width[n] = 20;
      l.object_set.height[n] = 30;
    }
    l.exit_set.height[1] = 28;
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
  static engine::LevelObject& slot(int s) { return level().objects[s]; }
  static void run_slot(int s) { lumvane::update_object(static_cast<int16_t>(s)); }
};

TEST_F(LumvaneObjectsTest, TheWhirlwindIsTangibleOnlyFromTimer10To2OfItsFlare) {
  engine::configure_stage(lumvane::LANDSCAPE);
  engine::LevelObject& w = slot(lumvane::WHIRLWIND_SLOT);
  w.active = 1;
  w.state = engine::OBJECT_INTANGIBLE;
  w.hit_points = 3;
  w.x = 150;
  w.timer = 20;  // a flare just begun
  w.frame = 2;
  std::vector<int> tangible_timers;
  for (int f = 0; f < 20; ++f) {
    run_slot(lumvane::WHIRLWIND_SLOT);
    if (w.state == engine::OBJECT_ALIVE) tangible_timers.push_back(w.timer);
    EXPECT_GE(w.frame, 1);
    EXPECT_LE(w.frame, 5);
    EXPECT_EQ(w.y, 170 - 2 - 30);  // on the floor
  }
  EXPECT_EQ(tangible_timers, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(w.frame, 1);
}

TEST_F(LumvaneObjectsTest, TheCarrierDropsTheHopperOnlyIntoAFreeSlot) {
  engine::configure_stage(lumvane::LANDSCAPE);
  for (bool hopper_out : {false, true}) {
    SCOPED_TRACE(hopper_out ? "hopper out" : "hopper slot free");
    engine::LevelObject& c = slot(lumvane::CARRIER_SLOT);
    engine::LevelObject& h = slot(lumvane::HOPPER_SLOT);
    c.active = 1;
    c.dx = -2;
    c.state = engine::OBJECT_INTANGIBLE;
    c.x = 200;
    c.y = 55;
    c.frame = 10;
    h.active = hopper_out ? 1 : 0;
    h.timer = 0;
    h.x = hopper_out ? 100 : 0;
    h.y = 60;
    bool dropped = false;
    for (int f = 0; f < 100 && !dropped; ++f) {
      run_slot(lumvane::CARRIER_SLOT);
      dropped = h.timer == 10;
      c.x = 200;  // keep it on screen
    }
    EXPECT_EQ(dropped, !hopper_out);
    if (dropped) {
      EXPECT_EQ(h.x, 200 - 2 - 10);  // beside the carrier, on its leading side
      EXPECT_EQ(h.y, 53);
      EXPECT_EQ(h.hit_points, 1);
      EXPECT_EQ(h.state, engine::OBJECT_ALIVE);
      // Carried beside it, then falling and bouncing off the floor.
      bool bounced = false;
      for (int f = 0; f < 40 && !bounced; ++f) {
        run_slot(lumvane::CARRIER_SLOT - 0);
        c.x = 200;
        run_slot(lumvane::HOPPER_SLOT);
        bounced = h.dx == -20;
      }
      EXPECT_TRUE(bounced);
      EXPECT_EQ(h.y, 170 - 2 - 30);
    }
  }
}

TEST_F(LumvaneObjectsTest, RainStartedWhileTheWhirlwindIsAPickUpCarriesThatPickUp) {
  struct Case {
    int16_t whirl_state;
    int16_t drop_state;
  };
  engine::configure_stage(lumvane::LANDSCAPE);
  for (const Case& c : std::vector<Case>{{engine::OBJECT_ALIVE, engine::OBJECT_INTANGIBLE},
                                         {engine::OBJECT_EXPLODING + 2, engine::OBJECT_INTANGIBLE},
                                         {engine::PICKUP_MISSILES, engine::PICKUP_MISSILES},
                                         {engine::PICKUP_ENERGY, engine::PICKUP_ENERGY}}) {
    SCOPED_TRACE(c.whirl_state);
    slot(lumvane::WHIRLWIND_SLOT).state = c.whirl_state;
    engine::LevelObject& d = slot(lumvane::FIRST_RAINDROP_SLOT);
    d.active = 0;
    for (int f = 0; f < 50 && !d.active; ++f) {
      run_slot(lumvane::FIRST_RAINDROP_SLOT);
      if (!d.active) continue;
      // Started at 120..410 on the window's top; beyond the screen it is gone at once.
      if (d.x > 319) {
        d.active = 0;
        continue;
      }
      EXPECT_GE(d.x, 120);
      EXPECT_EQ(d.y, 30);
      EXPECT_EQ(d.state, c.drop_state);
    }
    EXPECT_EQ(d.active, 1);
  }
}

TEST_F(LumvaneObjectsTest, TheBombWeaponFloatsInColumn1OnlyWhileThePlayerHasNoBombs) {
  struct Case {
    int16_t column;
    int16_t has_bombs;
    bool made;
  };
  engine::configure_stage(lumvane::LANDSCAPE);
  for (const Case& c : std::vector<Case>{{1, 0, true}, {2, 0, false}, {1, 1, false}, {0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.has_bombs));
    engine::LevelObject& b = slot(lumvane::BOMBS_ITEM_SLOT);
    b.active = 0;
    level().rooms.column = c.column;
    level().record.has_bombs = c.has_bombs;
    run_slot(lumvane::BOMBS_ITEM_SLOT);
    EXPECT_EQ(b.active == 1, c.made);
    if (c.made) {
      EXPECT_EQ(b.state, engine::PICKUP_BOMB_WEAPON);
      EXPECT_EQ(b.x, 0);
      EXPECT_EQ(b.y, 35);
    }
  }
}

TEST_F(LumvaneObjectsTest, TheLandscapesBackdropPiecesEnterOnRows5To194AsThePlainLayerHasThem) {
  // The 16-colour edition draws the three background pictures with the plain scenery layer
  // instead of the strips: pieces of the three pictures entering at the side the hero faces
  // while he stands, on rows 5 + 0..190, as the landscape's table sets them.
  engine::configure_stage(lumvane::LANDSCAPE);
  engine::LevelState& l = level();
  EXPECT_EQ(l.config.background_count, 3);
  EXPECT_EQ(l.config.background_images, 3);
  EXPECT_EQ(l.config.background_y_range, 190);
  EXPECT_EQ(l.config.background_y_base, 5);
  l.player.on_ground = 1;
  l.player.jumping = 0;
  l.player.facing = 2;
  int16_t lowest = 999, highest = -999;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    dos::srand(seed);
    engine::BackgroundObject& b = l.background_objects[1];
    b.active = 0;
    engine::enter_background_object(b);
    ASSERT_EQ(b.active, 1);
    EXPECT_GE(b.image, 1);
    EXPECT_LE(b.image, 3);
    EXPECT_EQ(b.x, 319);
    lowest = std::min(lowest, b.y);
    highest = std::max(highest, b.y);
  }
  EXPECT_GE(lowest, 5);
  EXPECT_LE(highest, 195);
  EXPECT_LT(lowest, 15);    // the whole range is used
  EXPECT_GT(highest, 180);
  // In the air nothing enters: the landscape is one row of rooms.
  l.player.jumping = 1;
  l.background_objects[1].active = 0;
  engine::enter_background_object(l.background_objects[1]);
  EXPECT_EQ(l.background_objects[1].active, 0);
}

TEST_F(LumvaneObjectsTest, TheLandscapesBackgroundIsTheGroundLinesBandOnlyWhereStripsCoverTheRest) {
  // A background piece that drew over rows the band leaves out must be drawn over again: in
  // the 16-colour edition the whole window is background every frame.
  struct Case {
    game::Edition edition;
    int16_t ground_line;
    bool whole_window;
  };
  for (const Case& c : {Case{game::Edition::VGA, 1, false}, Case{game::Edition::EGA, 0, true}}) {
    testkit::EditionScope scope(c.edition);
    engine::configure_stage(lumvane::landscape());
    engine::LevelState& l = level();
    EXPECT_EQ(l.config.ground_line, c.ground_line);
    l.background_objects[1].y = 60;  // the near strip's row in the 256-colour edition
    blit::BackgroundPiece pieces[blit::MAX_BACKGROUND_PIECES];
    const int count = blit::background_pieces(engine::ground_line_inputs(), pieces);
    int16_t top = 999, bottom = -999;
    for (int k = 0; k < count; ++k) {
      top = std::min(top, pieces[k].destination_y);
      bottom = std::max(bottom, pieces[k].bottom);
    }
    EXPECT_EQ(top == l.viewport.top && bottom == l.viewport.bottom, c.whole_window);
  }
}

TEST_F(LumvaneObjectsTest, ADamagedDifficultyWordKeepsTheGoalReachableAndTheBossAlive) {
  struct Case {
    int16_t difficulty;
    int16_t goal_column;
    int16_t boss_hit_points;
  };
  for (const Case& c : std::vector<Case>{{1, 15, 70}, {3, 25, 110}, {5, 35, 150}, {0, 15, 70},
                                         {-4, 15, 70}, {7, 35, 150}, {32767, 35, 150}}) {
    SCOPED_TRACE(c.difficulty);
    level().record.difficulty = c.difficulty;
    engine::configure_stage(lumvane::LANDSCAPE);
    EXPECT_EQ(level().rooms.goal_column, c.goal_column);
    EXPECT_LE(level().rooms.goal_column, level().rooms.last_column);
    engine::configure_stage(lumvane::BOSS_STAGE);
    run_slot(1);  // it comes to life
    EXPECT_EQ(slot(1).hit_points, c.boss_hit_points);
    EXPECT_EQ(slot(1).state, engine::OBJECT_ALIVE);
    EXPECT_EQ(level().record.difficulty, c.difficulty);  // the stored word stays as read
  }
}

TEST_F(LumvaneObjectsTest, TheBossDiesInNineFramesAndWritesWorld5sCodeWithItsRewards) {
  engine::configure_stage(lumvane::BOSS_STAGE);
  run_slot(1);
  engine::LevelObject& boss = slot(1);
  EXPECT_EQ(boss.x, 155);
  EXPECT_EQ(boss.y, 90);
  engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT] = 0;
  boss.hit_points = 0;
  run_slot(1);
  EXPECT_EQ(engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT], 9);
  EXPECT_EQ(boss.state, engine::PICKUP_EXIT);
  EXPECT_EQ(level().viewport.top, 0);
  const game::ProgressRecord& r = level().record;
  EXPECT_EQ(r.stage_code, game::STAGE_WORLD5);
  EXPECT_EQ(r.has_bombs, 1);
  EXPECT_EQ(r.bombs, 20);
  EXPECT_EQ(r.energy, 150);
  EXPECT_EQ(r.energy_max, 150);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(r.pod(k), k >= 4 && k <= 6) << "pod " << k;
  // The pod falls 5 px a frame to rest with its centre 2 px above the window's bottom.
  for (int f = 0; f < 40; ++f) run_slot(1);
  EXPECT_EQ(boss.y, 199 - 2 - 14);
  EXPECT_EQ(boss.state, engine::PICKUP_EXIT);
}

TEST_F(LumvaneObjectsTest, TheBossCyclesFromHoverToTheFloorToAWalkAndUpAgain) {
  engine::configure_stage(lumvane::BOSS_STAGE);
  level().player.x = 60;
  run_slot(1);
  engine::LevelObject& boss = slot(1);
  std::vector<std::string> modes;
  auto mode = [&] {
    if (boss.timer > 0) return std::string("hover");
    if (boss.dx > 100) return std::string("descend");
    if (boss.dx >= -100) return std::string("walk");
    return std::string("rise");
  };
  for (int f = 0; f < 400; ++f) {
    run_slot(1);
    if (modes.empty() || modes.back() != mode()) modes.push_back(mode());
    ASSERT_GE(boss.frame, 1);
    ASSERT_LE(boss.frame, 8);
  }
  ASSERT_GE(modes.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(modes.begin(), modes.begin() + 5),
            (std::vector<std::string>{"hover", "descend", "walk", "rise", "hover"}));
}

}  // namespace
