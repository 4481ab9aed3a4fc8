// halvenor.ovl run headless in the virtual clock from prepared records: Esc keeps stage code 2
// and plays no scene; door 1 reached on foot, the goal code and the demo's time-out all lead to
// the ship-computer scene (three pages of the ship's log, each read out by the ship computer)
// and stage code 3; the demo writes no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/progress_record.h"
#include "tests/halvenor/world_run.h"

namespace {

using worlds_test::WorldRun;

const std::vector<std::string> THREE_VOICES = {"computer", "computer", "computer"};

double computer_room_share(const testkit::Image& screen) {
  static const testkit::Image room = testkit::render_picture("w1-lscp.kvd", "stcomp.pcx");
  return testkit::rows_matching(screen, room, 0, 199);
}

// Walks from column 20 to the dead end at 40 (a "Right" every 0.035 s for 40 s), back into
// door 1's column, then Up in front of its door (a passing creature blocks an Up while it
// touches him, so four of them).
std::string walk_to_door_1() {
  std::string keys;
  char line[64];
  for (double t = 3.0; t < 43; t += 0.035) std::snprintf(line, sizeof line, "%.3f Right\n", t), keys += line;
  for (int i = 0; i < 12; ++i) std::snprintf(line, sizeof line, "%.2f Left\n", 43.5 + 0.1 * i), keys += line;
  keys += "44.8 snap before\n";
  for (int i = 0; i < 4; ++i) std::snprintf(line, sizeof line, "%.2f Up\n", 45 + 0.4 * i), keys += line;
  keys += "45.3 snap opening\n46.0 snap closed\n50 snap scene\n";
  return keys + "51 Space*400\n" + worlds_test::safety(120);
}

class HalvenorProgramTest : public ::testing::Test {
 protected:
  WorldRun w_{"halvenor.ovl"};
};

TEST_F(HalvenorProgramTest, EscKeepsStageCode2AndShowsNoScene) {
  const game::ProgressRecord in = worlds_test::prepared_record(game::STAGE_WORLD1);
  w_.write_record(in);
  const testkit::RunResult r = w_.run_fresh("2.5 snap start\n2.6 Esc\n" + worlds_test::safety(30));
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(w_.bytes_of("misc2.kvd"), worlds_test::bytes_of_record(in));
  EXPECT_TRUE(w_.voices().empty());
  EXPECT_LT(computer_room_share(w_.capture("final")), 0.5);
  // The room map: both doors' dots, the player's in column 20, no goal.
  const testkit::Image start = w_.capture("start");
  const uint32_t door = testkit::palette_rgb("w1-lscp.kvd", "w1-bk1.pcx", 97);
  const uint32_t player = testkit::palette_rgb("w1-lscp.kvd", "w1-bk1.pcx", 155);
  const uint32_t goal = testkit::palette_rgb("w1-lscp.kvd", "w1-bk1.pcx", 151);
  EXPECT_EQ(start.at(42 + 1, 186), door);
  EXPECT_EQ(start.at(42 + 39, 186), door);
  EXPECT_EQ(start.at(42 + 20, 186), player);
  for (int x = 42; x <= 82; ++x) EXPECT_NE(start.at(x, 186), goal) << x;
}

TEST_F(HalvenorProgramTest, EveryOtherWayOutPlaysTheShipComputerSceneAndWritesCode3) {
  struct Case {
    const char* name;
    int16_t energy;
    std::string keys;
  };
  const Case cases[] = {
      {"typed code 199", 100, "3 Alt+199\n4 Space*400\n" + worlds_test::safety(80)},
      {"door 1 on foot", 250, walk_to_door_1()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::ProgressRecord in = worlds_test::prepared_record(game::STAGE_WORLD1);
    in.energy = in.energy_max = c.energy;
    w_.write_record(in);
    const testkit::RunResult r = w_.run_fresh(c.keys);
    EXPECT_EQ(r.exit_status, 0);
    game::ProgressRecord out = w_.record_of();
    EXPECT_EQ(out.stage_code, game::STAGE_WORLD2);
    EXPECT_LE(out.energy, c.energy);
    out.energy = in.energy;  // a flier may have touched him on the way
    game::ProgressRecord expected = in;
    expected.stage_code = game::STAGE_WORLD2;
    EXPECT_EQ(worlds_test::bytes_of_record(out), worlds_test::bytes_of_record(expected));
    EXPECT_EQ(w_.voices(), THREE_VOICES);
    // The beam-out leaves the bare computer room.
    EXPECT_GT(computer_room_share(w_.capture("final")), worlds_test::SAME);
  }
  for (const char* snap : {"before", "opening", "closed", "scene"}) w_.keep_capture(snap);
}

TEST_F(HalvenorProgramTest, TheDemoEndsByItselfThroughTheSceneWritingNoFile) {
  const testkit::RunResult r = w_.run_fresh("", {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(w_.has_file("misc2.kvd"));
  EXPECT_EQ(w_.voices(), THREE_VOICES);
  EXPECT_GT(computer_room_share(w_.capture("final")), worlds_test::SAME);
}

}  // namespace
