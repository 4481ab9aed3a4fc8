// Vantu's landscape in this process: its sets by edition (the 16-colour edition has no
// background pieces, so none ever enters), the rest of the stage the same.
#include <gtest/gtest.h>

#include "engine/level_state.h"
#include "engine/scenery_passes.h"
#include "engine/stage_table.h"
#include "platform/dos/timing.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"
#include "worlds/vantu/stages.h"

namespace {

using engine::level;
using game::Edition;

class VantuStagesTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    level().work_buffer = keep(engine_test::make_work_buffer(0));
    level().background_buffer = keep(engine_test::make_work_buffer(0));
  }
};

TEST_F(VantuStagesTest, TheLandscapesBackgroundPiecesByEdition) {
  struct Case {
    Edition edition;
    int16_t background_count, background_images;
  };
  for (const Case c : {Case{Edition::VGA, 3, 2}, Case{Edition::EGA, 0, 0}}) {
    SCOPED_TRACE(c.edition == Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    engine::configure_stage(vantu::landscape());
    engine::LevelState& l = level();
    EXPECT_EQ(l.config.background_count, c.background_count);
    EXPECT_EQ(l.config.background_images, c.background_images);
    EXPECT_EQ(l.config.scenery_count, 5);  // the rest is the same
    EXPECT_STREQ(l.config.object_prefix, "vantu");
    EXPECT_EQ(l.config.door_count, 1);
    EXPECT_EQ(l.rooms.last_column, 40);
    // The hero standing: the pieces the stage has enter within a few frames; with none, nothing.
    l.player.on_ground = 1;
    l.player.jumping = 0;
    l.player.facing = 2;
    dos::srand(5);
    for (int frame = 0; frame < 200; ++frame) engine::background_object_pass();
    int entered = 0;
    for (int i = 1; i <= engine::MAX_BACKGROUND_OBJECTS; ++i) {
      entered += l.background_objects[i].active;
    }
    EXPECT_EQ(entered, c.background_count);
    for (int i = 1; i <= engine::MAX_BACKGROUND_OBJECTS; ++i) l.background_objects[i].active = 0;
  }
}

}  // namespace
