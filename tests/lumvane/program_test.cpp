// lumvane.ovl run headless in the virtual clock in a scratch copy of the game directory, from
// a progress file at Lumvane's code: the landscape with its strips and Esc, code 199 to the
// boss stage (which does not end at once), the boss killed by the screen clear writing
// Lumorra's code with its rewards, and the demo that ends by itself writing no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"

namespace {

constexpr double SAME = 0.98;
const std::string SAFETY = "60 Alt+250\n61 Esc\n62 F10\n";
constexpr int LEFT = 30, RIGHT = 289;  // the play window's columns on the screen
constexpr int STRIP_Y[] = {0, 29, 80, 109};
constexpr int STRIP_H[] = {0, 52, 30, 25};
constexpr int GROUND_TOP = 109 + 25;

// A prepared record at Lumvane: no bombs, 20 salt shots, 100 of 100 energy, salt gun and jets,
// difficulty 1, word 13 marked, pods 1..3.
game::ProgressRecord record_at_lumvane() {
  game::ProgressRecord r{};
  r.salt_shots = 20;
  r.energy = r.energy_max = 100;
  r.stage_code = game::STAGE_WORLD4;
  r.has_salt_gun = 1;
  r.has_jets = 1;
  r.difficulty = 1;
  r.reserved = 0x1234;
  for (int k = 1; k <= 3; ++k) r.pod(k) = 1;
  return r;
}

// Share of the pixels of columns x0..x1, rows y0..y1 that equal the picture's.
double region_matching(const testkit::Image& a, const testkit::Image& b, int x0, int x1, int y0, int y1) {
  int same = 0, all = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x, ++all) same += a.pixels[y * a.width + x] == b.pixels[y * b.width + x];
  return all ? static_cast<double>(same) / all : 0;
}

// The best share of a screen row's window columns equal to a turned picture row: the strip's
// row at some phase, the picture looping every `period` columns.
double best_rotation(const testkit::Image& screen, int y, const testkit::Image& strip, int v) {
  const int period = strip.width - 2;
  double best = 0;
  for (int phase = 0; phase < period; ++phase) {
    int same = 0;
    for (int s = LEFT; s <= RIGHT; ++s)
      same += screen.pixels[y * 320 + s] == strip.pixels[v * strip.width + (s + phase) % period];
    best = std::max(best, same / double(RIGHT - LEFT + 1));
  }
  return best;
}

class LumvaneProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { run_.write_record(record_at_lumvane()); }
  void keep(const std::string& name) const {
    run_.keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures");
  }
  testkit::ProgramRun run_{"lumvane.ovl"};
};

TEST_F(LumvaneProgramTest, TheLandscapeShowsItsStripsOverTheMoorAndEscWritesTheRecordAsItWas) {
  const testkit::RunResult r = run_.run("3 snap land\n3.3 Alt+250\n3.6 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(record_at_lumvane()));
  const testkit::Image land = run_.capture("land");
  keep("land");
  // The border in its own palette above the window, the bars' rows left out.
  const testkit::Image border = testkit::render_picture("misc.kvd", "brdr1.pcx");
  int same = 0, all = 0;
  for (int y = 0; y < 30; ++y) {
    if ((y >= 4 && y <= 7) || (y >= 14 && y <= 17)) continue;
    for (int x = 0; x < 320; ++x, ++all) same += land.pixels[y * 320 + x] == border.pixels[y * 320 + x];
  }
  EXPECT_GT(same / double(all), SAME);
  // Below the strips, the moor as the landscape has it (the wrap point not moved yet); the
  // hero, the rain and the creatures cover some of it.
  const testkit::Image moor = testkit::render_picture("w4-lscp1.kvd", "w4-bk1.pcx", "misc.kvd", "brdr1.pcx");
  EXPECT_GT(region_matching(land, moor, LEFT, RIGHT, GROUND_TOP, 169), 0.85);
  // Each row of the strips is its picture's row turned round the strip's place, no seam in it
  // (the rain and the lightning cross it).
  int rows = 0, rotated = 0;
  for (int i = 1; i <= 3; ++i) {
    const testkit::Image strip =
        testkit::render_picture("w4-lscp1.kvd", "blscp" + std::to_string(i) + ".pcx", "misc.kvd", "brdr1.pcx");
    ASSERT_EQ(strip.width, i == 3 ? 264 : 266);
    const int last = i < 3 ? STRIP_Y[i + 1] - 1 : STRIP_Y[3] + STRIP_H[3] - 1;  // the next strip covers the rest
    for (int y = std::max(30, STRIP_Y[i]); y <= last; ++y, ++rows)
      rotated += best_rotation(land, y, strip, y - STRIP_Y[i]) > 0.8;
  }
  EXPECT_GT(rotated, rows * 9 / 10) << rotated << " of " << rows;
}

TEST_F(LumvaneProgramTest, Code199LeadsToTheBossStageWhichCode199OnlyResets) {
  const testkit::RunResult r = run_.run("3 Alt+199\n8.5 snap boss\n9 Alt+199\n10 snap boss2\n10.5 Alt+250\n11 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  const testkit::Image bk = testkit::render_picture("w4-boss1.kvd", "w4-bk1e.pcx");
  for (const char* snap : {"boss", "boss2"}) {
    SCOPED_TRACE(snap);
    EXPECT_GT(testkit::rows_matching(run_.capture(snap), bk, 20, 33), SAME);
  }
  keep("boss");
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(record_at_lumvane()));
}

TEST_F(LumvaneProgramTest, TheBossKilledByTheScreenClearWritesWorld5sCodeRewardsAndPods) {
  game::ProgressRecord start = record_at_lumvane();
  start.has_screen_clear = start.screen_clear_charge = 1;
  run_.write_record(start);
  const testkit::RunResult r = run_.run("3 Alt+199\n9 `\n9.6 `\n13 snap dead\n13.5 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  game::ProgressRecord expected = start;
  expected.bombs = 20;
  expected.energy = expected.energy_max = 150;
  expected.stage_code = game::STAGE_WORLD5;
  expected.screen_clear_charge = 0;  // spent
  expected.has_bombs = 1;
  for (int k = 4; k <= 6; ++k) expected.pod(k) = 1;
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
  if (testkit::exists(run_.capture_path("dead"))) keep("dead");
}

TEST(LumvaneDemoTest, TheDemoReachesTheBossStageAndEndsByItselfWritingNoFile) {
  testkit::ProgramRun run("lumvane.ovl");
  std::string keys;
  for (int t = 2; t <= 120; t += 2) keys += std::to_string(t) + " snap s" + std::to_string(t) + "\n";
  keys += "600 F10\n";
  const testkit::RunResult r = run.run(keys, {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(run.has_file("misc2.kvd"));
  EXPECT_EQ(run.capture("final").width, 320);  // no F10: it ended by itself
  const testkit::Image bk = testkit::render_picture("w4-boss1.kvd", "w4-bk1e.pcx");
  bool boss_stage = false;
  for (int t = 2; t <= 120 && !boss_stage; t += 2) {
    testkit::Image snap;
    if (testkit::read_png(run.capture_path("s" + std::to_string(t)), snap))
      boss_stage = testkit::rows_matching(snap, bk, 20, 33) > SAME;
  }
  EXPECT_TRUE(boss_stage);
}

}  // namespace
