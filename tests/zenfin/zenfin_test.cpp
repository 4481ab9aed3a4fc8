// zenfin.ovl run headless in the virtual clock in a scratch copy of the game directory: it
// shows the witch's farewell until a key, then writes the hub's flight to world 8 (12) into
// the progress file, every other byte as it was; without a progress file it does nothing; a
// missing sample stops it before anything is written; an extended key leaves its scan code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"

namespace {

constexpr double SAME = 0.98;

game::ProgressRecord record_at_end_scene() {
  game::ProgressRecord r{};
  r.bombs = 20;
  r.salt_shots = 20;
  r.energy = r.energy_max = 150;
  r.stage_code = game::STAGE_WORLD6_END;
  r.has_screen_clear = r.screen_clear_charge = 1;
  r.has_bombs = r.has_salt_gun = r.has_jets = 1;
  r.difficulty = 3;
  r.reserved = 0x1234;
  for (int k = 1; k <= 8; ++k) r.pod(k) = 1;
  r.pod(11) = 1;
  return r;
}

class ZenfinTest : public ::testing::Test {
 protected:
  testkit::ProgramRun run_{"zenfin.ovl"};
};

TEST_F(ZenfinTest, TheFarewellShowsUntilAKeyAndCode11Becomes12) {
  struct Case {
    std::string name, key;
  };
  for (const Case& c : std::vector<Case>{{"a letter", "x"}, {"an extended key", "F10"}}) {
    SCOPED_TRACE(c.name);
    run_.write_record(record_at_end_scene());
    const testkit::RunResult r = run_.run("2 snap shown\n2.5 " + c.key + "\n200 x\n");
    EXPECT_EQ(r.exit_status, 0);
    game::ProgressRecord expected = record_at_end_scene();
    expected.stage_code = game::STAGE_HUB_TO_WORLD8;
    EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
    const testkit::Image picture = testkit::render_picture("w6-boss1.kvd", "witend.pcx");
    EXPECT_GT(testkit::rows_matching(run_.capture("shown"), picture, 0, 199), SAME);
    EXPECT_GT(testkit::rows_matching(run_.capture("final"), picture, 0, 199), SAME);  // it stays
    run_.keep_capture("shown", std::string(KVD_TEST_BIN_DIR) + "/captures");
  }
}

TEST_F(ZenfinTest, TheSamplesPlayInRoundsThatAlwaysFinish) {
  run_.write_record(record_at_end_scene());
  // A key early in the first round: the program ends only after the round's fourth sample.
  const testkit::RunResult r = run_.run("1.5 x\n200 x\n");
  EXPECT_EQ(r.exit_status, 0);
  testkit::Wav speaker;
  ASSERT_TRUE(testkit::read_wav(run_.capture_file("speaker.wav"), speaker));
  // Sounded for the four phrases (about 1.2 s each) after the picture.
  int last_loud = 0;
  for (size_t i = 0; i < speaker.samples.size(); ++i)
    if (std::abs(speaker.samples[i]) > 2000) last_loud = static_cast<int>(i);
  EXPECT_GT(last_loud / double(speaker.rate), 4.0);
  EXPECT_EQ(run_.record_of().stage_code, game::STAGE_HUB_TO_WORLD8);
}

TEST_F(ZenfinTest, WithoutAProgressFileNothingIsShownOrWritten) {
  const testkit::RunResult r = run_.run("2 snap none\n2.5 x\n");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(run_.has_file("misc2.kvd"));
  // The start screen: text mode, nothing on it but the cursor.
  const testkit::Image final_screen = run_.capture("final");
  ASSERT_EQ(final_screen.width, 640);
  int lit = 0;
  for (uint32_t p : final_screen.pixels) lit += p != 0;
  EXPECT_LT(lit, 40);
}

TEST_F(ZenfinTest, AMissingSampleStopsItBeforeAnythingIsWritten) {
  run_.write_record(record_at_end_scene());
  ASSERT_EQ(std::remove(run_.file("open6").c_str()), 0);
  const testkit::RunResult r = run_.run("2 x\n");
  EXPECT_EQ(r.exit_status, 1);  // the file error is a failure
  // "File Error!! - Aborting..." on the text screen's first row; no picture was shown.
  const testkit::Image final_screen = run_.capture("final");
  ASSERT_EQ(final_screen.width, 640);
  int lit = 0;
  for (int i = 0; i < 640 * 16; ++i) lit += final_screen.pixels[i] != 0;
  EXPECT_GT(lit, 100);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(record_at_end_scene()));
}

TEST_F(ZenfinTest, AShortProgressFileIsWrittenBackWholeWithTheRestZero) {
  std::vector<uint8_t> bytes = testkit::record_bytes(record_at_end_scene());
  bytes.resize(20);  // words 0..9: the stage code among them, the difficulty not
  testkit::write_file(run_.file("misc2.kvd"), bytes);
  const testkit::RunResult r = run_.run("2 x\n200 x\n");
  EXPECT_EQ(r.exit_status, 0);
  game::ProgressRecord expected{};
  game::record_from_bytes(expected, bytes.data(), bytes.size());
  expected.stage_code = game::STAGE_HUB_TO_WORLD8;
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
}

}  // namespace
