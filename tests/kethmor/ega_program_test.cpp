// kethmor.ega, world 8 of the 16-colour edition, run headless in the virtual clock from a record
// at its code: the landscape in 16 colours inside the border under the landscape's palette, also
// after a walk to the right (its strips drawn through their masks; that no strip jumps is tested
// in this process, tests/kethmor/objects_test.cpp), and code 199 to the snake's stage (he drops
// off its ledge there, which ends the run keeping the code).
#include <gtest/gtest.h>

#include "tests/support/ega_stages.h"

namespace {

using namespace ega_test;

TEST(KethmorEgaProgramTest, TheLandscapeAndTheSnakesStageInSixteenColours) {
  EgaRun run("kethmor.ega", game::STAGE_WORLD8);
  const testkit::RunResult r = run.run(
      "2.6 snap land\n3 Right*40\n6.5 snap walked\n9 Alt+199\n11.5 snap boss\n" + safety(60));
  EXPECT_EQ(r.exit_status, 0);
  for (const char* snap : {"land", "walked"}) {
    SCOPED_TRACE(snap);
    const testkit::Image land = run.capture(snap);
    EXPECT_LE(colour_count(land), 16u);
    EXPECT_GT(border_share(land, "w8-lscp1.gxl", "w8-bk1.pcx"), SAME);
    EXPECT_GE(window_colour_count(land), 5u);
  }
  const testkit::Image boss = run.capture("boss");
  EXPECT_LE(colour_count(boss), 16u);
  EXPECT_GT(
      testkit::rows_matching(boss, testkit::render_picture("w8-boss1.gxl", "w8-bk3.pcx"), 20, 33),
      SAME);
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_WORLD8);
  for (const char* snap : {"land", "walked", "boss"}) run.keep(snap);
}

}  // namespace
