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
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace {

using game::ProgressRecord;

// A chain run: a scratch game directory, the launcher's run in it, its programs.txt.
class Chain {
 public:
  Chain() { testkit::copy_game(dir_.path()); }

  void write_save(const std::string& name, const ProgressRecord& r) {
    testkit::write_file(dir_.file(name), testkit::record_bytes(r));
  }

  void remove(const std::string& name) { std::remove(dir_.file(name).c_str()); }
  const std::string& directory() const { return dir_.path(); }
  const std::string& capture_directory() const { return capture_.path(); }

  // `limit`: the machine time at which a run still going is ended (status 124); `watch`, if
  // given, is called with the creator's process id while it runs (RunOptions::watch).
  testkit::RunResult run(const std::string& program, const std::vector<std::string>& args,
                         const std::string& keys, double limit, bool capture = true,
                         std::function<bool(pid_t)> watch = {}) {
    testkit::RunOptions o;
    o.watch = std::move(watch);
    o.directory = dir_.path();
    o.args = args;
    o.keys = keys;
    if (capture) o.capture_dir = capture_.path();
    o.env = {{"KVD_TIME_LIMIT", std::to_string(static_cast<int>(limit + 1))}};
    o.timeout_seconds = 120;  // wall time; the machine-time limit comes long before
    return testkit::run_program(program, o);
  }

  // The programs the chain started, in order, as "<file> <arguments>": the sound-file player's
  // starts left out unless asked for, the creator's own line always.
  std::vector<std::string> started(bool with_player = false) const {
    std::vector<std::string> out;
    for (const std::string& what : testkit::programs_started(capture_.path())) {
      if (!with_player && what.rfind("vosp.ovl", 0) == 0) continue;
      if (what.rfind("launcher", 0) == 0 || what.rfind("demoloop", 0) == 0) continue;
      out.push_back(what);
    }
    return out;
  }
  // The machine time of the n-th (from 0) start line of `what`; -1 when there is none.
  double start_time(const std::string& what, int n = 0) const {
    for (const testkit::ProgramEvent& e : testkit::program_log(capture_.path()))
      if (e.event == "start " + what && n-- == 0) return e.seconds;
    return -1;
  }

  bool has(const std::string& name) const { return testkit::exists(dir_.file(name)); }
  ProgressRecord record_of(const std::string& name) const {
    const std::vector<uint8_t> b = testkit::read_file(dir_.file(name));
    ProgressRecord r;
    game::record_from_bytes(r, b.data(), b.size());
    return r;
  }
  testkit::Image final_screen() const {
    testkit::Image i;
    EXPECT_TRUE(testkit::read_png(capture_.file("final.png"), i));
    return i;
  }
  std::string final_text() const { return text_of(capture_.file("final.txt")); }

 private:
  static std::string text_of(const std::string& path) {
    const std::vector<uint8_t> b = testkit::read_file(path);
    return std::string(b.begin(), b.end());
  }
  testkit::ScratchDir dir_;
  testkit::ScratchDir capture_;
};

// A key script written from 0 s, moved to begin at `from` seconds of machine time.
std::string shifted(const std::string& keys, double from) {
  std::istringstream in(keys);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    double at = 0;
    fields >> at;
    std::string rest;
    std::getline(fields, rest);
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", at + from);
    out << time << rest << "\n";
  }
  return out.str();
}

// The launcher's menu comes after the intro (13.2 s); a key waits there until the end of the
// menu's first sample (15.6 s). F3's prompt then takes the name "save"; its program starts at
// the Enter.
const std::string LOAD_KEYS = "14 F3\n16 s\n16.1 a\n16.2 v\n16.3 e\n16.5 Enter\n";
constexpr double LOADED_AT = 16.5;
// F2 at the menu starts the first hub at the end of the menu's first sample.
const std::string NEW_GAME_KEYS = "14 F2\n";
constexpr double NEW_GAME_AT = 15.628;

// The hub's flights: the key at the world's profile, a few seconds after its arrival (a key
// pressed before is thrown away).
std::string profile_key(double at) { return std::to_string(at) + " Enter\n"; }
const std::string HUB_STAGE_0 = profile_key(34), HUB_STAGE_1 = profile_key(26), HUB_STAGE_2 = profile_key(58),
                  HUB_STAGE_3 = profile_key(20), HUB_STAGE_4 = profile_key(42), HUB_STAGE_5 = profile_key(84);
