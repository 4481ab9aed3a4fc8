// Tobrik's salt gun in this process with the game's pictures: placed on the floor at the left
// in the stage's first frame, the gun and 20 salt shots granted and the stage code raised by
// one at that moment, and never again while it lies there; the 16-colour edition places
// nothing and names the gun's set otherwise.
#include <gtest/gtest.h>

#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"
#include "worlds/tobrik/objects.h"
#include "worlds/tobrik/stages.h"

namespace {

using engine::level;

class SaltGunTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* f : {"misc.kvd", "w2-lscp1.kvd"}) testkit::copy_from_game(f, scratch_->path());
    engine::configure_stage(tobrik::CAVE);
    engine::load_stage_images();
    engine::LevelState& l = level();
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer})
      svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
    l.player.x = 200;  // well away from the gun: touching it would end the program
    l.player.y = 150;
  }
  void TearDown() override {
    svc::demo_mode = 1;  // the images freed, no record written
    engine::free_images_and_write_progress();
    EngineTest::TearDown();
  }
};

TEST_F(SaltGunTest, TheFirstFramePlacesTheGunOnTheFloorAndGrantsItOnceButNotIn16Colours) {
  struct Case {
    game::Edition edition;
    int16_t code_before, salt_before;
    bool placed;
  };
  using game::Edition;
  for (const Case c : {Case{Edition::VGA, game::STAGE_WORLD2, 0, true},
                       Case{Edition::VGA, game::STAGE_WORLD2, 75, true},
                       Case{Edition::VGA, 7, 5, true},
                       Case{Edition::EGA, game::STAGE_WORLD2, 0, false},
                       Case{Edition::EGA, 7, 5, false}}) {
    SCOPED_TRACE(testing::Message() << (c.edition == Edition::EGA ? "EGA " : "VGA ")
                                    << c.code_before);
    testkit::EditionScope edition(c.edition);
    engine::LevelState& l = level();
    l.objects[1].active = 0;
    l.record.stage_code = c.code_before;
    l.record.salt_shots = c.salt_before;
    l.record.has_salt_gun = 0;
    for (int frame = 0; frame < 5; ++frame) engine::update_world_objects();
    const engine::LevelObject& gun = l.objects[1];
    if (!c.placed) {
      // The screen stays empty and the record as it was: the launcher starts world 2 again.
      EXPECT_EQ(gun.active, 0);
      EXPECT_EQ(l.record.has_salt_gun, 0);
      EXPECT_EQ(l.record.salt_shots, c.salt_before);
      EXPECT_EQ(l.record.stage_code, c.code_before);
      continue;
    }
    EXPECT_EQ(gun.active, 1);
    EXPECT_EQ(gun.state, engine::PICKUP_EXIT);
    EXPECT_EQ(gun.hit_points, 1);  // drawn as itself, not as the exit pod
    EXPECT_EQ(gun.frame, 1);
    EXPECT_EQ(gun.x, 25);
    EXPECT_EQ(gun.y + l.object_set.height[1], 194);
    EXPECT_EQ(l.record.has_salt_gun, 1);
    EXPECT_EQ(l.record.salt_shots, 20);
    EXPECT_EQ(l.record.stage_code, c.code_before + 1);
  }
}

TEST_F(SaltGunTest, TheCaveOfEachEditionNamesItsObjectSet) {
  struct Case {
    game::Edition edition;
    const char* object_prefix;
  };
  for (const Case c : {Case{game::Edition::VGA, "sltsht"}, Case{game::Edition::EGA, "enem"}}) {
    SCOPED_TRACE(c.object_prefix);
    testkit::EditionScope edition(c.edition);
    engine::configure_stage(tobrik::cave());
    const engine::StageConfig& config = level().config;
    EXPECT_STREQ(config.object_prefix, c.object_prefix);
    // The rest of the stage is the same in both.
    EXPECT_STREQ(config.object_library, "./w2-lscp1.kvd");
    EXPECT_EQ(config.object_frames, 1);
    EXPECT_EQ(config.object_count, 1);
    EXPECT_STREQ(config.background_image, "w2-bk1.pcx");
    EXPECT_STREQ(config.end_image, "w1-end.pcx");
  }
}

TEST_F(SaltGunTest, TheStageIsOneScreenWithTheGunAsItsOnlyObject) {
  const engine::LevelState& l = level();
  EXPECT_EQ(l.config.object_count, 1);
  EXPECT_EQ(l.config.scenery_count, 0);
  EXPECT_EQ(l.config.background_count, 0);
  EXPECT_EQ(l.config.door_count, 0);
  EXPECT_STREQ(l.config.end_image, "w1-end.pcx");
  EXPECT_EQ(l.rooms.last_column, 0);
  EXPECT_EQ(l.rooms.goal_column, engine::NO_ROOM);
  EXPECT_EQ(l.objects[1].kind, tobrik::SALT_GUN);
  EXPECT_GT(l.object_set.width[1], 0);
}

}  // namespace
