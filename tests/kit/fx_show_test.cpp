// The transition add-on on the machine: settings, the end of every transition, the delay and
// its calibration in the virtual clock.
#include <cstring>
#include <ostream>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/kit/fx.h"
#include "platform/kit/kit.h"
#include "platform/dos/memory.h"
#include "platform/machine/clock.h"
#include "platform/machine/pc.h"

namespace {

using namespace kit_test;

// Most tests compare two runs: the screen after a transition against a plain display of the same
// picture, or the time with a delay against the time without one.
class FxShow : public KitTest {
 protected:
  // Every test starts from delay 0, step 8 and effect 0. A failed ASSERT here makes GoogleTest
  // skip the test body, so no test runs on other settings.
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_EQ(kit::fx_set_delay(0), 0);
    ASSERT_EQ(kit::fx_set_step(8), 0);
    ASSERT_EQ(kit::fx_set_effect(0), 0);
  }

  // The screen after a plain display of the picture at (x, y) over the noise screen.
  std::vector<uint8_t> plain_show(const char* lib, const char* image, int x, int y) {
    // The noise lets the comparison also catch pixels drawn outside the picture. It relies on
    // noise_screen leaving the same screen each time.
    noise_screen();
    EXPECT_EQ(kit::pcx_show_library_image(lib, image, static_cast<int16_t>(x),
                                          static_cast<int16_t>(y), 0), 0);
    return screen();
  }

  // The screen after a transition of the picture at (x, y) over the noise screen.
  std::vector<uint8_t> transition(const char* lib, const char* image, int x, int y, int effect,
                                  int step, int mode) {
    noise_screen();
    EXPECT_EQ(kit::fx_set_effect(static_cast<int16_t>(effect)), 0);
    EXPECT_EQ(kit::fx_set_step(static_cast<int16_t>(step)), 0);
    uint8_t* buffer = nullptr;
    // The load hands over a buffer that the caller must give back with fx_free_buffer, after the
    // show has used it.
    EXPECT_EQ(kit::fx_load_library_image(1, &buffer, lib, image), 0);
    EXPECT_EQ(kit::fx_show_buffer(buffer, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                  static_cast<int16_t>(mode)), 0);
    EXPECT_EQ(kit::fx_free_buffer(buffer), 0);
    return screen();
  }

  // Machine time of a transition, in timer clocks.
  uint64_t timed(const char* lib, const char* image, int effect, int step, int mode) {
    uint8_t* buffer = nullptr;
    EXPECT_EQ(kit::fx_set_effect(static_cast<int16_t>(effect)), 0);
    EXPECT_EQ(kit::fx_set_step(static_cast<int16_t>(step)), 0);
    EXPECT_EQ(kit::fx_load_library_image(1, &buffer, lib, image), 0);
    // The clock is read after the load and again before the free, so only the transition itself is
    // timed.
    const uint64_t start = pc::clock_now();
    EXPECT_EQ(kit::fx_show_buffer(buffer, 0, 0, static_cast<int16_t>(mode)), 0);
    const uint64_t took = pc::clock_now() - start;
    EXPECT_EQ(kit::fx_free_buffer(buffer), 0);
    return took;
  }
};

// Both sides of each limit are tried: effects run from 0 to 9, steps from 1 to 64 and delays from
// 0 to 500. A setting that is accepted returns 0.
TEST_F(FxShow, SettingsOutsideTheirRangesAreRefused) {
  EXPECT_EQ(kit::fx_set_effect(10), kit::FX_BAD_EFFECT);
  EXPECT_EQ(kit::fx_set_effect(-1), kit::FX_BAD_EFFECT);
  EXPECT_EQ(kit::fx_set_effect(9), 0);
  EXPECT_EQ(kit::fx_set_step(0), kit::FX_BAD_STEP);
  EXPECT_EQ(kit::fx_set_step(65), kit::FX_BAD_STEP);
  EXPECT_EQ(kit::fx_set_step(1), 0);
  EXPECT_EQ(kit::fx_set_step(64), 0);
  EXPECT_EQ(kit::fx_set_delay(501), kit::FX_BAD_DELAY);
  EXPECT_EQ(kit::fx_set_delay(-1), kit::FX_BAD_DELAY);
  EXPECT_EQ(kit::fx_set_delay(500), 0);
  EXPECT_EQ(kit::fx_set_delay(0), 0);
}

