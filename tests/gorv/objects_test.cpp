// Gorv's hall in this process with small pictures of its own: what the robot's end and the
// closing do to the hall's background and pictures in each edition (the 16-colour edition
// replaces the background by "clnbkg1.pcx" and then "clnbkg2.pcx" and loads the closing's
// frames only then, where the 256-colour one draws the roof and hatch over it), and the
// landscape's background pieces by edition.
#include <gtest/gtest.h>

#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_table.h"
#include "format/gxl_library.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "platform/kit/kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"
#include "worlds/gorv/objects.h"
#include "worlds/gorv/stages.h"

namespace {

using engine::level;
using game::Edition;

// Colours both editions can hold.
constexpr uint8_t HALL = 7, OPEN_HALL = 1, CLOSING_HALL = 2, ROOF = 5, FRAME = 3;
constexpr int16_t FRAME_WIDTH = 12, FRAME_HEIGHT = 20;

const char* name_of(Edition e) { return e == Edition::EGA ? "EGA" : "VGA"; }

imagelib::Picture filled(int width, int height, uint8_t colour) {
  imagelib::Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * height, colour);
  return p;
}

// The hall's library in 16 colours: the same pictures, each sprite with its mask (all opaque).
std::vector<imagelib::LibraryEntry> as_gxl(
    const std::vector<std::pair<std::string, imagelib::Picture>>& pictures) {
  std::vector<imagelib::LibraryEntry> out;
  for (const auto& [name, picture] : pictures) {
    out.push_back({name, imagelib::encode_pcx16(picture)});
    if (name.rfind("belmar", 0) == 0) {
      out.push_back({imagelib::mask_name(name),
                     imagelib::encode_pcx16(filled(picture.width, picture.height,
                                                   imagelib::MASK_OPAQUE))});
    }
  }
  return out;
}

class GorvHallTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto fill = [](uint8_t c) { return [c](int, int) { return c; }; };
    std::vector<std::pair<std::string, imagelib::Picture>> pictures = {
        {"w7-bk3e.pcx", filled(320, 200, HALL)},
        {"clnbkg1.pcx", filled(320, 200, OPEN_HALL)},
        {"clnbkg2.pcx", filled(320, 200, CLOSING_HALL)},
        {"belmar5.pcx", filled(20, 10, ROOF)},
    };
    for (int n = 1; n <= gorv::CLOSING_FRAMES; ++n) {
      pictures.push_back({"belmar" + std::to_string(n) + ".pcx",
                          filled(FRAME_WIDTH, FRAME_HEIGHT + n, FRAME)});
    }
    std::vector<imagelib::LibraryEntry> hall;
    for (const auto& [name, picture] : pictures) {
      hall.push_back(engine_test::picture_entry(name, picture.width, picture.height,
                                                fill(picture.pixels[0])));
    }
    ASSERT_TRUE(imagelib::write_library(file("w7-boss3.kvd"), hall));
    ASSERT_TRUE(imagelib::write_gxl_library(file("w7-boss3.gxl"), as_gxl(pictures)));
    engine::LevelState& l = level();
    l.record.difficulty = 1;
    l.record.energy = l.record.energy_max = 100;
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer}) {
      svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
      std::memset(*b + 128, HALL, 320 * 200);
    }
  }
  void TearDown() override {
    engine::LevelState& l = level();
    engine::free_stage_sets();
    for (int n = 1; n <= engine::MAX_SCENERY_IMAGES; ++n) engine::free_set_image(l.scenery_set, n);
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer}) {
      if (*b) kit::pcx_free_buffer(*b);
      *b = nullptr;
    }
    EngineTest::TearDown();
  }
  static uint8_t background(int x, int y) {
    return engine_test::pixel(level().background_buffer, x, y);
  }
  static uint8_t work(int x, int y) { return engine_test::pixel(level().work_buffer, x, y); }
};

