// The 16-colour edition's level programs whose stages differ from the 256-colour ones only in
// their pictures, one table: each run headless in the virtual clock from a record arriving at
// its code, its landscape in 16 colours inside the border under the landscape's palette, its
// boss's room (after code 199) in 16 colours matching the room picture, and Esc keeping the
// record's code. (The worlds whose stages differ in more have tests of their own in their
// folders.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ega_stages.h"

namespace {

using namespace ega_test;

struct StageLook {
  const char* program;
  int16_t code;
  std::string script;
  std::vector<const char*> landscape_snaps;
  const char* landscape_library;
  const char* landscape_picture;
  const char* boss_library;  // null: no boss snap
  const char* boss_picture;
};

void PrintTo(const StageLook& c, std::ostream* os) { *os << c.program; }

const StageLook LOOKS[] = {
    {"lumvane.ega", game::STAGE_WORLD4, "3 snap land\n3.5 Alt+199\n8.5 snap boss\n9 Esc\n",
     {"land"}, "w4-lscp1.gxl", "w4-bk1.pcx", "w4-boss1.gxl", "w4-bk1e.pcx"},
    {"lumorra.ega", game::STAGE_WORLD5, "2.6 snap land\n3 Alt+199\n9 snap boss\n9.5 Esc\n",
     {"land"}, "w5-lscp.gxl", "w5-bk1.pcx", "w5-boss1.gxl", "w5-bk1e.pcx"},
    // The snake's stage: code 199 typed after the walk's presses have played out; the hero then
    // drops off the ledge, which ends the run by itself.
    {"kethmor.ega", game::STAGE_WORLD8,
     "2.6 snap land\n3 Right*40\n6.5 snap walked\n9 Alt+199\n11.5 snap boss\n",
     {"land", "walked"}, "w8-lscp1.gxl", "w8-bk1.pcx", "w8-boss1.gxl", "w8-bk3.pcx"},
    // The hero drops through the landscape while it is looked at.
    {"varnoks.ega", game::STAGE_WORLD7_PART1, "3 snap land\n5 snap land2\n7 snap land3\n8 Esc\n",
     {"land", "land2", "land3"}, "w7-lscp1.gxl", "w7-bk1.pcx", nullptr, nullptr},
};

// Where a program's snaps are kept: captures-ega/<program>/ in the test's build folder.
std::string kept_in(const StageLook& c) {
  return std::string(KVD_TEST_BIN_DIR) + "/captures-ega/" + c.program;
}

class EgaStageLook : public ::testing::TestWithParam<StageLook> {};

TEST_P(EgaStageLook, TheStagesInSixteenColoursAndTheRecordKept) {
  const StageLook& c = GetParam();
  EgaRun run(c.program, c.code);
  const testkit::RunResult r = run.run(c.script + safety(60));
  EXPECT_EQ(r.exit_status, 0);
  for (const char* snap : c.landscape_snaps) {
    SCOPED_TRACE(snap);
    const testkit::Image land = run.capture(snap);
    EXPECT_LE(colour_count(land), 16u);
    EXPECT_GT(border_share(land, c.landscape_library, c.landscape_picture), SAME);
    EXPECT_GE(window_colour_count(land), 5u);
    run.keep_capture(snap, kept_in(c));
  }
  if (c.boss_library != nullptr) {
    const testkit::Image boss = run.capture("boss");
    EXPECT_LE(colour_count(boss), 16u);
    EXPECT_GT(testkit::rows_matching(
                  boss, testkit::render_picture(c.boss_library, c.boss_picture), 20, 33),
              SAME);
    run.keep_capture("boss", kept_in(c));
  }
  const game::ProgressRecord out = run.record_of();
  EXPECT_EQ(out.stage_code, c.code);
  EXPECT_EQ(out.reserved, 0x1234);
}

INSTANTIATE_TEST_SUITE_P(Worlds, EgaStageLook, ::testing::ValuesIn(LOOKS),
                         [](const ::testing::TestParamInfo<StageLook>& i) {
                           std::string name = i.param.program;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