// World 1: the goal code, then a key after each of the ship computer's three lines.
const std::string HALVENOR = "3 Alt+199\n15.5 Space\n22 Space\n28.5 Space\n";
// World 2: Esc, then a key at the end picture.
const std::string TOBRIK = "3 Esc\n11.5 Space\n";
// World 3: the boss room, the boss shot with salt (full salt first), the exit pick-up on the
// right, a key at the end picture.
const std::string QUESDALE = "3 Alt+199\n7 Alt+252\n7.2 **30\n16 Right*25\n27 Space\n";
// World 4: the boss room, the boss shot with salt, its exit pick-up beside the hero.
const std::string LUMVANE = "3 Alt+199\n8.5 Alt+252\n9 **40\n14 Right*8\n";
// World 5: the boss room, the screen clear, a sweep left and right over its pod, a key.
const std::string LUMORRA = "3 Alt+199\n9.5 `\n13 Left*40\n18 Right*60\n36 Space\n";
// World 6: the second landscape, the witch's room, her three talks, her exit on the right.
const std::string ZENDREL =
    "3 Alt+199\n9 Alt+199\n15 Right*4\n17 F5\n17.4 x\n17.8 x\n18.2 x\n19 F5\n19.4 x\n25 F5\n25.4 x\n"
    "26.5 Alt+250\n27 Right*9\n";
// The world-6 end scene: a key.
const std::string ZENFIN = "2 x\n";
// World 8: the boss ledge, the snake lured into the pit at the right clamp, then up on the
// jets and left over the pit to its pod, a key at the end picture.
std::string kethmor_keys() {
  std::ostringstream k;
  k << "5.5 Alt+199\n";
  for (int i = 0; i < 62; ++i) k << 8.0 + 0.04 * i << " Right\n";
  k << "10.6 Right*60\n";
  double t = 17.0;
  for (int i = 0; i < 40; ++i, t += 0.02) k << t << " /\n";
  for (int i = 0; i < 60; ++i, t += 0.05) k << t << (i % 2 ? " /\n" : " Left\n");
  k << "26.5 Space\n";
  return k.str();
}
// World 7 part 1: the goal code takes door 1 (no beam-out).
const std::string VARNOKS = "3 Alt+199\n";
// World 7 parts 2 and 3: the robot's hall, the robot killed by the screen clear; in part 2 its
// pod on the right.
const std::string VANTU = "3 Alt+199\n4.5 Left*20\n7.5 `\n10 Right*30\n";
const std::string GORV = "3 Alt+199\n4.5 Left*20\n7.5 `\n";

// The record the game has on its way to `code`: what the stages before give.
ProgressRecord record_for(int16_t code) {
  ProgressRecord r;
  r.energy = r.energy_max = 100;
  r.stage_code = code;
  r.difficulty = 1;
  r.pod(1) = 1;
  if (code >= game::STAGE_HUB_TO_WORLD3) r.has_salt_gun = 1, r.salt_shots = 20;        // world 2
  if (code >= game::STAGE_HUB_TO_WORLD4) r.has_jets = 1, r.pod(2) = r.pod(3) = 1;     // world 3
  if (code >= game::STAGE_WORLD5) {                                                   // world 4
    r.has_bombs = 1, r.bombs = 20, r.energy = r.energy_max = 150;
    for (int k = 4; k <= 6; ++k) r.pod(k) = 1;
  }
  if (code >= game::STAGE_HUB_TO_WORLD6) r.pod(7) = r.pod(8) = 1;                     // world 5
  if (code >= game::STAGE_WORLD6_END) r.has_screen_clear = r.screen_clear_charge = 1, r.pod(11) = 1;
  if (code >= game::STAGE_HUB_TO_WORLD7) {                                            // world 8
    r.has_missiles = 1, r.missiles = 20, r.energy = r.energy_max = 250;
    r.pod(9) = r.pod(10) = 1;
  }
  // Before world 6 gives it, world 5's boss (which keeps above the salt gun's line) is killed
  // with a charged screen clear; after world 7 part 2 spends it, part 3's robot is too.
  if (code == game::STAGE_WORLD5 || code == game::STAGE_WORLD7_PART3) r.has_screen_clear = r.screen_clear_charge = 1;
  return r;
}

struct StageCase {
  int16_t code;
  std::string program;   // as programs.txt has it: the file and its arguments
  std::string play;      // from the program's start
  std::vector<std::string> then;  // what the launcher starts next
  double limit;          // from the program's start: the run is ended soon after the next start
};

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
