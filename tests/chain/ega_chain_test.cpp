// The 16-colour edition's real programs run as a chain by its launcher in a scratch copy of
// build/game-ega, headless in the virtual clock, as tests/chain/chain_test.cpp runs the
// 256-colour game: every stage code 1..18 in a save loaded with F3 at the menu starts its ".ega"
// program with its arguments, and a scripted play of it leads to the next program (world 2,
// which advances nothing in this edition, to itself again; the game end through the credits to
// the menu); a new game from F2 through the intro, the hub and world 1. No program but the
// sound-file player is ever started under its ".ovl" name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/chain/chain_support.h"

namespace {

using namespace chain_test;

// World 6 without its parallax stage: the swamp's goal code leads straight to the witch.
const std::string ZENDREL_EGA =
    "3 Alt+199\n9 Right*4\n11 F5\n11.4 x\n11.8 x\n12.2 x\n13 F5\n13.4 x\n19 F5\n19.4 x\n"
    "20.5 Alt+250\n21 Right*9\n";

const std::vector<StageCase>& ega_stage_cases() {
  static const std::vector<StageCase> cases = {
      {1, "oru.ega 0 0", HUB_STAGE_0, {"halvenor.ega"}, 40},
      {2, "halvenor.ega", HALVENOR, {"tobrik.ega"}, 36},
      // Nothing is placed and the code stays: after Esc and the end picture, world 2 again.
      {3, "tobrik.ega", TOBRIK, {"tobrik.ega"}, 16},
      {4, "oru.ega 1 0", HUB_STAGE_1, {"quesdale.ega"}, 32},
      {5, "quesdale.ega", QUESDALE, {"oru.ega 2 1"}, 32},
      {6, "oru.ega 2 1", HUB_STAGE_2, {"lumvane.ega"}, 64},
      {7, "lumvane.ega", LUMVANE, {"lumorra.ega"}, 20},
      {8, "lumorra.ega", LUMORRA, {"oru.ega 3 1"}, 42},
      {9, "oru.ega 3 1", HUB_STAGE_3, {"zendrel.ega"}, 26},
      {10, "zendrel.ega", ZENDREL_EGA, {"zenfin.ega"}, 34},
      {11, "zenfin.ega", ZENFIN, {"oru.ega 4 1"}, 14},
      {12, "oru.ega 4 1", HUB_STAGE_4, {"kethmor.ega"}, 48},
      {13, "kethmor.ega", kethmor_keys(), {"oru.ega 5 1"}, 32},
      {14, "oru.ega 5 1", HUB_STAGE_5, {"varnoks.ega"}, 90},
      {15, "varnoks.ega", VARNOKS, {"vantu.ega"}, 8},
      {16, "vantu.ega", VANTU, {"varnoks.ega"}, 18},
      {17, "gorv.ega", GORV + "117.5 F4\n", {"tarlux.ega", "credits.ega", "kx1.ega"}, 125},
      {18, "tarlux.ega", "86 F4\n", {"credits.ega", "kx1.ega"}, 95},
  };
  return cases;
}

class EgaStageCode : public ::testing::TestWithParam<int> {};

TEST_P(EgaStageCode, ASaveLoadedWithF3StartsItsEgaProgramWhosePlayLeadsToTheNext) {
  const StageCase& c = ega_stage_cases()[GetParam() - 1];
  ASSERT_EQ(c.code, GetParam());
  Chain chain(KVD_GAME_EGA_DIR);
  chain.write_save("save", record_for(c.code));
  const testkit::RunResult r =
      chain.run("launcher", {"k"}, LOAD_KEYS + shifted(c.play, LOADED_AT), LOADED_AT + c.limit);
  std::vector<std::string> expected = {"kx1.ega 1", "kx1.ega", c.program};
  expected.insert(expected.end(), c.then.begin(), c.then.end());
  EXPECT_EQ(chain.started(), expected) << r.output;
  EXPECT_EQ(chain.start_time(c.program), LOADED_AT);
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

}  // namespace
