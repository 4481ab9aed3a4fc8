// The game's real programs run as a chain by the launchers, headless in the virtual clock, each
// run in a scratch copy of the game directory, checked through the chain's list of programs
// (programs.txt), the progress file and the screen at the end:
// - a new game from the menu's F2: the intro, the hub's first flight through the hyperspace hole,
//   world 1 (the goal code and the ship computer's scene), world 2, and the hub's second stage,
//   where F10 ends the game and the menu comes back;
// - every stage code 1..18 in a save loaded with F3 at the menu: the program the chain names
//   starts with its arguments, a scripted play of it writes the next code (the next program
//   the launcher starts shows it), and the game end leads through the credits to the menu with
//   no progress file left;
// - one whole cycle of the demo launcher, then its intro again, and what a cycle costs.
// Key scripts are timed on the machine clock, which runs on across the programs of a chain: each
// play is written from its program's start, and the start is where the menu's load puts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/chain/chain_support.h"
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace {

using namespace chain_test;


const std::vector<StageCase>& stage_cases() {
  static const std::vector<StageCase> cases = {
      {1, "oru.ovl 0 0", HUB_STAGE_0, {"halvenor.ovl"}, 40},
      {2, "halvenor.ovl", HALVENOR, {"tobrik.ovl"}, 36},
      {3, "tobrik.ovl", TOBRIK, {"oru.ovl 1 0"}, 16},
      {4, "oru.ovl 1 0", HUB_STAGE_1, {"quesdale.ovl"}, 32},
      {5, "quesdale.ovl", QUESDALE, {"oru.ovl 2 1"}, 32},
      {6, "oru.ovl 2 1", HUB_STAGE_2, {"lumvane.ovl"}, 64},
      {7, "lumvane.ovl", LUMVANE, {"lumorra.ovl"}, 20},
      {8, "lumorra.ovl", LUMORRA, {"oru.ovl 3 1"}, 42},
      {9, "oru.ovl 3 1", HUB_STAGE_3, {"zendrel.ovl"}, 26},
      {10, "zendrel.ovl", ZENDREL, {"zenfin.ovl"}, 34},
      {11, "zenfin.ovl", ZENFIN, {"oru.ovl 4 1"}, 14},
      {12, "oru.ovl 4 1", HUB_STAGE_4, {"kethmor.ovl"}, 48},
      {13, "kethmor.ovl", kethmor_keys(), {"oru.ovl 5 1"}, 32},
      {14, "oru.ovl 5 1", HUB_STAGE_5, {"varnoks.ovl"}, 90},
      {15, "varnoks.ovl", VARNOKS, {"vantu.ovl"}, 8},
      // The robot's pod sends the hero back to part 1, whose door 2 leads on to part 3.
      {16, "vantu.ovl", VANTU, {"varnoks.ovl"}, 18},
      // The closing flight writes the game end; then the credits and the menu, where F4 quits.
      {17, "gorv.ovl", GORV + "117.5 F4\n", {"tarlux.ovl", "credits.ovl", "kx1.ovl"}, 125},
      {18, "tarlux.ovl", "86 F4\n", {"credits.ovl", "kx1.ovl"}, 95},
  };
  return cases;
}

class StageCode : public ::testing::TestWithParam<int> {};

TEST_P(StageCode, ASaveLoadedWithF3StartsItsProgramWhosePlayWritesTheNextCode) {
  const StageCase& c = stage_cases()[GetParam() - 1];
  ASSERT_EQ(c.code, GetParam());
  Chain chain;
  chain.write_save("save", record_for(c.code));
  const testkit::RunResult r =
      chain.run("launcher", {"k"}, LOAD_KEYS + shifted(c.play, LOADED_AT), LOADED_AT + c.limit);
  std::vector<std::string> expected = {"kx1.ovl 1", "kx1.ovl", c.program};
  expected.insert(expected.end(), c.then.begin(), c.then.end());
  EXPECT_EQ(chain.started(), expected) << r.output;
  EXPECT_EQ(chain.start_time(c.program), LOADED_AT) << "the program starts at the prompt's Enter";
  // The save itself is never written.
  EXPECT_EQ(chain.record_of("save").stage_code, c.code);
  if (c.then.back() == "kx1.ovl") {
    // Back at the menu after the game end: F4 ends the launcher in text mode, with no progress
    // file and no copy report left.
    EXPECT_EQ(r.exit_status, 0) << r.output;
    EXPECT_FALSE(chain.has("misc2.kvd"));
    EXPECT_FALSE(chain.has("misc3.kvd"));
    EXPECT_EQ(chain.final_screen().width, 640);
  } else {
    // Ended by the machine-time limit while the next program plays.
    EXPECT_EQ(r.exit_status, 124) << r.output;
  }
  if (c.code == game::STAGE_WORLD6) {
    // The end scene waits for its key with the progress file read, not deleted: world 6 wrote
    // code 11 with the screen clear and pod 11.
    ASSERT_TRUE(chain.has("misc2.kvd"));
    const ProgressRecord written = chain.record_of("misc2.kvd");
    EXPECT_EQ(written.stage_code, game::STAGE_WORLD6_END);
    EXPECT_EQ(written.has_screen_clear, 1);
    EXPECT_EQ(written.pod(11), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Chain, StageCode, ::testing::Range(1, 19),
                         [](const ::testing::TestParamInfo<int>& i) { return "Code" + std::to_string(i.param); });

// The stage cases' programs follow the launcher's table, and each next program is the one the
// next code names, so that the cases walk the whole table from the first hub to the game end.
TEST(StageCodeTable, TheCasesWalkTheChainTableInOrder) {
  const std::vector<StageCase>& cases = stage_cases();
  ASSERT_EQ(cases.size(), 18u);
  for (size_t i = 0; i + 1 < cases.size(); ++i) {
    if (cases[i].code == game::STAGE_WORLD7_PART2) continue;  // back to part 1 (checked above)
    EXPECT_EQ(cases[i].then.front(), cases[i + 1].program) << "code " << cases[i].code;
  }
  EXPECT_EQ(cases[15].then.front(), cases[14].program);
}

TEST(NewGame, F2PlaysTheFirstFlightWorlds1And2AndFliesTheHubsSecondStage) {
  Chain chain;
  // The first hub starts at the menu's F2; each later program where the one before ends.
  constexpr double HALVENOR_AT = NEW_GAME_AT + 34.05, TOBRIK_AT = HALVENOR_AT + 31.74, HUB_AT = TOBRIK_AT + 11.5;
  const std::string keys = NEW_GAME_KEYS + shifted(HUB_STAGE_0, NEW_GAME_AT) + shifted(HALVENOR, HALVENOR_AT) +
                           shifted(TOBRIK, TOBRIK_AT) + shifted("3 F10\n8 F4\n", HUB_AT);
  const testkit::RunResult r = chain.run("launcher", {"k"}, keys, HUB_AT + 60);
  EXPECT_EQ(r.exit_status, 0) << r.output;
  const std::vector<std::string> expected = {
      "kx1.ovl 1",       "vosp.ovl sf11",     "kx1.ovl",           "oru.ovl 0 0", "halvenor.ovl",
      "vosp.ovl computer", "vosp.ovl computer", "vosp.ovl computer", "tobrik.ovl",  "vosp.ovl computer",
      "oru.ovl 1 0",     "kx1.ovl"};
  EXPECT_EQ(chain.started(true), expected);
  // Each program of the game began where the one before ended.
  EXPECT_NEAR(chain.start_time("oru.ovl 0 0"), NEW_GAME_AT, 0.01);
  EXPECT_NEAR(chain.start_time("halvenor.ovl"), HALVENOR_AT, 0.5);
  EXPECT_NEAR(chain.start_time("tobrik.ovl"), TOBRIK_AT, 0.5);
  EXPECT_NEAR(chain.start_time("oru.ovl 1 0"), HUB_AT, 0.5);
  // F10 in the hub ended the game: no progress file, the menu, F4, the text screen.
  EXPECT_FALSE(chain.has("misc2.kvd"));
  EXPECT_FALSE(chain.has("misc3.kvd"));
  EXPECT_EQ(chain.final_screen().width, 640);
}

// The demo launcher's cycle with the real program files (no stand-ins): 25 starts, the intro
// before each hub flight, then the intro again.
TEST(DemoCycle, TheRealProgramsInTheirOrderThenTheIntroAgain) {
  Chain chain;
  const testkit::RunResult r = chain.run("demoloop", {}, "", 678);
  EXPECT_EQ(r.exit_status, 124) << r.output;  // the show has no end of its own
  std::vector<std::string> expected = {"kx1.ovl 1", "title.ovl", "spins.ovl"};
  const std::vector<std::vector<std::string>> flights = {
      {"oru.ovl 0 0 d", "halvenor.ovl d"},
      {"oru.ovl 1 0 d", "quesdale.ovl d"},
      {"oru.ovl 2 1 d", "lumvane.ovl d", "lumorra.ovl d"},
      {"oru.ovl 3 1 d", "zendrel.ovl d"},
      {"oru.ovl 4 1 d", "kethmor.ovl d"},
      {"oru.ovl 5 1 d", "varnoks.ovl d", "vantu.ovl d"}};
  for (const auto& flight : flights) {
    expected.push_back("kx1.ovl 1");
    expected.insert(expected.end(), flight.begin(), flight.end());
  }
  expected.push_back("gorv.ovl d");
  expected.push_back("credits.ovl");
  expected.push_back("kx1.ovl 1");
  EXPECT_EQ(chain.started(), expected);
  const double cycle = chain.start_time("kx1.ovl 1", 7);
  std::printf("demo cycle: %.1f s of machine time\n", cycle);
  EXPECT_GT(cycle, 300);
  EXPECT_FALSE(chain.has("misc2.kvd"));  // the demo writes no progress file
}

// A whole cycle's cost: well under a hundredth of its machine time on the host's processor
// (measured without captures, which write the speaker's whole stream; wall time is reported
// and held to a looser bound, as other tests share the processor).
TEST(DemoCycle, ACycleCostsUnderOnePercentOfItsMachineTime) {
  Chain chain;
  constexpr double CYCLE = 674;  // seconds of machine time, from the test above
  const testkit::RunResult r = chain.run("demoloop", {}, "", CYCLE, false);
  EXPECT_EQ(r.exit_status, 124) << r.output;
  std::printf("demo cycle: %.0f s of machine time in %.2f s of wall time (%.2f%%), %.2f s of processor time (%.2f%%)\n",
              CYCLE, r.wall_seconds, 100 * r.wall_seconds / CYCLE, r.cpu_seconds, 100 * r.cpu_seconds / CYCLE);
  EXPECT_LT(r.cpu_seconds, 0.01 * CYCLE);
  EXPECT_LT(r.wall_seconds, 0.03 * CYCLE);
}

// A program that ends without leaving a record is not started again and again: with one of the
// hub's samples missing, the hub reads (and deletes) the progress file and ends with the file
// error; the restart record would start the hub again at once, so the game ends there and the
// menu comes back, where F4 is read.
TEST(BrokenGame, AHubThatEndsWithoutARecordIsNotRestartedForEver) {
  Chain chain;
  chain.remove("sf34");
  const testkit::RunResult r = chain.run("launcher", {"k"}, NEW_GAME_KEYS + "20 F4\n25 F4\n", 40);
  EXPECT_EQ(r.exit_status, 0) << r.output;
  const std::vector<std::string> started = chain.started();
  EXPECT_LE(std::count(started.begin(), started.end(), "oru.ovl 0 0"), 2) << r.output;
  EXPECT_EQ(started.back(), "kx1.ovl") << "the menu comes back";
  EXPECT_FALSE(chain.has("misc2.kvd"));
}

// The processes whose current directory is `dir`: the programs of a chain started there.
std::vector<pid_t> processes_in(const std::string& dir) {
  std::vector<pid_t> found;
  std::error_code ec;
  const std::filesystem::path wanted = std::filesystem::canonical(dir, ec);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::filesystem::path cwd = std::filesystem::read_symlink(entry.path() / "cwd", ec);
    if (!ec && cwd == wanted) found.push_back(std::stoi(name));
  }
  return found;
}

// The launcher killed outright (SIGKILL) while a level runs: no program of the chain is left a
// second later.
TEST(BrokenGame, TheChainEndsWithTheLauncherKilledWhileALevelRuns) {
  Chain chain;
  ProgressRecord save{};
  save.energy = save.energy_max = 100;
  save.stage_code = game::STAGE_WORLD3;
  save.difficulty = 1;
  chain.write_save("save", save);
  const std::string programs = chain.capture_directory() + "/programs.txt";
  bool killed = false;
  chain.run("launcher", {"k"}, LOAD_KEYS, 100000, true, [&](pid_t launcher) {
    const std::vector<std::string> lines = testkit::lines_of(programs);
    for (const std::string& line : lines) {
      if (line.find(" start quesdale.ovl") == std::string::npos) continue;
      killed = kill(launcher, SIGKILL) == 0;
      return true;
    }
    return false;
  });
  ASSERT_TRUE(killed) << "the level never started";
  usleep(1000000);
  EXPECT_TRUE(processes_in(chain.directory()).empty()) << "a program of the chain plays on";
}

}  // namespace
