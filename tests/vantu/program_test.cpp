// vantu.ovl run headless from a record arriving at vantu: Esc keeps the code, the goal code
// leads to the robot's hall, the robot killed gives energy 250 and varnoks' code and its pod
// ends the program, the door's room by difficulty on the room map.
#include <gtest/gtest.h>

#include "tests/varnoks/world7_runs.h"

namespace {

using namespace world7_test;

class VantuRun : public ::testing::Test {
 protected:
  testkit::ProgramRun run_{"vantu.ovl"};
};

// The hall is rendered on the first call and kept for the later ones. The arguments first and last
// are screen rows, so a caller can compare a strip or, with 0 and 199, the whole height.
double hall_share(const testkit::Image& screen, int first, int last) {
  static const testkit::Image hall = testkit::render_picture("w7-boss2.kvd", "w7-bk2e.pcx");
  return testkit::rows_matching(screen, hall, first, last);
}

TEST_F(VantuRun, EscOnTheLandscapeKeepsTheRecordAsItWas) {
  const game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART2, 1);
  run_.write_record(r);
  EXPECT_EQ(run_.run("3 Esc\n" + SAFETY).exit_status, 0);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
}

TEST_F(VantuRun, TheGoalCodeLeadsToTheHallAndEscThereKeepsTheCode) {
  run_.write_record(arriving_record(game::STAGE_WORLD7_PART2, 1));
  EXPECT_EQ(run_.run("3 Alt+199\n8 snap boss\n8.5 Esc\n" + SAFETY).exit_status, 0);
  EXPECT_GT(hall_share(run_.capture("boss"), 20, 33), 0.98);
  EXPECT_EQ(run_.record_of().stage_code, game::STAGE_WORLD7_PART2);
}

TEST_F(VantuRun, TheRobotKilledGivesItsRewardsAndItsPodEndsTheProgram) {
  game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART2, 1, true);
  r.energy = 120;
  r.energy_max = 250;
  run_.write_record(r);
  const testkit::RunResult result =
      run_.run("3 Alt+199\n4.5 Left*20\n7.5 `\n10 Right*30\n40 snap alive\n" + SAFETY);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_FALSE(testkit::exists(run_.capture_path("alive")));  // over before 40 s
  // From here r is the expected record: energy at its maximum of 250, the code of varnoks and the
  // charge spent. The comparison is by bytes, so every other field, has_screen_clear among them,
  // must come through unchanged.
  r.energy = 250;
  r.stage_code = game::STAGE_WORLD7_PART1;
  r.screen_clear_charge = 0;
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
}

TEST_F(VantuRun, EscAfterTheRobotsDeathWritesItsRewardsAndTheWholeHallShows) {
  run_.write_record(arriving_record(game::STAGE_WORLD7_PART2, 1, true));
  EXPECT_EQ(run_.run("3 Alt+199\n4.5 Left*20\n7.5 `\n10 Esc\n" + SAFETY).exit_status, 0);
  const game::ProgressRecord after = run_.record_of();
  EXPECT_EQ(after.stage_code, game::STAGE_WORLD7_PART1);
  // The record arrived with a maximum of 100, so 250 is the reward itself and not a refill up to
  // the old maximum.
  EXPECT_EQ(after.energy, 250);
  EXPECT_GT(hall_share(run_.capture("final"), 0, 199), 0.99);
}

TEST_F(VantuRun, TheDoorsRoomByDifficultyShowsOnTheRoomMap) {
  for (int16_t d : {1, 3, 5}) {
    SCOPED_TRACE(d);
    run_.write_record(arriving_record(game::STAGE_WORLD7_PART2, d));
    ASSERT_EQ(run_.run("3 snap map\n3.5 Esc\n" + SAFETY).exit_status, 0);
    const auto dots = pixels_of(run_.capture("map"), door_dot(), 42, 176, 82, 196);
    // A room is one pixel on the map, column 0 at x = 42 and row 0 at y = 176. The door stands in
    // row 10, column 30 - 6d: 24, 12 and 0 for difficulties 1, 3 and 5, which puts the dot at x =
    // 66, 54 and 42.
    const std::vector<std::pair<int, int>> expected = {{42 + 30 - 6 * d, 186}};
    EXPECT_EQ(dots, expected);
    EXPECT_EQ(pixel(run_.capture("map"), 42 + 37, 186), player_dot());
  }
}

}  // namespace