TEST_F(FxShow, SplitCrushAndRandomEndOnThePlainPicture) {
  library("ship1r.kvd", "shpbrdr.pcx", busy_picture(320, 200));
  library("ship1r2.kvd", "shp1.pcx", busy_picture(142, 101));
  // The full picture covers the whole screen, while the 142 x 101 one at (39, 27) leaves noise on
  // all sides that must survive.
  const auto full = plain_show("./ship1r.kvd", "shpbrdr.pcx", 0, 0);
  EXPECT_EQ(transition("./ship1r.kvd", "shpbrdr.pcx", 0, 0, kit::FX_SPLIT, 1, 2), full);
  EXPECT_EQ(transition("./ship1r.kvd", "shpbrdr.pcx", 0, 0, kit::FX_CRUSH, 1, 2), full);
  EXPECT_EQ(transition("./ship1r.kvd", "shpbrdr.pcx", 0, 0, kit::FX_RANDOM, 10, 0), full);
  const auto ship = plain_show("./ship1r2.kvd", "shp1.pcx", 39, 27);
  // Side 2 would need 71 x 51 = 3621 squares, so fx_square_side makes it 4, which needs 36 x 26 =
  // 936.
  EXPECT_EQ(transition("./ship1r2.kvd", "shp1.pcx", 39, 27, kit::FX_RANDOM, 2, 0), ship);
  EXPECT_EQ(transition("./ship1r2.kvd", "shp1.pcx", 39, 27, kit::FX_SPLIT, 1, 2), ship);
  EXPECT_EQ(transition("./ship1r2.kvd", "shp1.pcx", 39, 27, kit::FX_CRUSH, 1, 2), ship);
}

// Every effect in every mode, on an odd-sized picture, in the middle and across the edges.
class FxEveryEffect : public FxShow, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(FxEveryEffect, EndsOnThePlainPicture) {
  const auto [effect, mode] = GetParam();
  library("misc.kvd", "odd.pcx", busy_picture(37, 23));
  // At (300, 190) only 20 x 10 pixels of the 37 x 23 picture are on the screen; at (-9, -4) its
  // first 9 columns and 4 rows are cut off.
  for (const auto& [x, y] : {std::pair{13, 7}, std::pair{300, 190}, std::pair{-9, -4}}) {
    const auto want = plain_show("misc.kvd", "odd.pcx", x, y);
    // Step 3 divides neither 37 nor 23, so the last strip in either direction is a narrow one.
    EXPECT_EQ(transition("misc.kvd", "odd.pcx", x, y, effect, 3, mode), want)
        << "effect " << effect << " mode " << mode << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, FxEveryEffect,
                         testing::Combine(testing::Range(0, 10), testing::Range(0, 4)));

TEST_F(FxShow, TheDelayIsWaitedAfterEveryStep) {
  // Crush mode 2 with step 1 over 320 columns: 160 steps, each followed by 2 delay units.
  library("ship1r.kvd", "shp13.pcx", busy_picture(320, 200));
  ASSERT_EQ(kit::fx_set_delay(0), 0);
  // The run without delay measures the cost of the drawing. Subtracting it leaves only the waits,
  // and the virtual clock allows an exact comparison.
  const uint64_t without = timed("./ship1r.kvd", "shp13.pcx", kit::FX_CRUSH, 1, 2);
  ASSERT_EQ(kit::fx_set_delay(2), 0);
  const uint64_t with = timed("./ship1r.kvd", "shp13.pcx", kit::FX_CRUSH, 1, 2);
  // The wait is converted to clocks once per step and then multiplied, so any rounding counts 160
  // times. The constant applies only while the delay unit has not been calibrated.
  EXPECT_EQ(with - without, 160u * pc::ns_to_clocks(2 * kit::FX_UNCALIBRATED_UNIT_NS));
}

TEST_F(FxShow, ARefusedStepLeavesTheStepAsItWas) {
  // Wipe of a 64-wide picture: 64 / step steps, each with the delay after it.
  library("misc.kvd", "w.pcx", busy_picture(64, 8));
  ASSERT_EQ(kit::fx_set_delay(0), 0);
  const uint64_t without = timed("misc.kvd", "w.pcx", kit::FX_WIPE, 4, 0);
  ASSERT_EQ(kit::fx_set_delay(10), 0);
  ASSERT_EQ(kit::fx_set_step(4), 0);
  // The transition is written out here instead of calling timed, which would set the effect and
  // step again and hide what the refused calls did.
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::fx_load_library_image(1, &buffer, "misc.kvd", "w.pcx"), 0);
  EXPECT_EQ(kit::fx_set_step(65), kit::FX_BAD_STEP);
  EXPECT_EQ(kit::fx_set_effect(12), kit::FX_BAD_EFFECT);
  const uint64_t start = pc::clock_now();
  ASSERT_EQ(kit::fx_show_buffer(buffer, 0, 0, 0), 0);
  // Step 4 gives 64 / 4 = 16 waits of 10 units. A step of 64 or more would give a single wait.
  EXPECT_EQ(pc::clock_now() - start - without, 16u * pc::ns_to_clocks(10 * kit::FX_UNCALIBRATED_UNIT_NS));
  EXPECT_EQ(kit::fx_free_buffer(buffer), 0);
}

