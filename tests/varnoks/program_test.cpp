// varnoks.ovl run headless from a record arriving at world 7 part 1: Esc keeps the code, the
// goal code takes door 1 to part 2 without a beam-out, the door rooms by difficulty on the room
// map, the demo that ends by itself; the stage's tables for the doors' codes.
#include <gtest/gtest.h>

#include "tests/varnoks/world7_runs.h"
#include "worlds/varnoks/stages.h"

namespace {

using namespace world7_test;

class VarnoksRun : public ::testing::Test {
 protected:
  testkit::ProgramRun run_{"varnoks.ovl"};
};

TEST_F(VarnoksRun, EscBeamsOutAndKeepsTheRecordAsItWas) {
  const game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART1, 1);
  run_.write_record(r);
  EXPECT_EQ(run_.run("3 Esc\n" + SAFETY).exit_status, 0);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
  // The bare landscape in the window after the beam-out.
  const testkit::Image bare = testkit::render_picture("w7-lscp1.kvd", "w7-bk1.pcx", "misc.kvd",
                                                      "brdr1.pcx");
  const testkit::Image final_screen = run_.capture("final");
  int same = 0;
  for (int y = 30; y <= 169; ++y)
    for (int x = 30; x <= 289; ++x) same += pixel(final_screen, x, y) == pixel(bare, x, y);
  EXPECT_GT(same, 0.99 * 260 * 140);
}

TEST_F(VarnoksRun, TheGoalCodeTakesDoorOneToPartTwo) {
  game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART1, 1);
  run_.write_record(r);
  EXPECT_EQ(run_.run("3 Alt+199\n" + SAFETY).exit_status, 0);
  const game::ProgressRecord after = run_.record_of();
  EXPECT_EQ(after.stage_code, game::STAGE_WORLD7_PART2);
  EXPECT_LE(after.energy, r.energy);
  r.stage_code = game::STAGE_WORLD7_PART2;
  r.energy = after.energy;
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
}

TEST_F(VarnoksRun, TheDoorRoomsByDifficultyShowOnTheRoomMap) {
  for (int16_t d : {1, 3, 5}) {
    SCOPED_TRACE(d);
    run_.write_record(arriving_record(game::STAGE_WORLD7_PART1, d));
    ASSERT_EQ(run_.run("3 snap map\n3.5 Esc\n" + SAFETY).exit_status, 0);
    const auto dots = pixels_of(run_.capture("map"), door_dot(), 42, 176, 82, 196);
    // Door 1 in room (39, 20), door 2 in room (1, 11 - 2d).
    const std::vector<std::pair<int, int>> expected = {{43, 176 + 11 - 2 * d}, {81, 196}};
    EXPECT_EQ(dots, expected);
    // The hero has dropped from room (20, 10) by then: one dot in column 20.
    const auto hero = pixels_of(run_.capture("map"), player_dot(), 42, 176, 82, 196);
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero[0].first, 42 + 20);
  }
}

TEST_F(VarnoksRun, TheDemoEndsByItselfAndWritesNothing) {
  const testkit::RunResult r = run_.run("", {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(run_.has_file("misc2.kvd"));
}

TEST(VarnoksStage, EachEndOfTheStageLeadsToItsProgram) {
  EXPECT_EQ(engine::varnoks_code_after(0, game::STAGE_WORLD7_PART1), game::STAGE_WORLD7_PART1);
  EXPECT_EQ(engine::varnoks_code_after(1, game::STAGE_WORLD7_PART1), game::STAGE_WORLD7_PART2);
  EXPECT_EQ(engine::varnoks_code_after(2, game::STAGE_WORLD7_PART1), game::STAGE_WORLD7_PART3);
  const int16_t rows[] = {9, 7, 5, 3, 1};
  for (int16_t d = 1; d <= 5; ++d) EXPECT_EQ(engine::varnoks_door2_row(d), rows[d - 1]);
}

}  // namespace
