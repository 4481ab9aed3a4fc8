// The status bars in video memory: the energy bar's words, the ammunition bars' clear-then-fill,
// and a count of 0 or 1 that leaves its bar alone; the 16-colour edition's filled rectangles on
// the planar screen, one pixel a unit.
#include <gtest/gtest.h>

#include <cstring>

#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/status_bars.h"
#include "platform/machine/ega.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"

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

// The bars by edition: words in video memory, or in the 16-colour edition rectangles of the
// planar screen one pixel a unit (bombs 13, salt shots 9, missiles 14, energy 4), the field
// cleared first as the words are (one unit past an ammunition bar, the energy bar's 252 pixels).
// A count that gives no unit leaves the bar alone, a negative one too.
TEST_F(BarsTest, TheBarsByEdition) {
  constexpr uint8_t PLANAR_FILL = 7;
  struct Case {
    game::Edition edition;
    const char* what;
    int16_t game::ProgressRecord::*count;  // null: the energy bar
    int16_t value;
    int x, top, last_row;
    uint8_t colour;
    int drawn, cleared;  // pixels of the colour from x, then of 0
  };
  using R = game::ProgressRecord;
  const Case cases[] = {
      {game::Edition::VGA, "missiles 75", &R::missiles, 75, 210, 14, 17, 0x9B, 74, 2},
      {game::Edition::VGA, "bombs 1", &R::bombs, 1, 35, 14, 17, 0xFC, 0, 0},
      {game::Edition::VGA, "energy 250", nullptr, 250, 35, 4, 7, 0x06, 250, 2},
      {game::Edition::VGA, "energy 1", nullptr, 1, 35, 4, 7, 0x06, 0, 252},
      {game::Edition::EGA, "missiles 75", &R::missiles, 75, 210, 14, 17, 14, 75, 1},
      {game::Edition::EGA, "missiles 32767", &R::missiles, 32767, 210, 14, 17, 14, 75, 1},
      {game::Edition::EGA, "salt 20", &R::salt_shots, 20, 123, 14, 17, 9, 20, 1},
      {game::Edition::EGA, "bombs 3", &R::bombs, 3, 35, 14, 17, 13, 3, 1},
      {game::Edition::EGA, "bombs 1", &R::bombs, 1, 35, 14, 17, 13, 1, 1},
      {game::Edition::EGA, "bombs 0", &R::bombs, 0, 35, 14, 17, 13, 0, 0},
      {game::Edition::EGA, "bombs -5", &R::bombs, -5, 35, 14, 17, 13, 0, 0},
      {game::Edition::EGA, "energy 250", nullptr, 250, 35, 4, 7, 4, 250, 2},
      {game::Edition::EGA, "energy 1", nullptr, 1, 35, 4, 7, 4, 1, 251},
      {game::Edition::EGA, "energy 32767", nullptr, 32767, 35, 4, 7, 4, 252, 0},
  };
  for (const Case& c : cases) {
    const bool ega = c.edition == game::Edition::EGA;
    SCOPED_TRACE(std::string(ega ? "EGA " : "VGA ") + c.what);
    testkit::EditionScope edition(c.edition);
    bios::set_video_mode(pc::MODE_EGA);
    for (int p = 0; p < 4; ++p)
      std::memset(pc::machine()->ega.planes[p], (PLANAR_FILL >> p) & 1 ? 0xFF : 0, 8000);
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
    const uint8_t fill = ega ? PLANAR_FILL : SCREEN_FILL;
    auto pixel = [&](int x, int y) -> int {
      return ega ? pc::ega_pixel(pc::machine()->ega, x, y) : at(x, y);
    };
    auto run = [&](int x, int y, int colour) {
      int n = 0;
      while (x + n < 320 && pixel(x + n, y) == colour) ++n;
      return n;
    };
    level().record = {};
    if (c.count) {
      level().record.*c.count = c.value;
      engine::draw_ammo_bars();
    } else {
      level().record.energy = c.value;
      EXPECT_EQ(engine::update_energy_bar(), 0);
    }
    for (int y = c.top; y <= c.last_row; ++y) {
      EXPECT_EQ(run(c.x, y, c.colour), c.drawn);
      EXPECT_EQ(c.cleared ? run(c.x + c.drawn, y, 0) : 0, c.cleared);
      EXPECT_EQ(pixel(c.x + c.drawn + c.cleared, y), fill);
      EXPECT_EQ(pixel(c.x - 1, y), fill);
    }
    EXPECT_EQ(pixel(c.x, c.top - 1), fill);
    EXPECT_EQ(pixel(c.x, c.last_row + 1), fill);
    // Neither edition writes the other's screen.
    if (ega) {
      EXPECT_EQ(at(c.x, c.top), SCREEN_FILL);
    } else {
      EXPECT_EQ(pc::ega_pixel(pc::machine()->ega, c.x, c.top), PLANAR_FILL);
    }
  }
  bios::set_video_mode(pc::MODE_TEXT);
}

}  // namespace
