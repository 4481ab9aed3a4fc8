// gorv.ega, world 7's third part in the 16-colour edition, run headless in the virtual clock
// from a record at its code: the landscape in 16 colours inside the border under the
// landscape's palette with no background pieces passing, and in the robot's hall the room
// picture replaced by "clnbkg1.pcx" once the robot has died and by "clnbkg2.pcx" for the
// closing, which writes the game-end code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/ega_stages.h"

namespace {

using namespace ega_test;

const std::string KILL_THE_ROBOT = "3 Alt+199\n4.5 Left*20\n7.5 `\n";

double background_piece_seen(const testkit::Image& screen) {
  const testkit::Image piece =
      testkit::render_picture("w7-lscp3.gxl", "blscp1.pcx", "w7-lscp3.gxl", "w7-bk3.pcx");
  const testkit::Image mask = testkit::render_picture("w7-lscp3.gxl", "blscp1.msk");
  return testkit::best_masked_place(screen, piece, mask,
                                    {30, 30, 289 - piece.width, 170 - piece.height})
      .share;
}

TEST(GorvEgaProgramTest, TheLandscapeInSixteenColoursWithoutBackgroundPieces) {
  EgaRun run("gorv.ega", game::STAGE_WORLD7_PART3);
  std::string keys;
  for (int i = 0; i < 6; ++i)
    keys += std::to_string(2.5 + 0.5 * i) + " snap land" + std::to_string(i) + "\n";
  EXPECT_EQ(run.run(keys + "5.5 Esc\n" + safety(150)).exit_status, 0);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const testkit::Image land = run.capture("land" + std::to_string(i));
    EXPECT_LE(colour_count(land), 16u);
    EXPECT_GT(border_share(land, "w7-lscp3.gxl", "w7-bk3.pcx"), SAME);
    EXPECT_GE(window_colour_count(land), 5u);
    EXPECT_LT(background_piece_seen(land), 0.9);
  }
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_WORLD7_PART3);
  run.keep("land0");
}

TEST(GorvEgaProgramTest, TheHallsPictureGivesWayToTheCleanOnesAfterTheRobotAndInTheClosing) {
  EgaRun run("gorv.ega", game::STAGE_WORLD7_PART3);
  game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART3);
  r.has_screen_clear = r.screen_clear_charge = 1;
  run.write_record(r);
  std::string keys = KILL_THE_ROBOT + "6 snap hall\n";
  for (int i = 0; i < 24; ++i)
    keys += std::to_string(8 + 0.5 * i) + " snap s" + std::to_string(i) + "\n";
  EXPECT_EQ(run.run(keys + safety(150)).exit_status, 0);
  const testkit::Image hall = testkit::render_picture("w7-boss3.gxl", "w7-bk3e.pcx");
  const testkit::Image clean1 = testkit::render_picture("w7-boss3.gxl", "clnbkg1.pcx");
  const testkit::Image clean2 = testkit::render_picture("w7-boss3.gxl", "clnbkg2.pcx");
  EXPECT_GT(testkit::rows_matching(run.capture("hall"), hall, 20, 33), SAME);
  // Each snap shows, below the bars, the one of the three pictures it is nearest to (the robot,
  // the craft and the hero cover some of it): the hall, then the first clean picture from the
  // robot's death, then the second from the closing, never back.
  const testkit::Image* pictures[] = {&hall, &clean1, &clean2};
  int shown = 0, snaps = 0;
  bool seen[3] = {};
  for (int i = 0; i < 24; ++i) {
    const std::string name = "s" + std::to_string(i);
    if (!testkit::exists(run.capture_path(name))) break;  // the closing ended the run
    SCOPED_TRACE(name);
    ++snaps;
    const testkit::Image s = run.capture(name);
    double share[3];
    for (int k = 0; k < 3; ++k) share[k] = testkit::rows_matching(s, *pictures[k], 20, 199);
    const int nearest = static_cast<int>(std::max_element(share, share + 3) - share);
    EXPECT_GT(share[nearest], 0.9);
    EXPECT_GE(nearest, shown) << "the picture went back";
    shown = std::max(shown, nearest);
    if (!seen[nearest]) run.keep(name);  // the first snap of each picture
    seen[nearest] = true;
  }
  EXPECT_GE(snaps, 6);
  EXPECT_TRUE(seen[1]) << "no clnbkg1.pcx after the robot's death";
  EXPECT_TRUE(seen[2]) << "no clnbkg2.pcx in the closing";
  EXPECT_EQ(run.capture("final").width, 640);  // the closing leaves the screen in text mode
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_GAME_END);
  run.keep("hall");
}

}  // namespace