TEST_F(GorvHallTest, TheStagesSetsByEdition) {
  struct Case {
    Edition edition;
    int16_t background_count, background_images;  // the landscape's pieces
    int16_t hall_scenery_images;                    // the closing's pictures with the hall
  };
  for (const Case c : {Case{Edition::VGA, 2, 1, 5}, Case{Edition::EGA, 0, 0, 0}}) {
    SCOPED_TRACE(name_of(c.edition));
    testkit::EditionScope edition(c.edition);
    engine::configure_stage(gorv::landscape());
    EXPECT_EQ(level().config.background_count, c.background_count);
    EXPECT_EQ(level().config.background_images, c.background_images);
    EXPECT_EQ(level().config.scenery_count, 5);  // the rest of the landscape is the same
    EXPECT_STREQ(level().config.object_prefix, "reg");
    EXPECT_EQ(level().config.door_count, 1);
    engine::configure_stage(gorv::boss_stage());
    EXPECT_EQ(level().config.scenery_images, c.hall_scenery_images);
    EXPECT_EQ(level().config.scenery_count, 0);
    EXPECT_STREQ(level().config.landscape_library, gorv::BOSS_LIBRARY);
    EXPECT_EQ(level().config.object_count, 6);
  }
}

TEST_F(GorvHallTest, TheRobotsEndOpensTheHallAsEachEditionDrawsIt) {
  // In 256 colours the background stays and the roof (picture 5) is drawn over the work buffer
  // each frame; in 16 colours the background becomes the open hall and nothing is drawn over.
  struct Case {
    Edition edition;
    uint8_t background_after;
    bool roof_drawn;  // over the work buffer at its place (106, 8) by draw_open_roof
  };
  for (const Case c : {Case{Edition::VGA, HALL, true}, Case{Edition::EGA, OPEN_HALL, false}}) {
    SCOPED_TRACE(name_of(c.edition));
    testkit::EditionScope edition(c.edition);
    engine::configure_stage(gorv::boss_stage());
    engine::LevelState& l = level();
    std::memset(l.background_buffer + 128, HALL, 320 * 200);
    std::memset(l.work_buffer + 128, 0, 320 * 200);
    // The roof picture as the 256-colour hall has it loaded.
    engine::load_set_image(l.scenery_set, gorv::ROOF_PICTURE, gorv::BOSS_LIBRARY, "belmar5.pcx");
    ASSERT_NE(l.scenery_set.image[gorv::ROOF_PICTURE], nullptr);
    // The robot blown up, its drop left: the next update takes it away.
    engine::LevelObject& robot = l.objects[2];
    robot.active = 1;
    robot.hit_points = 0;
    robot.state = engine::PICKUP_ENERGY;
    robot.x = 150;
    robot.y = 120;
    gorv::update_object(2);
    EXPECT_EQ(robot.active, gorv::ROBOT_GONE);
    EXPECT_EQ(l.viewport.top, 8);
    EXPECT_EQ(background(10, 150), c.background_after);
    EXPECT_EQ(background(110, 10), c.background_after);
    EXPECT_EQ(work(10, 150), c.background_after);  // redrawn into the work buffer
    const uint8_t before = work(110, 10);
    gorv::draw_open_roof();
    EXPECT_EQ(work(110, 10), c.roof_drawn ? ROOF : before);
    engine::free_set_image(l.scenery_set, gorv::ROOF_PICTURE);
  }
}

TEST_F(GorvHallTest, TheClosingHallIsItsOwnBackgroundWithItsFramesLoadedOnlyThenIn16Colours) {
  struct Case {
    Edition edition;
    uint8_t background_after;
    bool frames_loaded;
  };
  for (const Case c : {Case{Edition::VGA, HALL, false}, Case{Edition::EGA, CLOSING_HALL, true}}) {
    SCOPED_TRACE(name_of(c.edition));
    testkit::EditionScope edition(c.edition);
    engine::configure_stage(gorv::boss_stage());
    engine::LevelState& l = level();
    const int16_t images_before = l.config.scenery_images;
    std::memset(l.background_buffer + 128, HALL, 320 * 200);
    gorv::prepare_closing_hall();
    EXPECT_EQ(background(160, 100), c.background_after);
    for (int16_t n = 1; n <= gorv::CLOSING_FRAMES; ++n) {
      EXPECT_EQ(l.scenery_set.image[n] != nullptr, c.frames_loaded) << n;
      if (c.frames_loaded) {
        EXPECT_EQ(l.scenery_set.width[n], FRAME_WIDTH) << n;
        EXPECT_EQ(l.scenery_set.height[n], FRAME_HEIGHT + n) << n;
      }
    }
    // Counted in the set, so that the end frees them with it.
    EXPECT_EQ(l.config.scenery_images, c.frames_loaded ? gorv::CLOSING_FRAMES : images_before);
    engine::free_stage_sets();
  }
}

}  // namespace
