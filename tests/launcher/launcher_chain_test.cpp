// The launcher run headless in the virtual clock over a scratch copy of the game directory
// whose programs are stand-ins (stand_in.sh): each logs its name, its arguments and the words
// of the progress file it finds into "stand_in.log", then writes the stage code its action
// file says. The start-up order, every menu key, the new game's record as the first hub sees
// it, the whole chain table, the load of a save, the restart, the game end and the faults that
// end a game after one pass.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/test_support.h"

namespace {

const char* const STAND_INS[] = {"kx1",     "title", "oru",     "halvenor", "tobrik",  "quesdale",
                                 "lumvane", "lumorra", "zendrel", "zenfin", "kethmor", "varnoks",
                                 "vantu",   "gorv",  "tarlux",  "credits"};
const char* const LEVELS_AND_SCENES[] = {"halvenor", "tobrik",  "quesdale", "lumvane", "lumorra",
                                         "zendrel",  "zenfin",  "kethmor",  "varnoks", "vantu",
                                         "gorv"};

// "words" of a record as the stand-in logs them.
std::string words(const game::ProgressRecord& r) {
  int16_t w[game::PROGRESS_RECORD_WORDS];
  r.to_words(w);
  std::string s;
  for (int i = 0; i < game::PROGRESS_RECORD_WORDS; ++i) s += (i ? " " : "") + std::to_string(w[i]);
  return s;
}

game::ProgressRecord record_at(int16_t code) {
  game::ProgressRecord r;
  r.energy = 80, r.energy_max = 100, r.stage_code = code, r.difficulty = 2, r.has_jets = 1;
  r.pod(1) = r.pod(2) = 1;
  return r;
}

class LauncherChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = scratch_.file("game");
    ASSERT_EQ(mkdir(game_.c_str(), 0755), 0);
    testkit::copy_game(game_);
    for (const char* p : STAND_INS) install_stand_in(std::string(p) + ".ovl");
  }

  void install_stand_in(const std::string& file) {
    const std::string path = game_ + "/" + file;
    // The scratch directory's program files are links into the game directory: the link goes,
    // the game's own program stays as it is.
    std::remove(path.c_str());
    testkit::write_file(path, testkit::read_file(KVD_SOURCE_DIR "/tests/launcher/stand_in.sh"));
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }
  // What the program's stand-in does on its runs, one action a run.
  void act(const std::string& program, const std::vector<std::string>& actions) {
    std::string text;
    for (const std::string& a : actions) text += a + "\n";
    testkit::write_text(game_ + "/" + program + ".ovl.act", text);
  }
  void write_save(const std::string& name, const game::ProgressRecord& r, size_t extra = 0) {
    std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE + extra, 0x5A);
    game::record_to_bytes(r, b.data());
    testkit::write_file(game_ + "/" + name, b);
  }
  bool has(const std::string& name) const { return testkit::exists(game_ + "/" + name); }

  // The launcher's run; the stand-ins' log lines.
  std::vector<std::string> run(const std::string& keys, std::vector<std::string> args = {"k"}) {
    testkit::RunOptions o;
    o.directory = game_;
    o.args = std::move(args);
    o.keys = keys;
    o.capture_dir = scratch_.file("cap");
    o.timeout_seconds = 60;  // a game loop that never ends is killed, and fails below
    result_ = testkit::run_program("launcher", o);
    EXPECT_EQ(result_.exit_status, 0) << result_.output;
    std::vector<std::string> lines;
    std::ifstream in(game_ + "/stand_in.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  testkit::Image final_screen() const {
    testkit::Image i;
    EXPECT_TRUE(testkit::read_png(scratch_.file("cap/final.png"), i));
    return i;
  }

  testkit::ScratchDir scratch_;
  std::string game_;
  testkit::RunResult result_;
};

const std::string INTRO = "kx1.ovl 1 | -";
const std::string MENU = "kx1.ovl | -";

