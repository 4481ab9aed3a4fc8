// The golden run of quesdale.ovl (world 3) from a new game at stage code 5 with a fixed key
// script, headless in the virtual clock, so the same program and data give the same frames.
// Each snap (the start, the beam-in, a walk, a shot, a jump, the room map after a fall, the
// boss's hit) is compared with its checksums in tests/quesdale/golden/<snap>.crc
// (tests/support/golden.h; KVD_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/quesdale/program_support.h"

namespace {

constexpr const char* GOLDEN_SCRIPT =
    "0.02 snap start\n"
    "0.3 snap beam_in\n"
    "2.5 Right*12\n"
    "4.5 snap walk\n"
    "4.6 Space\n"
    "4.71 snap shot\n"
    "5 Enter\n"
    "5.3 snap jump\n"
    "7 Left*30\n"
    "10 snap map\n"
    "10.5 Alt+199\n"
    "14 snap hit\n"
    "17 Esc\n"
    "60 F10\n";
const std::vector<std::string> SNAPS = {"start", "beam_in", "walk", "shot", "jump", "map", "hit"};

TEST(QuesdaleGoldenTest, TheScriptedRunShowsTheGoldenFrames) {
  quesdale_test::QuesdaleRun q;
  q.write_record(quesdale_test::new_game_at_world3());
  ASSERT_EQ(q.run(GOLDEN_SCRIPT).exit_status, 0);
  testkit::expect_golden_snaps(q, SNAPS, std::string(KVD_SOURCE_DIR) + "/tests/quesdale/golden",
                               std::string(KVD_TEST_BIN_DIR) + "/golden-actual");
}

}  // namespace
