// The credits' last page in this process (a private virtual-clock machine): how long it is held
// and what becomes of a waiting key, by edition.
#include <gtest/gtest.h>

#include <vector>

#include "common/edition.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "scenes/credits.h"
#include "tests/support/test_support.h"

namespace {

constexpr double BIOS_TICKS_PER_SECOND = 18.2065;

TEST(CreditsLastPage, HeldAndItsKeyByEdition) {
  testkit::start_virtual_machine();
  struct Case {
    game::Edition edition;
    bool key_waiting;
    double seconds;     // how long the page is held
    bool key_after;     // the key still waits afterwards
  };
  const std::vector<Case> cases = {
      {game::Edition::VGA, false, 20, false},
      {game::Edition::VGA, true, 20, false},  // read and thrown away before the pause
      {game::Edition::EGA, false, 24, false},
      {game::Edition::EGA, true, 0, true},  // the pauses end at once, the key stays
  };
  for (const Case& c : cases) {
    testkit::EditionScope scope(c.edition);
    while (pc::key_available()) pc::key_pop();
    if (c.key_waiting) pc::key_push(0x1C0D);
    const uint32_t before = pc::bios_tick_count();
    scenes::hold_last_page();
    const double seconds = (pc::bios_tick_count() - before) / BIOS_TICKS_PER_SECOND;
    const int row = static_cast<int>(&c - cases.data());
    EXPECT_NEAR(seconds, c.seconds, 1.0) << row;
    EXPECT_EQ(pc::key_available(), c.key_after) << row;
  }
  while (pc::key_available()) pc::key_pop();
}

}  // namespace