TEST_F(LauncherChainTest, StartUpRunsTheOutsideProgramUnlessTheFirstArgumentBeginsWithK) {
  struct Case {
    std::vector<std::string> args;
    bool outside;
  };
  const Case cases[] = {{{}, true}, {{"x"}, true}, {{"1k"}, true}, {{"k"}, false}, {{"Kfoo"}, false}};
  install_stand_in("xj.com");
  for (const Case& c : cases) {
    std::remove((game_ + "/stand_in.log").c_str());
    write_save("misc2.kvd", record_at(5));  // a progress file left from an earlier run
    std::vector<std::string> expected = {INTRO, MENU};
    // No arguments; it runs before the stale file is thrown away.
    if (c.outside) expected.insert(expected.begin(), "xj.com | " + words(record_at(5)));
    EXPECT_EQ(run("1 F4\n", c.args), expected) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_FALSE(has("misc2.kvd"));
  }
  // Without any outside program the start-up goes on as if it had run.
  std::remove((game_ + "/xj.com").c_str());
  std::remove((game_ + "/stand_in.log").c_str());
  EXPECT_EQ(run("1 F4\n", {}), (std::vector<std::string>{INTRO, MENU}));
  std::ifstream programs(scratch_.file("cap/programs.txt"));
  std::string first, second, third;
  std::getline(programs, first), std::getline(programs, second), std::getline(programs, third);
  EXPECT_NE(second.find("start xj.com"), std::string::npos) << second;
  EXPECT_NE(third.find("end xj.com not started"), std::string::npos) << third;
}

TEST_F(LauncherChainTest, OnlyTheWholeKeyWordsF1ToF4AreMenuKeysAndF4EndsInTextMode) {
  const std::vector<std::string> log =
      run("1 Shift+F2\n2 Ctrl+F3\n3 Alt+F4\n4 a\n5 Enter\n6 F1\n7 F4\n");
  const std::vector<std::string> expected = {INTRO, MENU, MENU, MENU, MENU, MENU, MENU, "title.ovl | -", MENU};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(has("misc2.kvd"));
  const testkit::Image screen = final_screen();
  EXPECT_EQ(screen.width, 640);  // text mode, cleared
  EXPECT_EQ(screen.height, 400);
  const std::vector<uint8_t> text = testkit::read_file(scratch_.file("cap/final.txt"));
  EXPECT_EQ(std::string(text.begin(), text.end()).find_first_not_of("\n"), std::string::npos);
}

TEST_F(LauncherChainTest, F2WritesTheNewGameRecordThatTheFirstHubSees) {
  // The menu leaves a progress file behind this time: the new game replaces it.
  act("kx1", {"none", "code 5"});
  act("oru", {"code 99"});
  const std::vector<std::string> log = run("1 F2\n3 F4\n");
  game::ProgressRecord new_game;
  new_game.energy = new_game.energy_max = 100, new_game.stage_code = 1, new_game.difficulty = 1;
  new_game.pod(1) = 1;
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "oru.ovl 0 0 | " + words(new_game));
  EXPECT_EQ(log[3], MENU);
  EXPECT_FALSE(has("misc2.kvd"));
}

TEST_F(LauncherChainTest, TheWholeChainFromF2EndsWithTheGameEndTheCreditsAndTheMenu) {
  act("oru", std::vector<std::string>(6, "next"));
  for (const char* p : LEVELS_AND_SCENES) act(p, {"next"});
  const std::vector<std::string> log = run("1 F2\n3 F4\n");
  std::vector<std::string> programs;
  std::vector<int> codes;
  for (const std::string& line : log) {
    programs.push_back(line.substr(0, line.find(" |")));
    std::istringstream w(line.substr(line.find("| ") + 2));
    int word = -1;
    for (int i = 0; i <= 5 && (w >> word); ++i) {}
    codes.push_back(line.back() == '-' ? -1 : word);
  }
  const std::vector<std::string> expected = {
      "kx1.ovl 1", "kx1.ovl", "oru.ovl 0 0", "halvenor.ovl", "tobrik.ovl", "oru.ovl 1 0", "quesdale.ovl",
      "oru.ovl 2 1", "lumvane.ovl", "lumorra.ovl", "oru.ovl 3 1", "zendrel.ovl", "zenfin.ovl",
      "oru.ovl 4 1", "kethmor.ovl", "oru.ovl 5 1", "varnoks.ovl", "vantu.ovl", "gorv.ovl",
      "tarlux.ovl", "credits.ovl", "kx1.ovl"};
  EXPECT_EQ(programs, expected);
  ASSERT_EQ(codes.size(), expected.size());
  for (int k = 1; k <= 17; ++k) EXPECT_EQ(codes[1 + k], k) << programs[1 + k];
  EXPECT_EQ(codes[19], 18);  // the game end and the credits both find code 18
  EXPECT_EQ(codes[20], 18);
  EXPECT_EQ(codes[21], -1);  // and the menu no progress file
  EXPECT_FALSE(has("misc2.kvd"));
}

