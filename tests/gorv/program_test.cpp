// gorv.ovl run headless from a record arriving at gorv: Esc keeps the code, the robot killed
// brings the craft and the closing, which writes the game-end code and leaves the screen in text
// mode; Esc while the craft drives keeps the code; the door's room by difficulty on the room
// map.
#include <gtest/gtest.h>

#include "tests/varnoks/world7_runs.h"

namespace {

using namespace world7_test;

class GorvRun : public ::testing::Test {
 protected:
  testkit::ProgramRun run_{"gorv.ovl"};
};

const std::string KILL_THE_ROBOT = "3 Alt+199\n4.5 Left*20\n7.5 `\n";

TEST_F(GorvRun, EscOnTheLandscapeKeepsTheRecordAsItWas) {
  const game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART3, 1);
  run_.write_record(r);
  EXPECT_EQ(run_.run("3 Esc\n" + SAFETY).exit_status, 0);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
}

TEST_F(GorvRun, TheRobotKilledLeadsToTheGamesEndInTextMode) {
  game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART3, 1, true);
  run_.write_record(r);
  const testkit::RunResult result = run_.run(KILL_THE_ROBOT + "100 snap alive\n" + SAFETY);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_FALSE(testkit::exists(run_.capture_path("alive")));
  const testkit::Image final_screen = run_.capture("final");
  EXPECT_EQ(final_screen.width, 640);  // text mode
  EXPECT_EQ(final_screen.height, 400);
  r.stage_code = game::STAGE_GAME_END;
  r.screen_clear_charge = 0;
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
}

TEST_F(GorvRun, EscWhileTheCraftComesKeepsTheCode) {
  run_.write_record(arriving_record(game::STAGE_WORLD7_PART3, 1, true));
  // The robot is gone by 10 s; the craft reaches the window's edge a few seconds later.
  EXPECT_EQ(run_.run(KILL_THE_ROBOT + "10.5 Esc\n" + SAFETY).exit_status, 0);
  EXPECT_EQ(run_.record_of().stage_code, game::STAGE_WORLD7_PART3);
  EXPECT_EQ(run_.capture("final").width, 320);
}

TEST_F(GorvRun, TheDoorsRoomByDifficultyShowsOnTheRoomMap) {
  for (int16_t d : {1, 3, 5}) {
    SCOPED_TRACE(d);
    run_.write_record(arriving_record(game::STAGE_WORLD7_PART3, d));
    ASSERT_EQ(run_.run("3 snap map\n3.5 Esc\n" + SAFETY).exit_status, 0);
    const auto dots = pixels_of(run_.capture("map"), door_dot(), 42, 176, 82, 196);
    const std::vector<std::pair<int, int>> expected = {{42 + 5 * d, 186}};
    EXPECT_EQ(dots, expected);
    EXPECT_EQ(pixel(run_.capture("map"), 42 + 2, 186), player_dot());
  }
}

}  // namespace
