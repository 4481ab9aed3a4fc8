// varnoks.ega, world 7's first part in the 16-colour edition, run headless in the virtual clock
// from a record at its code: the landscape in 16 colours inside the border under the
// landscape's palette while the hero drops through it, and Esc keeping the record as it was.
#include <gtest/gtest.h>

#include "tests/support/ega_stages.h"

namespace {

using namespace ega_test;

TEST(VarnoksEgaProgramTest, TheLandscapeInSixteenColoursAndEscKeepsTheRecord) {
  EgaRun run("varnoks.ega", game::STAGE_WORLD7_PART1);
  const testkit::RunResult r =
      run.run("3 snap land\n5 snap land2\n7 snap land3\n8 Esc\n" + safety(150));
  EXPECT_EQ(r.exit_status, 0);
  for (const char* snap : {"land", "land2", "land3"}) {
    SCOPED_TRACE(snap);
    const testkit::Image land = run.capture(snap);
    EXPECT_LE(colour_count(land), 16u);
    EXPECT_GT(border_share(land, "w7-lscp1.gxl", "w7-bk1.pcx"), SAME);
    EXPECT_GE(window_colour_count(land), 5u);
  }
  const game::ProgressRecord out = run.record_of();
  EXPECT_EQ(out.stage_code, game::STAGE_WORLD7_PART1);
  EXPECT_EQ(out.reserved, 0x1234);
  for (const char* snap : {"land", "land3"}) run.keep(snap);
}

}  // namespace