TEST_F(LauncherChainTest, F3LoadsASaveOfAnyLengthAndFindsNoSaveForMissingOrEmptyNames) {
  write_save("quest", record_at(5), 8);  // 60 bytes
  const std::vector<uint8_t> save = testkit::read_file(game_ + "/quest");
  act("quesdale", {"code 99"});
  // A missing name, then Enter alone (each: the message, 5 s, the menu), then the save.
  const std::vector<std::string> log =
      run("1 F3\n" + testkit::typed(1.5, "nosuch") + "9 F3\n" + testkit::typed(9.5, "") + "17 F3\n" + testkit::typed(17.5, "quest") + "25 F4\n");
  game::ProgressRecord seen = record_at(5);
  std::string extra;
  for (int i = 0; i < 4; ++i) extra += " 23130";  // the eight bytes 5Ah past the record
  const std::vector<std::string> expected = {INTRO, MENU, MENU, MENU, "quesdale.ovl | " + words(seen) + extra, MENU};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(has("misc2.kvd"));
  EXPECT_FALSE(has("misc3.kvd"));  // the copy's report, deleted by F4
  EXPECT_EQ(testkit::read_file(game_ + "/quest"), save);
}

TEST_F(LauncherChainTest, AProgramThatKeepsItsCodeRunsAgainAndCode99EndsTheGame) {
  write_save("quest", record_at(5));
  write_save("quit", record_at(99));
  write_save("ending", record_at(18));
  act("quesdale", {"code 5", "code 99"});
  const std::vector<std::string> log =
      run("1 F3\n" + testkit::typed(1.5, "quest") + "4 F3\n" + testkit::typed(4.5, "quit") + "7 F3\n" + testkit::typed(7.5, "ending") +
          "10 F4\n");
  const std::string q = "quesdale.ovl | " + words(record_at(5));
  const std::string end = " | " + words(record_at(18));
  const std::vector<std::string> expected = {INTRO, MENU, q, q, MENU, MENU, "tarlux.ovl" + end, "credits.ovl" + end, MENU};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(has("misc2.kvd"));
}

// A program that ends leaving the progress file as it was given, unwritten (one that failed
// before it took the record, where the file is never deleted), would be started again at once
// with the same record for ever: the game ends after its one pass. One that writes the same
// record back in place has written it, and runs again.
TEST_F(LauncherChainTest, AProgramThatLeavesItsRecordUnwrittenEndsTheGameAfterOnePass) {
  write_save("quest", record_at(5));
  act("quesdale", {"none", "code 5", "code 99"});
  const std::vector<std::string> log =
      run("1 F3\n" + testkit::typed(1.5, "quest") + "4 F3\n" + testkit::typed(4.5, "quest") + "8 F4\n");
  const std::string q = "quesdale.ovl | " + words(record_at(5));
  const std::vector<std::string> expected = {INTRO, MENU, q, MENU, q, q, MENU};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(has("misc2.kvd"));
}

TEST_F(LauncherChainTest, AMissingProgressFileRestartsAtTheFirstHubKeepingDifficultyAndPods) {
  write_save("quest", record_at(5));
  act("quesdale", {"delete"});  // a level that read the file and ended without writing it
  act("oru", {"code 99"});
  const std::vector<std::string> log = run("1 F3\n" + testkit::typed(1.5, "quest") + "5 F4\n");
  game::ProgressRecord restart = record_at(5);
  restart.energy = restart.energy_max = 50, restart.stage_code = 1, restart.has_jets = 0;
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[3], "oru.ovl 0 0 | " + words(restart));
  EXPECT_EQ(log[4], MENU);
}

TEST_F(LauncherChainTest, ACodeThatNamesNoProgramOrAMissingProgramEndsTheGameAfterOnePass) {
  // Each of these would otherwise be read or tried again for ever; the time-out would end the
  // run with a signal.
  int16_t codes[] = {0, -3, 19, 98};
  std::string keys;
  double at = 1;
  for (int16_t code : codes) {
    const std::string name = "bad" + std::to_string(code < 0 ? 100 - code : code);
    write_save(name, record_at(code));
    keys += std::to_string(at) + " F3\n" + testkit::typed(at + 0.5, name);
    at += 3;
  }
  write_save("quest", record_at(5));
  std::remove((game_ + "/quesdale.ovl").c_str());
  keys += std::to_string(at) + " F3\n" + testkit::typed(at + 0.5, "quest") + std::to_string(at + 3) + " F4\n";
  const std::vector<std::string> log = run(keys);
  std::vector<std::string> expected(6, MENU);
  expected.insert(expected.begin(), INTRO);
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(has("misc2.kvd"));
}

}  // namespace
