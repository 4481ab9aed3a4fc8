// The 16-colour edition's launcher run headless over a scratch copy of build/game-ega with its
// real programs: the intro and the menu, F2 starting the first hub "oru.ega" with "0" "0", F10
// there ending the game, and a save at code 18 loaded with F3 running the game's end
// ("tarlux.ega"), the credits ("credits.ega") and then the menu again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/test_support.h"

namespace {

// The programs the launcher started, from the capture's programs.txt ("start <file> <args>"),
// without the launcher itself and the sound-file player the credits start.
std::vector<std::string> started(const std::string& programs_txt) {
  std::vector<std::string> out;
  for (const std::string& line : testkit::lines_of(programs_txt)) {
    const size_t at = line.find(" start ");
    if (at == std::string::npos) continue;
    const std::string what = line.substr(at + 7);
    if (what.rfind("launcher", 0) == 0 || what.rfind("vosp.ovl", 0) == 0) continue;
    out.push_back(what);
  }
  return out;
}

TEST(LauncherEgaChainTest, F2FliesTheFirstHubAndASaveAtTheEndRunsTheEndTheCreditsAndTheMenu) {
  testkit::ScratchDir scratch;
  const std::string game = scratch.file("game");
  ASSERT_EQ(mkdir(game.c_str(), 0755), 0);
  testkit::copy_game(game, KVD_GAME_EGA_DIR);
  game::ProgressRecord ending;
  ending.energy = 80, ending.energy_max = 100, ending.stage_code = game::STAGE_GAME_END;
  ending.difficulty = 2;
  std::vector<uint8_t> bytes(game::PROGRESS_RECORD_SIZE);
  game::record_to_bytes(ending, bytes.data());
  testkit::write_file(game + "/ending", bytes);

  // The intro ends at about 8 s of machine time and the menu flushes the keys typed before it;
  // the hub is ended with F10 (the game ends: the menu again); the end and the credits take
  // about 85 s.
  testkit::RunOptions o;
  o.directory = game;
  o.args = {"k"};
  o.keys = "12 F2\n16 F10\n20 F3\n" + testkit::typed(20.5, "ending") + "130 F4\n";
  o.capture_dir = scratch.file("cap");
  o.timeout_seconds = 120;
  const testkit::RunResult r = testkit::run_program("launcher", o);
  EXPECT_EQ(r.exit_status, 0) << r.output;
  const std::vector<std::string> expected = {"kx1.ega 1", "kx1.ega",     "oru.ega 0 0",
                                             "kx1.ega",   "tarlux.ega", "credits.ega",
                                             "kx1.ega"};
  EXPECT_EQ(started(scratch.file("cap/programs.txt")), expected);
  EXPECT_FALSE(testkit::exists(game + "/misc2.kvd"));  // F4 leaves no progress file
}

}  // namespace
