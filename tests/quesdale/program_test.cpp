// quesdale.ovl run headless in the virtual clock from a progress file of a new game at stage
// code 5, with key scripts: Esc, F10, the save, the goal code to the boss stage, the energy
// code; the boss killed and the exit taken to the end picture; the demo that plays and ends
// by itself.
#include <gtest/gtest.h>

#include <string>

#include "common/progress_record.h"
#include "tests/quesdale/program_support.h"

namespace {

using quesdale_test::QuesdaleRun;

constexpr double SAME = 0.98;  // share of pixels that must equal the picture's
// Ends a run whose script did not lead where it should (the later keys of a program that has
// ended are never read).
const std::string SAFETY = "60 Esc\n61 F10\n";

// The boss stage has no border: the rows above its play window are its background picture's.
double boss_picture_share(const testkit::Image& screen) {
  static const testkit::Image boss = quesdale_test::render_picture("w3-boss.kvd", "w3-bkb.pcx");
  return quesdale_test::rows_matching(screen, boss, 20, 33);
}

class QuesdaleProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { q_.write_record(quesdale_test::new_game_at_world3()); }
  QuesdaleRun q_;
};

TEST_F(QuesdaleProgramTest, EscOnTheLandscapeStageWritesTheRecordWithCode5Unchanged) {
  const std::vector<uint8_t> before = q_.bytes_of("misc2.kvd");
  const testkit::RunResult r = q_.run("3 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(q_.bytes_of("misc2.kvd"), before);
  EXPECT_EQ(q_.record_of().stage_code, game::STAGE_WORLD3);
}

TEST_F(QuesdaleProgramTest, F10WritesCode99AndLeavesTextMode) {
  const testkit::RunResult r = q_.run("3 F10\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  ASSERT_EQ(q_.bytes_of("misc2.kvd").size(), 52u);
  game::ProgressRecord expected = quesdale_test::new_game_at_world3();
  expected.stage_code = game::STAGE_QUIT;
  std::vector<uint8_t> expected_bytes(52);
  game::record_to_bytes(expected, expected_bytes.data());
  EXPECT_EQ(q_.bytes_of("misc2.kvd"), expected_bytes);  // the other words as they were
  const testkit::Image final_screen = q_.capture("final");
  EXPECT_EQ(final_screen.width, 640);  // text mode
  EXPECT_EQ(final_screen.height, 400);
}

TEST_F(QuesdaleProgramTest, F1WithAFiveLetterNameWritesBothFilesOf52Bytes) {
  const testkit::RunResult r =
      q_.run("3 F1\n3.5 A\n3.6 L\n3.7 P\n3.8 H\n3.9 A\n4.2 Enter\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  ASSERT_TRUE(q_.has_file("alpha"));
  EXPECT_EQ(q_.bytes_of("misc2.kvd").size(), 52u);
  EXPECT_EQ(q_.bytes_of("alpha").size(), 52u);
  EXPECT_EQ(q_.record_of("misc2.kvd").stage_code, game::STAGE_QUIT);
  EXPECT_EQ(q_.record_of("alpha").stage_code, game::STAGE_WORLD3);
  EXPECT_EQ(q_.record_of("alpha").energy, 100);
  EXPECT_EQ(q_.capture("final").width, 320);  // the screen is left as it is
}

TEST_F(QuesdaleProgramTest, ASaveNameOutsideTheCurrentDirectoryFailsInTextMode) {
  const testkit::RunResult r = q_.run("3 F1\n3.5 .\n3.6 .\n3.7 /\n3.8 x\n4.2 Enter\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(testkit::exists(q_.directory() + "/../x"));
  EXPECT_EQ(q_.record_of("misc2.kvd").stage_code, game::STAGE_QUIT);
  // The report is printed on the text screen's first row.
  const testkit::Image final_screen = q_.capture("final");
  ASSERT_EQ(final_screen.width, 640);
  int lit = 0;
  for (int i = 0; i < 640 * 16; ++i) lit += final_screen.pixels[i] != 0;
  EXPECT_GT(lit, 100);
}

TEST_F(QuesdaleProgramTest, TypedCode199OnTheLandscapeStageGoesToTheBossStage) {
  const testkit::RunResult r =
      q_.run("3 snap landscape\n3.5 Alt+199\n8 snap boss\n8.5 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_LT(boss_picture_share(q_.capture("landscape")), 0.5);
  EXPECT_GT(boss_picture_share(q_.capture("boss")), SAME);
  // Esc on the boss stage: the record as it stands, so world 3 starts again.
  EXPECT_EQ(q_.record_of().stage_code, game::STAGE_WORLD3);
}

TEST_F(QuesdaleProgramTest, TypedCode250FillsTheEnergyBar) {
  game::ProgressRecord r = quesdale_test::new_game_at_world3();
  r.energy = 40;
  q_.write_record(r);
  EXPECT_EQ(q_.run("3 snap before\n3.5 Alt+250\n4 snap after\n4.5 Esc\n" + SAFETY).exit_status, 0);
  const uint32_t bar = quesdale_test::palette_rgb("w3-lscp.kvd", "w3-bk1.pcx", 6);
  const uint32_t clear = quesdale_test::palette_rgb("w3-lscp.kvd", "w3-bk1.pcx", 0);
  const testkit::Image before = q_.capture("before"), after = q_.capture("after");
  auto at = [](const testkit::Image& i, int x, int y) { return i.pixels.at(y * i.width + x); };
  // The bar is energy / 2 words from x 35 on rows 4..7.
  EXPECT_EQ(at(before, 35 + 39, 5), bar);
  EXPECT_EQ(at(before, 35 + 40, 5), clear);
  EXPECT_EQ(at(after, 35 + 99, 5), bar);
  EXPECT_EQ(at(after, 35 + 100, 5), clear);
  EXPECT_EQ(q_.record_of().energy, 100);
}

TEST_F(QuesdaleProgramTest, TheBossKilledAndTheExitTakenShowTheEndPictureAndLeadToTheHub) {
  game::ProgressRecord r = quesdale_test::new_game_at_world3();
  r.has_missiles = 1;
  r.missiles = 75;
  q_.write_record(r);
  const testkit::RunResult run = q_.run(
      "2.9 snap landscape\n3 Alt+199\n7 snap boss\n7.2 +*30\n16 Right*25\n26 snap end\n"
      "27 Space\n" + SAFETY);
  EXPECT_EQ(run.exit_status, 0);
  // The landscape stage inside the border, drawn under the landscape's palette: the border's
  // rows between the bars and the window are the picture's.
  const testkit::Image border =
      quesdale_test::render_picture("misc.kvd", "brdr1.pcx", "w3-lscp.kvd", "w3-bk1.pcx");
  EXPECT_GT(quesdale_test::rows_matching(q_.capture("landscape"), border, 20, 29), SAME);
  EXPECT_GT(boss_picture_share(q_.capture("boss")), SAME);
  const testkit::Image end = quesdale_test::render_picture("endmsg.kvd", "w3-end.pcx");
  EXPECT_GT(quesdale_test::rows_matching(q_.capture("end"), end, 0, 199), SAME);
  const game::ProgressRecord written = q_.record_of();
  EXPECT_EQ(written.stage_code, game::STAGE_HUB_TO_WORLD4);
  EXPECT_EQ(written.pod(1), 1);
  EXPECT_EQ(written.pod(2), 1);
  EXPECT_EQ(written.pod(3), 1);
  EXPECT_EQ(written.has_jets, 1);
  for (const char* snap : {"landscape", "boss", "end"}) q_.keep_capture(snap);
}

TEST(QuesdaleDemoTest, TheDemoPlaysToTheBossStageAndEndsByItselfWritingNoFile) {
  QuesdaleRun q;  // no progress file
  std::string keys;
  for (int t = 2; t <= 60; t += 2) keys += std::to_string(t) + " snap s" + std::to_string(t) + "\n";
  const testkit::RunResult r = q.run(keys, {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(q.has_file("misc2.kvd"));
  bool boss_stage = false;
  for (int t = 2; t <= 60 && !boss_stage; t += 2) {
    testkit::Image snap;
    if (testkit::read_png(q.capture_path("s" + std::to_string(t)), snap)) {
      boss_stage = boss_picture_share(snap) > SAME;
    }
  }
  EXPECT_TRUE(boss_stage);
}

}  // namespace
