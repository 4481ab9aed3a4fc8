// lumvane.ega, world 4 of the 16-colour edition, run headless in the virtual clock from a record
// at its code: the landscape in 16 colours inside the border under the landscape's palette, and
// code 199 to the boss stage, whose room picture is drawn in 16 colours.
#include <gtest/gtest.h>

#include "tests/support/ega_stages.h"

namespace {

using namespace ega_test;

TEST(LumvaneEgaProgramTest, TheLandscapeAndTheBossStageInSixteenColours) {
  EgaRun run("lumvane.ega", game::STAGE_WORLD4);
  const testkit::RunResult r =
      run.run("3 snap land\n3.5 Alt+199\n8.5 snap boss\n9 Esc\n" + safety(60));
  EXPECT_EQ(r.exit_status, 0);
  const testkit::Image land = run.capture("land"), boss = run.capture("boss");
  EXPECT_LE(colour_count(land), 16u);
  EXPECT_GT(border_share(land, "w4-lscp1.gxl", "w4-bk1.pcx"), SAME);
  EXPECT_GE(window_colour_count(land), 5u);
  EXPECT_LE(colour_count(boss), 16u);
  EXPECT_GT(
      testkit::rows_matching(boss, testkit::render_picture("w4-boss1.gxl", "w4-bk1e.pcx"), 20, 33),
      SAME);
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_WORLD4);
  for (const char* snap : {"land", "boss"}) run.keep(snap);
}

}  // namespace
