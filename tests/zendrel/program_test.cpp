// zendrel.ovl run headless in the virtual clock in a scratch copy of the game directory, from
// a progress file at world 6's code: the three stages with their borders and strips, the
// strips following the arrow keys, the floor draining the hero to his death, the witch's talks
// and what her second one writes, her exit, and the demo that ends by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"

namespace {

constexpr double SAME = 0.98;
const std::string SAFETY = "60 Alt+250\n61 Esc\n62 F10\n";
constexpr int LEFT = 30, RIGHT = 289;

game::ProgressRecord record_at_zendrel() {
  game::ProgressRecord r{};
  r.bombs = 20;
  r.salt_shots = 20;
  r.energy = r.energy_max = 150;
  r.stage_code = game::STAGE_WORLD6;
  r.has_bombs = r.has_salt_gun = r.has_jets = 1;
  r.difficulty = 1;
  r.reserved = 0x1234;
  for (int k = 1; k <= 8; ++k) r.pod(k) = 1;
  return r;
}

double region_matching(const testkit::Image& a, const testkit::Image& b, int x0, int x1, int y0, int y1,
                       int shift = 0) {
  int same = 0, all = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x, ++all) same += a.pixels[y * a.width + x] == b.pixels[y * b.width + x + shift];
  return all ? static_cast<double>(same) / all : 0;
}

// Rows of the screen outside the bars' rows equal to the picture's.
double strip_rows_matching(const testkit::Image& screen, const testkit::Image& picture, int last_row) {
  int same = 0, all = 0;
  for (int y = 0; y <= last_row; ++y) {
    if ((y >= 4 && y <= 7) || (y >= 14 && y <= 17)) continue;
    for (int x = 0; x < 320; ++x, ++all) same += screen.pixels[y * 320 + x] == picture.pixels[y * 320 + x];
  }
  return same / double(all);
}

class ZendrelProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { run_.write_record(record_at_zendrel()); }
  void keep(const std::string& name) const {
    run_.keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures");
  }
  testkit::ProgramRun run_{"zendrel.ovl"};
};