TEST_F(FxShow, CalibrationTakes18TicksAndMakes100UnitsLastThem) {
  library("ttl1.kvd", "ttl1.pcx", busy_picture(64, 8));
  const uint32_t ticks_before = pc::bios_tick_count();
  const uint64_t clock_before = pc::clock_now();
  ASSERT_EQ(kit::fx_calibrate_delay(), 0);
  // Unsigned subtraction gives the right count even if the tick counter wraps in between.
  const uint32_t ticks = pc::bios_tick_count() - ticks_before;
  EXPECT_GE(ticks, 18u);
  EXPECT_LE(ticks, 19u);
  // Timer 0 raises one tick each time it counts through its divisor, so the divisor is the length
  // of a tick in clocks.
  const uint64_t tick_clocks = pc::timer0_divisor();
  // Up to a tick to reach a tick's edge, 18 ticks of counting, one loop run past the last.
  EXPECT_GE(pc::clock_now() - clock_before, 18 * tick_clocks);
  EXPECT_LE(pc::clock_now() - clock_before,
            19 * tick_clocks + pc::ns_to_clocks(kit::FX_UNCALIBRATED_UNIT_NS) + 1);

  // One step (Wipe of a 64-wide picture with step 64) with 100 units after it.
  ASSERT_EQ(kit::fx_set_delay(0), 0);
  // With 64 / 64 = 1 step there is one wait, so the difference between the two runs is 100 units.
  const uint64_t without = timed("ttl1.kvd", "ttl1.pcx", kit::FX_WIPE, 64, 0);
  ASSERT_EQ(kit::fx_set_delay(100), 0);
  const uint64_t with = timed("ttl1.kvd", "ttl1.pcx", kit::FX_WIPE, 64, 0);
  const double units_100 = static_cast<double>(with - without);
  // The tolerance is 1% of the 18 ticks, or 0.18 of a tick.
  EXPECT_NEAR(units_100, 18.0 * tick_clocks, 0.01 * 18 * tick_clocks);
  ASSERT_EQ(kit::fx_set_delay(0), 0);
}

TEST_F(FxShow, AFailedLoadLeavesTheOutPointerAndTheArena) {
  library("misc.kvd", "a.pcx", busy_picture(8, 8));
  // A marker address that is only compared, never read through: a load that wrote to the out
  // pointer would replace it.
  uint8_t* const sentinel = reinterpret_cast<uint8_t*>(0x4321);
  uint8_t* out = sentinel;
  EXPECT_EQ(kit::fx_load_library_image(1, &out, "misc.kvd", "b.pcx"), imagelib::KIT_NOT_FOUND);
  EXPECT_EQ(kit::fx_load_library_image(1, &out, "nothere.kvd", "a.pcx"), imagelib::KIT_CANNOT_OPEN);
  // The library and picture both exist here, so the refusal can only come from the first argument.
  EXPECT_EQ(kit::fx_load_library_image(2, &out, "misc.kvd", "a.pcx"), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(out, sentinel);
  EXPECT_EQ(kit::fx_show_buffer(nullptr, 0, 0, 0), kit::KIT_BAD_ARGUMENT);
}

TEST_F(FxShow, ABufferWithAnInflatedHeaderShowsOnlyWhatItHolds) {
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 16, 4), 0);
  // The pixels begin after the 128-byte PCX header. Their number is taken from the block's real
  // size, which the header written below does not change.
  const uint32_t size = dos::far_block_size(buffer);
  for (uint32_t i = 128; i < size; ++i) buffer[i] = 5;
  // A caller scribbled over the header: 32767 x 32767.
  imagelib::write_le16(buffer + imagelib::PCX_OFFSET_XMAX, 32766);
  // The PCX header holds the last column and row, not the size, so 32766 stands for 32767.
  imagelib::write_le16(buffer + imagelib::PCX_OFFSET_YMAX, 32766);
  noise_screen();
  std::vector<uint8_t> want = screen();
  // Rows of 16 (bytes per line) as far as the block goes.
  for (uint32_t i = 0; i < size - 128; ++i) want[(i / 16) * 320 + i % 16] = 5;
  ASSERT_EQ(kit::fx_set_effect(kit::FX_SPIRAL), 0);
  ASSERT_EQ(kit::fx_show_buffer(buffer, 0, 0, 0), 0);
  // The whole screen is compared, so a single pixel drawn from beyond the end of the block fails
  // the test.
  EXPECT_EQ(screen(), want);
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

}  // namespace
