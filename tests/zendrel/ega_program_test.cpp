// zendrel.ega, world 6 of the 16-colour edition, run headless in the virtual clock from a record
// at its code: the swamp in 16 colours inside the border under its palette; code 199 there
// leads straight to the witch's room (the edition has no parallax stage between), whose floor
// does not drain the hero as the swamp's does.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ega_stages.h"

namespace {

using namespace ega_test;

constexpr int ENERGY_BAR_ROW = 5;  // the energy bar's row: one pixel a unit

int energy_bar(const testkit::Image& screen) {
  static const uint32_t energy = testkit::palette_rgb("w6-boss1.gxl", "w6-bk3.pcx", 4);
  int lit = 0;
  for (int x = 0; x < 320; ++x) lit += screen.at(x, ENERGY_BAR_ROW) == energy;
  return lit;
}

TEST(ZendrelEgaProgramTest, TheSwampLeadsStraightToTheWitchsRoomWhoseFloorDoesNotDrain) {
  EgaRun run("zendrel.ega", game::STAGE_WORLD6);
  std::string keys = "2.8 snap swamp\n3 Alt+199\n";
  for (int i = 0; i < 10; ++i)
    keys += std::to_string(3.5 + 0.5 * i) + " snap s" + std::to_string(i) + "\n";
  const testkit::RunResult r = run.run(keys + "14 snap stood\n14.5 Esc\n" + safety(60));
  EXPECT_EQ(r.exit_status, 0);

  const testkit::Image swamp = run.capture("swamp");
  EXPECT_LE(colour_count(swamp), 16u);
  EXPECT_GT(border_share(swamp, "w6-lscp1.gxl", "w6-bk1.pcx"), SAME);
  EXPECT_GE(window_colour_count(swamp), 5u);

  // Every snap after the code is the swamp beaming him out or the witch's room: nothing between.
  const testkit::Image room = testkit::render_picture("w6-boss1.gxl", "w6-bk3.pcx");
  bool in_room = false;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const testkit::Image s = run.capture("s" + std::to_string(i));
    EXPECT_LE(colour_count(s), 16u);
    const bool witch = testkit::rows_matching(s, room, 20, 33) > SAME;
    EXPECT_TRUE(witch || (!in_room && border_share(s, "w6-lscp1.gxl", "w6-bk1.pcx") > SAME));
    in_room = in_room || witch;
  }
  EXPECT_TRUE(in_room) << "the witch's room never came";
  std::string programs;
  for (uint8_t b : testkit::read_file(run.capture_file("programs.txt")))
    programs += static_cast<char>(b);
  EXPECT_EQ(programs.find("start", programs.find("start zendrel.ega") + 1), std::string::npos)
      << programs;  // one program, the level's own

  // Standing on the witch's floor the energy stays: the bar at the room's first snap, after a
  // few seconds more, and the record written by Esc agree.
  const int arrived = energy_bar(run.capture("s9")), stood = energy_bar(run.capture("stood"));
  EXPECT_GT(arrived, 0);
  EXPECT_EQ(stood, arrived);
  EXPECT_EQ(run.record_of().energy, arrived);
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_WORLD6);
  for (const char* snap : {"swamp", "s9", "stood"}) run.keep(snap);
}

}  // namespace
