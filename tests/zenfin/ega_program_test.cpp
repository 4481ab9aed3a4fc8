// zenfin.ega, the world-6 end scene of the 16-colour edition, run headless: the witch's farewell
// from "./w6-boss1.gxl" in 16 colours until a key, and only word 5 of the record rewritten.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"

namespace {

constexpr double SAME = 0.98;
constexpr size_t CODE_BYTE = 2 * 5;  // word 5, little-endian

TEST(ZenfinEgaProgramTest, TheFarewellInSixteenColoursAndOnlyTheStageCodeRewritten) {
  testkit::ProgramRun run("zenfin.ega");
  // Every word distinct, so that a word written anywhere else shows.
  int16_t words[26];
  for (int k = 0; k < 26; ++k) words[k] = static_cast<int16_t>(0x0101 * (k + 1) + 7);
  words[5] = game::STAGE_WORLD6_END;
  game::ProgressRecord before;
  before.from_words(words);
  run.write_record(before);
  const std::vector<uint8_t> bytes_before = testkit::record_bytes(before);

  const testkit::RunResult r = run.run("2 snap shown\n2.5 x\n200 x\n");
  EXPECT_EQ(r.exit_status, 0);
  const testkit::Image shown = run.capture("shown");
  const testkit::Image picture = testkit::render_picture("w6-boss1.gxl", "witend.pcx");
  EXPECT_GT(testkit::rows_matching(shown, picture, 0, 199), SAME);
  EXPECT_LE(std::set<uint32_t>(shown.pixels.begin(), shown.pixels.end()).size(), 16u);
  EXPECT_GT(testkit::rows_matching(run.capture("final"), picture, 0, 199), SAME);

  const std::vector<uint8_t> after = run.bytes_of("misc2.kvd");
  ASSERT_EQ(after.size(), bytes_before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (i == CODE_BYTE || i == CODE_BYTE + 1) continue;
    EXPECT_EQ(after[i], bytes_before[i]) << "byte " << i;
  }
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_HUB_TO_WORLD8);
  run.keep_capture("shown", std::string(KVD_TEST_BIN_DIR) + "/captures-ega");
}

}  // namespace
