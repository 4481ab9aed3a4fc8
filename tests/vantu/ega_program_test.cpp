// vantu.ega, world 7's second part in the 16-colour edition, run headless in the virtual clock
// from a record at its code: the landscape in 16 colours inside the border under the
// landscape's palette, with no background pieces passing (the edition has none there), and
// code 199 to the robot's hall in 16 colours.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ega_stages.h"

namespace {

using namespace ega_test;

// The best share of a background piece of the landscape library seen whole in the window.
double background_piece_seen(const testkit::Image& screen, const std::string& library, int pieces) {
  double best = 0;
  for (int k = 1; k <= pieces; ++k) {
    const std::string name = "blscp" + std::to_string(k);
    const testkit::Image piece =
        testkit::render_picture(library, name + ".pcx", library, "w7-bk2.pcx");
    const testkit::Image mask = testkit::render_picture(library, name + ".msk");
    const testkit::Rect corners = {30, 30, 289 - piece.width, 170 - piece.height};
    best = std::max(best, testkit::best_masked_place(screen, piece, mask, corners).share);
  }
  return best;
}

TEST(VantuEgaProgramTest, TheLandscapeWithoutBackgroundPiecesAndTheHallInSixteenColours) {
  EgaRun run("vantu.ega", game::STAGE_WORLD7_PART2);
  std::string keys;
  for (int i = 0; i < 6; ++i)
    keys += std::to_string(2.5 + 0.5 * i) + " snap land" + std::to_string(i) + "\n";
  const testkit::RunResult r =
      run.run(keys + "5.2 Alt+199\n10 snap hall\n10.5 Esc\n" + safety(150));
  EXPECT_EQ(r.exit_status, 0);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const testkit::Image land = run.capture("land" + std::to_string(i));
    EXPECT_LE(colour_count(land), 16u);
    EXPECT_GT(border_share(land, "w7-lscp2.gxl", "w7-bk2.pcx"), SAME);
    EXPECT_GE(window_colour_count(land), 5u);
    EXPECT_LT(background_piece_seen(land, "w7-lscp2.gxl", 2), 0.9);
  }
  const testkit::Image hall = run.capture("hall");
  EXPECT_LE(colour_count(hall), 16u);
  EXPECT_GT(
      testkit::rows_matching(hall, testkit::render_picture("w7-boss2.gxl", "w7-bk2e.pcx"), 20, 33),
      SAME);
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_WORLD7_PART2);
  for (const char* snap : {"land0", "hall"}) run.keep(snap);
}

}  // namespace
