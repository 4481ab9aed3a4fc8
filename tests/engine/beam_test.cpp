// The beam in the virtual clock: nine pictures each held for one playing of "sf11a", then
// "sf11b"; a beam started while a sample plays drops its first "sf11a"; what the screen shows
// after the beam-in and the beam-out; no beam picture is held afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/services.h"
#include "engine/beam.h"
#include "engine/level_state.h"
#include "format/image_library_writer.h"
#include "platform/dos/memory.h"
#include "platform/kit/kit.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::level;
using engine_test::picture_entry;

constexpr int BEAM_A_BYTES = 8286;    // 0.5 s at one tick a byte
constexpr int BEAM_B_BYTES = 24858;   // 1.5 s
constexpr int OTHER_BYTES = 33144;    // 2.0 s
constexpr uint8_t LANDSCAPE = 7;

double seconds_since(uint64_t clocks) {
  return static_cast<double>(pc::clock_now() - clocks) / pc::PIT_CLOCK_HZ;
}

class BeamTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::vector<imagelib::LibraryEntry> frames;
    // Beam picture n is 24 x 30 of colour 100 + n, keyed on its pixel (1, 0) = 0.
    for (int n = 1; n <= 9; ++n) {
      frames.push_back(picture_entry("dor" + std::to_string(n) + "bd.pcx", 24, 30,
                                     [n](int x, int y) { return (x == 1 && y == 0) ? 0 : 100 + n; }));
    }
    ASSERT_TRUE(imagelib::write_library(file("dorbd.kvd"), frames));
    write_sample("sf11a", BEAM_A_BYTES, 1);
    write_sample("sf11b", BEAM_B_BYTES, 1);
    write_sample("other", OTHER_BYTES, 1);

    engine::LevelState& l = level();
    l.sample_names[1] = "sf11a";
    l.sample_names[2] = "sf11b";
    l.sample_names[3] = "other";
    for (int i = 1; i <= 3; ++i) l.samples[i] = svc::load_whole_file(l.sample_names[i]);
    l.sample_count = 3;
    l.viewport = blit::Viewport{.left = 30, .right = 290, .top = 30, .bottom = 170,
                                .wrap_x = 30, .wrap_y = 170, .scroll_margin = 20};
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer})
      svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
    std::memset(l.background_buffer + 128, LANDSCAPE, 64000);
    l.player.x = 135;
    l.player.y = 50;
    free_after_buffers_ = dos::far_largest_free();
  }
  void TearDown() override {
    svc::wait_sample_end();
    engine::LevelState& l = level();
    for (int i = 1; i <= l.sample_count; ++i) dos::far_free(l.samples[i]);
    kit::pcx_free_buffer(l.work_buffer);
    kit::pcx_free_buffer(l.background_buffer);
    EngineTest::TearDown();
  }
  static uint8_t screen(int x, int y) { return pc::vga_memory()[y * 320 + x]; }
  uint32_t free_after_buffers_ = 0;
};

TEST_F(BeamTest, EachOfTheNinePicturesIsHeldForOnePlayingOfSf11aThenSf11bPlays) {
  const double a = engine_test::sample_seconds(BEAM_A_BYTES, 1);
  const double b = engine_test::sample_seconds(BEAM_B_BYTES, 1);
  const uint64_t start = pc::clock_now();
  engine::play_beam_in();
  EXPECT_NEAR(seconds_since(start), 9 * a + b, 0.05);
  // Picture 1 stays on the screen at the player's place, keyed; the rest is landscape.
  EXPECT_EQ(screen(137, 52), 101);
  EXPECT_EQ(screen(136, 50), LANDSCAPE);  // the key pixel (1, 0) is left out
  EXPECT_EQ(screen(100, 100), LANDSCAPE);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(level().beam_set.image[n], nullptr);
  EXPECT_EQ(dos::far_largest_free(), free_after_buffers_);
}

TEST_F(BeamTest, ABeamStartedWhileASamplePlaysDropsItsFirstSf11a) {
  const double a = engine_test::sample_seconds(BEAM_A_BYTES, 1);
  const double b = engine_test::sample_seconds(BEAM_B_BYTES, 1);
  const double other = engine_test::sample_seconds(OTHER_BYTES, 1);
  const uint64_t start = pc::clock_now();
  svc::play_sample_if_idle(engine::sample_named("other"));
  engine::play_beam_out();
  // The first picture lasts until "other" has ended; eight playings of "sf11a" follow.
  EXPECT_NEAR(seconds_since(start), other + 8 * a + b, 0.05);
  // After the beam-out the window shows the bare landscape.
  EXPECT_EQ(screen(137, 52), LANDSCAPE);
  EXPECT_EQ(screen(30, 30), LANDSCAPE);
  EXPECT_EQ(screen(29, 30), 0);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(level().beam_set.image[n], nullptr);
}

TEST_F(BeamTest, ABeamPictureNearTheEdgeIsClippedLikeEverySprite) {
  level().player.x = 280;  // 24 wide: columns 280..303
  engine::play_beam_in();
  EXPECT_EQ(screen(291, 60), 101);   // the last column presented (right - left is even)
  EXPECT_EQ(screen(292, 60), 0);     // beyond the window nothing reaches the screen
  const uint8_t* work = level().work_buffer;
  // x2 is cut to 296: 16 columns, of which the pairs draw 14 (280..293).
  EXPECT_EQ(work[128 + 60 * 320 + 293], 101);
  EXPECT_EQ(work[128 + 60 * 320 + 294], 0);
}

}  // namespace
