// The status bars in video memory: the energy bar's words, the ammunition bars' clear-then-fill,
// and a count of 0 or 1 that leaves its bar alone.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/level_state.h"
#include "engine/status_bars.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::level;

constexpr uint8_t SCREEN_FILL = 0xAA;

class BarsTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
    level().bar_segment = pc::vga_memory();
  }
  static uint8_t at(int x, int y) { return pc::vga_memory()[y * 320 + x]; }
  // Pixels of `colour` from x on row y before something else.
  static int run_of(int x, int y, uint8_t colour) {
    int n = 0;
    while (at(x + n, y) == colour) ++n;
    return n;
  }
};

struct EnergyCase {
  int16_t energy;
  int words;
};

TEST_F(BarsTest, TheEnergyBarClears126WordsAndDrawsEnergyHalvedInWords) {
  for (const EnergyCase c : {EnergyCase{250, 125}, EnergyCase{100, 50}, EnergyCase{3, 1},
                             EnergyCase{2, 1}, EnergyCase{1, 0}}) {
    SCOPED_TRACE(c.energy);
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
    level().record.energy = c.energy;
    EXPECT_EQ(engine::update_energy_bar(), 0);
    for (int y = 4; y <= 7; ++y) {
      EXPECT_EQ(run_of(35, y, 0x06), 2 * c.words);
      EXPECT_EQ(run_of(35 + 2 * c.words, y, 0), 252 - 2 * c.words);  // x 35..286 cleared
      EXPECT_EQ(at(287, y), SCREEN_FILL);
      EXPECT_EQ(at(34, y), SCREEN_FILL);
    }
    EXPECT_EQ(at(35, 3), SCREEN_FILL);
    EXPECT_EQ(at(35, 8), SCREEN_FILL);
  }
  // 250 reaches x 284.
  level().record.energy = 250;
  engine::update_energy_bar();
  EXPECT_EQ(at(284, 5), 0x06);
  EXPECT_EQ(at(285, 5), 0);
}

struct AmmoCase {
  const char* what;
  int16_t game::ProgressRecord::*count;
  int16_t value;
  int x;
  uint8_t colour;
};

TEST_F(BarsTest, AnAmmunitionBarClearsOneWordMoreThanItDraws) {
  const AmmoCase cases[] = {
      {"missiles 75", &game::ProgressRecord::missiles, 75, 210, 0x9B},
      {"salt 20", &game::ProgressRecord::salt_shots, 20, 123, 0x7D},
      {"bombs 75", &game::ProgressRecord::bombs, 75, 35, 0xFC},
      {"bombs 2", &game::ProgressRecord::bombs, 2, 35, 0xFC},
  };
  for (const AmmoCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
    level().record = {};
    level().record.*c.count = c.value;
    engine::draw_ammo_bars();
    const int words = c.value / 2;
    for (int y = 14; y <= 17; ++y) {
      EXPECT_EQ(run_of(c.x, y, c.colour), 2 * words);
      EXPECT_EQ(run_of(c.x + 2 * words, y, 0), 2);
      EXPECT_EQ(at(c.x + 2 * words + 2, y), SCREEN_FILL);
    }
    EXPECT_EQ(at(c.x, 13), SCREEN_FILL);
    EXPECT_EQ(at(c.x, 18), SCREEN_FILL);
  }
}

TEST_F(BarsTest, BombsThreeTwoOneZeroKeepOneWordAndTheLastTwoLeaveTheBarAlone) {
  struct Step {
    int16_t bombs;
    bool touched;
  };
  for (const Step s : {Step{3, true}, Step{2, true}, Step{1, false}, Step{0, false}}) {
    SCOPED_TRACE(s.bombs);
    // A mark where the bar's cleared word lies tells whether the bar was drawn.
    pc::vga_memory()[15 * 320 + 37] = 0x55;
    level().record.bombs = s.bombs;
    engine::draw_ammo_bars();
    EXPECT_EQ(run_of(35, 14, 0xFC), 2);
    EXPECT_EQ(at(37, 15), s.touched ? 0 : 0x55);
  }
  // The other bars were never touched.
  EXPECT_EQ(at(123, 14), SCREEN_FILL);
  EXPECT_EQ(at(210, 14), SCREEN_FILL);
}

TEST_F(BarsTest, ADamagedRecordDrawsNoBarPastItsTrack) {
  level().record.bombs = level().record.salt_shots = level().record.missiles = 32767;
  level().record.energy = 32767;
  engine::draw_ammo_bars();
  EXPECT_EQ(engine::update_energy_bar(), 0);
  for (int y = 14; y <= 17; ++y) {
    // As full as 75 can make them: 37 words of colour and the cleared word after them.
    EXPECT_EQ(run_of(35, y, 0xFC), 74);
    EXPECT_EQ(run_of(123, y, 0x7D), 74);
    EXPECT_EQ(run_of(210, y, 0x9B), 74);
    EXPECT_EQ(at(286, y), SCREEN_FILL);
  }
  for (int y = 4; y <= 7; ++y) {
    EXPECT_EQ(run_of(35, y, 0x06), 252);  // the whole track, and not a pixel past it
    EXPECT_EQ(at(287, y), SCREEN_FILL);
  }
  EXPECT_EQ(at(35, 20), SCREEN_FILL);
}

}  // namespace