TEST_F(ZendrelProgramTest, TheThreeStagesEachWithItsBorderAndEscWritesTheRecordAsItWas) {
  const testkit::RunResult r = run_.run(
      "3.0 snap a\n3.4 snap b\n3.6 Alt+199\n9 snap par\n9.5 Alt+199\n15.5 snap boss\n16 Alt+199\n"
      "17 snap boss2\n17.5 Alt+250\n18 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(record_at_zendrel()));
  const testkit::Image a = run_.capture("a"), b = run_.capture("b");
  // The swamp: the border in its own palette; the bog water drifts on its own (the sky moves
  // only when the view scrolls, which a gloop's knock can make it do).
  EXPECT_GT(strip_rows_matching(a, testkit::render_picture("misc.kvd", "brdr1.pcx"), 29), SAME);
  EXPECT_LT(region_matching(a, b, LEFT, RIGHT, 123, 169), 0.6);  // the bog water has moved
  // The parallax stage: the same border under the marsh's palette.
  const testkit::Image par = run_.capture("par");
  EXPECT_GT(strip_rows_matching(par, testkit::render_picture("misc.kvd", "brdr1.pcx", "w6-lscp2.kvd", "w6-bk2.pcx"), 29),
            SAME);
  // The witch's stage, which code 199 only resets.
  const testkit::Image bk = testkit::render_picture("w6-boss1.kvd", "w6-bk3.pcx");
  for (const char* snap : {"boss", "boss2"}) EXPECT_GT(strip_rows_matching(run_.capture(snap), bk, 24), SAME) << snap;
  for (const char* snap : {"a", "par", "boss"}) keep(snap);
}

TEST_F(ZendrelProgramTest, OnTheParallaxStageTheStripsMoveOnlyWithTheArrowKeysByTheirDepth) {
  const testkit::RunResult r =
      run_.run("3 Alt+199\n9.5 snap p0\n10 Left\n10.5 snap p1\n11 snap p2\n11.5 Alt+250\n12 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(record_at_zendrel()));
  const testkit::Image p0 = run_.capture("p0"), p1 = run_.capture("p1"), p2 = run_.capture("p2");
  keep("p1");
  // One Left key: one scroll step (2 px) and the strip's own 2 px (strip 1) or 4 px (strip 2),
  // to the right; the landscape above them moves with the scroll step only. The hero's
  // columns are left out.
  auto moved = [&](int y0, int y1, int shift) {
    return (region_matching(p1, p0, 60, 120, y0, y1, -shift) + region_matching(p1, p0, 190, 280, y0, y1, -shift)) / 2;
  };
  EXPECT_GT(moved(30, 99, 2), 0.9);
  EXPECT_GT(moved(102, 120, 4), 0.9);
  EXPECT_GT(moved(130, 168, 6), 0.9);
  EXPECT_GT(moved(130, 168, 6), moved(130, 168, 4) + 0.1);
  // Without a key nothing moves.
  EXPECT_GT(region_matching(p2, p1, LEFT, RIGHT, 100, 168), 0.97);
}

TEST(ZendrelDrainTest, TheSwampFloorDrainsTheHeroToHisDeath) {
  testkit::ProgramRun run("zendrel.ovl");
  game::ProgressRecord start = record_at_zendrel();
  start.energy = 100;
  start.energy_max = 100;
  start.difficulty = 2;
  run.write_record(start);
  const testkit::RunResult r = run.run("3.2 snap e1\n3.8 snap e2\n60 F10\n");
  EXPECT_EQ(r.exit_status, 0);
  game::ProgressRecord expected = start;
  expected.energy = 50;  // the death writes energy_max / difficulty
  EXPECT_EQ(run.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
  EXPECT_EQ(run.capture("final").width, 320);  // ended by itself, not by F10
  // The energy bar shrinks as he stands in the swamp.
  auto bar = [&](const testkit::Image& s) {
    int lit = 0;
    for (int x = 35; x < 290; ++x) lit += s.pixels[5 * 320 + x] != 0;
    return lit;
  };
  EXPECT_LT(bar(run.capture("e2")), bar(run.capture("e1")));
}

TEST_F(ZendrelProgramTest, TheWitchsTalksGiveTheScreenClearPod11AndTheEndScenesCodeThenHerExit) {
  const std::string talks =
      "3 Alt+199\n9 Alt+199\n15 Right*4\n17 F5\n17.3 snap t1\n17.4 x\n17.8 x\n18.2 x\n19 F5\n19.3 snap t2\n"
      "19.4 x\n";
  game::ProgressRecord expected = record_at_zendrel();
  expected.stage_code = game::STAGE_WORLD6_END;
  expected.has_screen_clear = expected.screen_clear_charge = 1;
  expected.pod(11) = 1;
  {
    SCOPED_TRACE("two talks, then Esc");
    const testkit::RunResult r = run_.run(talks + "25 Alt+250\n26 Esc\n" + SAFETY);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
    for (const auto& [snap, picture] : {std::pair{"t1", "wtalk1a.pcx"}, {"t2", "wtalk2.pcx"}}) {
      const testkit::Image shown = run_.capture(snap);
      const testkit::Image talk = testkit::render_picture("w6-boss1.kvd", picture);
      int same = 0;
      for (int y = 0; y < talk.height; ++y)
        for (int x = 0; x < talk.width; ++x) same += shown.pixels[(25 + y) * 320 + 2 + x] == talk.pixels[y * talk.width + x];
      EXPECT_GT(same / double(talk.width * talk.height), SAME) << snap;
    }
    keep("t2");
  }
  {
    SCOPED_TRACE("the third talk and the exit");
    run_.write_record(record_at_zendrel());
    const testkit::RunResult r =
        run_.run(talks + "25 F5\n25.3 snap t3\n25.4 x\n26.5 Alt+250\n27 Right*9\n45 F10\n" + SAFETY);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
    EXPECT_EQ(run_.capture("final").width, 320);  // the exit ended it, not F10
  }
}

TEST(ZendrelDemoTest, TheDemoEndsByItselfWritingNoFile) {
  testkit::ProgramRun run("zendrel.ovl");
  const testkit::RunResult r = run.run("900 F10\n", {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(run.has_file("misc2.kvd"));
  EXPECT_EQ(run.capture("final").width, 320);
}

}  // namespace
