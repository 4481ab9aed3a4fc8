// The 16-colour edition's real programs run as a chain by its launcher in a scratch copy of
// build/game-ega, headless in the virtual clock, as tests/chain/chain_test.cpp runs the
// 256-colour game: every stage code 1..18 in a save loaded with F3 at the menu starts its ".ega"
// program with its arguments, and a scripted play of it leads to the next program (world 2,
// which advances nothing in this edition, to itself again, as Esc leads a level to itself; the
// game end through the credits to the menu). No program but the sound-file player is ever
// started under its ".ovl" name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/chain/chain_support.h"
#include "tests/support/program_run.h"

namespace {

using namespace chain_test;

// World 6 without its parallax stage: the swamp's goal code leads straight to the witch.
const std::string ZENDREL_EGA =
    "3 Alt+199\n9 Right*4\n11 F5\n11.4 x\n11.8 x\n12.2 x\n13 F5\n13.4 x\n19 F5\n19.4 x\n"
    "20.5 Alt+250\n21 Right*9\n";
// World 3's boss shot with missiles (the save gets them), its exit on the right, a key.
const std::string QUESDALE_EGA = "3 Alt+199\n7.2 +*30\n16 Right*25\n27 Space\n";
// Esc: a level left so writes its record as it was, and the launcher starts it again.
const std::string ESC = "3 Esc\n";

// A stage code's case in this edition; `missiles` are given to the save.
struct EgaStageCase {
  StageCase stage;
  int16_t missiles = 0;
};

// The plays of worlds 4 and 8, whose bosses the 256-colour plays reach by the frame, are Esc
// here: the program starts again.
const std::vector<EgaStageCase>& ega_stage_cases() {
  static const std::vector<EgaStageCase> cases = {
      {{1, "oru.ega 0 0", HUB_STAGE_0, {"halvenor.ega"}, 40}},
      {{2, "halvenor.ega", HALVENOR, {"tobrik.ega"}, 36}},
      // Nothing is placed and the code stays: after Esc and the end picture, world 2 again.
      {{3, "tobrik.ega", TOBRIK, {"tobrik.ega"}, 16}},
      {{4, "oru.ega 1 0", HUB_STAGE_1, {"quesdale.ega"}, 32}},
      {{5, "quesdale.ega", QUESDALE_EGA, {"oru.ega 2 1"}, 32}, 75},
      {{6, "oru.ega 2 1", HUB_STAGE_2, {"lumvane.ega"}, 64}},
      {{7, "lumvane.ega", ESC, {"lumvane.ega"}, 8}},
      {{8, "lumorra.ega", LUMORRA, {"oru.ega 3 1"}, 42}},
      {{9, "oru.ega 3 1", HUB_STAGE_3, {"zendrel.ega"}, 26}},
      {{10, "zendrel.ega", ZENDREL_EGA, {"zenfin.ega"}, 34}},
      {{11, "zenfin.ega", ZENFIN, {"oru.ega 4 1"}, 14}},
      {{12, "oru.ega 4 1", HUB_STAGE_4, {"kethmor.ega"}, 48}},
      {{13, "kethmor.ega", ESC, {"kethmor.ega"}, 8}},
      {{14, "oru.ega 5 1", HUB_STAGE_5, {"varnoks.ega"}, 90}},
      {{15, "varnoks.ega", VARNOKS, {"vantu.ega"}, 8}},
      {{16, "vantu.ega", VANTU, {"varnoks.ega"}, 18}},
      {{17, "gorv.ega", GORV + "117.5 F4\n", {"tarlux.ega", "credits.ega", "kx1.ega"}, 125}},
      {{18, "tarlux.ega", "86 F4\n", {"credits.ega", "kx1.ega"}, 95}},
  };
  return cases;
}

class EgaStageCode : public ::testing::TestWithParam<int> {};

TEST_P(EgaStageCode, ASaveLoadedWithF3StartsItsEgaProgramWhosePlayLeadsToTheNext) {
  const EgaStageCase& e = ega_stage_cases()[GetParam() - 1];
  const StageCase& c = e.stage;
  ASSERT_EQ(c.code, GetParam());
  Chain chain(KVD_GAME_EGA_DIR);
  ProgressRecord save = record_for(c.code);
  if (e.missiles > 0) save.has_missiles = 1, save.missiles = e.missiles;
  chain.write_save("save", save);
  const testkit::RunResult r =
      chain.run("launcher", {"k"}, LOAD_KEYS + shifted(c.play, LOADED_AT), LOADED_AT + c.limit);
  std::vector<std::string> expected = {"kx1.ega 1", "kx1.ega", c.program};
  expected.insert(expected.end(), c.then.begin(), c.then.end());
  // What the launcher started first, as far as the case says (a program reached before the
  // time limit after them is not the case's).
  std::vector<std::string> started = chain.started();
  if (started.size() > expected.size()) started.resize(expected.size());
  EXPECT_EQ(started, expected) << r.output;
  EXPECT_EQ(chain.start_time(c.program), LOADED_AT);
  // Every picture found and loaded: no program of the chain said a library problem (the
  // programs below the level in the chain leave it less memory).
  EXPECT_EQ(r.output.find(".gxl:"), std::string::npos) << r.output;
  for (const std::string& what : chain.started(true)) {
    const bool ovl = what.find(".ovl") != std::string::npos;
    EXPECT_TRUE(!ovl || what.rfind("vosp.ovl", 0) == 0) << what;
  }
  if (c.then.back() == "kx1.ega") {
    EXPECT_EQ(r.exit_status, 0) << r.output;
    EXPECT_FALSE(chain.has("misc2.kvd"));
  } else {
    EXPECT_EQ(r.exit_status, 124) << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(EgaChain, EgaStageCode, ::testing::Range(1, 19),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "Code" + std::to_string(i.param);
                         });

// A new game: the intro, F2 at the menu, the first flight, world 1 with the ship computer's
// three lines, world 2, whose Esc leaves the code as it was, so world 2 comes again; F10 there
// ends the game and the menu comes back.
TEST(EgaNewGame, F2PlaysTheFirstFlightWorld1AndWorld2AgainAndAgain) {
  Chain chain(KVD_GAME_EGA_DIR);
  // Each program starts where the one before ends (measured on this edition's programs).
  constexpr double HUB_AT = 15.671, HALVENOR_AT = HUB_AT + 34.228, TOBRIK_AT = HALVENOR_AT + 31.741,
                   TOBRIK_AGAIN_AT = TOBRIK_AT + 11.5;
  const std::string keys = NEW_GAME_KEYS + shifted(HUB_STAGE_0, HUB_AT) +
                           shifted(HALVENOR, HALVENOR_AT) + shifted(TOBRIK, TOBRIK_AT) +
                           shifted("3 F10\n8 F4\n", TOBRIK_AGAIN_AT);
  const testkit::RunResult r = chain.run("launcher", {"k"}, keys, TOBRIK_AGAIN_AT + 30);
  EXPECT_EQ(r.exit_status, 0) << r.output;
  const std::vector<std::string> expected = {"kx1.ega 1",
                                             "kx1.ega",
                                             "oru.ega 0 0",
                                             "halvenor.ega",
                                             "vosp.ovl computer",
                                             "vosp.ovl computer",
                                             "vosp.ovl computer",
                                             "tobrik.ega",
                                             "vosp.ovl computer",
                                             "tobrik.ega",
                                             "kx1.ega"};
  EXPECT_EQ(chain.started(true), expected);
  EXPECT_NEAR(chain.start_time("oru.ega 0 0"), HUB_AT, 0.01);
  EXPECT_NEAR(chain.start_time("halvenor.ega"), HALVENOR_AT, 0.5);
  EXPECT_NEAR(chain.start_time("tobrik.ega", 1), TOBRIK_AGAIN_AT, 0.5);
  EXPECT_FALSE(chain.has("misc2.kvd"));
  EXPECT_EQ(chain.final_screen().width, 640);
}

// A program that aborts leaves the progress file it was given unwritten (this edition deletes
// it nowhere): with one of the hub's samples missing the hub ends with the file error, and the
// launcher, finding the file as it was, does not start the hub again for ever but ends the game.
TEST(EgaBrokenGame, AHubThatEndsWithoutWritingItsRecordIsNotRestartedForEver) {
  Chain chain(KVD_GAME_EGA_DIR);
  chain.remove("sf34");
  const testkit::RunResult r = chain.run("launcher", {"k"}, NEW_GAME_KEYS + "20 F4\n25 F4\n", 40);
  EXPECT_EQ(r.exit_status, 0) << r.output;
  const std::vector<std::string> started = chain.started();
  EXPECT_LE(std::count(started.begin(), started.end(), "oru.ega 0 0"), 2) << r.output;
  EXPECT_EQ(started.back(), "kx1.ega") << "the menu comes back";
  EXPECT_FALSE(chain.has("misc2.kvd"));
}

// A save the 256-colour game wrote (F1 in world 3, the file "save"), copied into the 16-colour
// game, loads with F3 and starts that edition's world 3.
TEST(EgaSave, ASaveOfThe256ColourGameLoadsAndPlaysOn) {
  testkit::ProgramRun vga("quesdale.ovl");
  vga.write_record(record_for(game::STAGE_WORLD3));
  vga.run("3 F1\n3.5 s\n3.6 a\n3.7 v\n3.8 e\n4.2 Enter\n60 Esc\n61 F10\n");
  ASSERT_TRUE(vga.has_file("save"));
  EXPECT_EQ(vga.record_of("save").stage_code, game::STAGE_WORLD3);
  Chain chain(KVD_GAME_EGA_DIR);
  testkit::write_file(chain.directory() + "/save", vga.bytes_of("save"));
  const testkit::RunResult r =
      chain.run("launcher", {"k"}, LOAD_KEYS + shifted("3 Esc\n", LOADED_AT), LOADED_AT + 6);
  const std::vector<std::string> expected = {"kx1.ega 1", "kx1.ega", "quesdale.ega",
                                             "quesdale.ega"};
  EXPECT_EQ(chain.started(), expected) << r.output;
  EXPECT_EQ(r.output.find(".gxl:"), std::string::npos) << r.output;
}

// Each edition's directory holds its own files: no ".ega" program or ".gxl" library among the
// 256-colour game's, and among the 16-colour game's no ".ovl" program but the sound-file player,
// no ".kvd" library, no demo launcher and no spinning logo; every program of its chain.
TEST(EgaGameDirectory, HoldsItsOwnEditionsFilesOnly) {
  auto names = [](const std::string& directory) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(directory))
      out.push_back(e.path().filename().string());
    return out;
  };
  auto ends = [](const std::string& name, const std::string& tail) {
    return name.size() >= tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (const std::string& name : names(KVD_GAME_DIR)) {
    EXPECT_FALSE(ends(name, ".ega") || ends(name, ".gxl")) << name;
  }
  const std::vector<std::string> ega = names(KVD_GAME_EGA_DIR);
  for (const std::string& name : ega) {
    EXPECT_TRUE(!ends(name, ".ovl") || name == "vosp.ovl") << name;
    // (The progress file and the copy report keep their names in both editions.)
    const bool record = name == game::PROGRESS_FILE || name == game::COPY_REPORT_FILE;
    EXPECT_TRUE(!ends(name, ".kvd") || record) << name;
    EXPECT_NE(name, "demoloop");
    EXPECT_NE(name, "spins.ovl");
  }
  for (const char* program :
       {"launcher", "vosp.ovl", "kx1.ega", "title.ega", "tarlux.ega", "oru.ega", "credits.ega",
        "zenfin.ega", "halvenor.ega", "tobrik.ega", "quesdale.ega", "lumvane.ega", "lumorra.ega",
        "zendrel.ega", "kethmor.ega", "varnoks.ega", "vantu.ega", "gorv.ega"}) {
    EXPECT_NE(std::find(ega.begin(), ega.end(), program), ega.end()) << program;
  }
}

}  // namespace
