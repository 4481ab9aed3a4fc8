// lumorra.ovl run headless in the virtual clock from prepared records of a game on its way to
// Lumorra, with key scripts: Esc on either stage, the goal room on the map by difficulty, the
// goal code to the boss, the boss killed and the pod taken to the end picture; the demo that
// plays and ends by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"

namespace {

constexpr double SAME = 0.98;  // share of pixels that must equal the picture's
// Ends a run whose script did not lead where it should.
const std::string SAFETY = "60 Esc\n61 F10\n";

// A game at Lumorra, as Lumvane's boss leaves it: bombs and salt shots, the jets, pods 1..6;
// word 13 carries a mark that must come back as it was.
game::ProgressRecord at_lumorra() {
  game::ProgressRecord r{};
  r.bombs = 20;
  r.salt_shots = 20;
  r.energy = r.energy_max = 150;
  r.stage_code = game::STAGE_WORLD5;
  r.has_bombs = r.has_salt_gun = r.has_jets = 1;
  r.difficulty = 1;
  r.reserved = 0x1234;
  for (int k = 1; k <= 6; ++k) r.pod(k) = 1;
  return r;
}

class LumorraRun : public testkit::ProgramRun {
 public:
  LumorraRun() : ProgramRun("lumorra.ovl") {}
  void keep(const std::string& name) const {
    keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures");
  }
};

double boss_picture_share(const testkit::Image& screen) {
  static const testkit::Image boss = testkit::render_picture("w5-boss1.kvd", "w5-bk1e.pcx");
  return testkit::rows_matching(screen, boss, 20, 33);
}

TEST(LumorraProgramTest, EscOnTheLandscapeWritesTheRecordUnchangedWithCode8) {
  LumorraRun run;
  run.write_record(at_lumorra());
  const testkit::RunResult r = run.run("2.6 snap landscape\n3 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(run.bytes_of("misc2.kvd"), testkit::record_bytes(at_lumorra()));
  // The landscape inside the border, all of it under the border's own palette.
  const testkit::Image border = testkit::render_picture("misc.kvd", "brdr1.pcx");
  EXPECT_GT(testkit::rows_matching(run.capture("landscape"), border, 20, 29), SAME);
  run.keep("landscape");
}

TEST(LumorraProgramTest, TheMapShowsTheGoalRoomFurtherRightTheHigherTheDifficulty) {
  for (const auto& [difficulty, goal_column] :
       std::vector<std::pair<int16_t, int>>{{1, 15}, {3, 25}, {5, 35}}) {
    SCOPED_TRACE(difficulty);
    LumorraRun run;
    game::ProgressRecord r = at_lumorra();
    r.difficulty = difficulty;
    run.write_record(r);
    ASSERT_EQ(run.run("2.8 snap map\n3 Esc\n" + SAFETY).exit_status, 0);
    const testkit::Image map = run.capture("map");
    EXPECT_EQ(map.at(42 + goal_column, 186), testkit::palette_rgb("misc.kvd", "brdr1.pcx", 151));
    EXPECT_EQ(map.at(42 + 2, 186), testkit::palette_rgb("misc.kvd", "brdr1.pcx", 155));
  }
}

TEST(LumorraProgramTest, EscOnTheBossStageWritesCode8) {
  LumorraRun run;
  run.write_record(at_lumorra());
  const testkit::RunResult r = run.run("3 Alt+199\n9 snap boss\n9.5 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_GT(boss_picture_share(run.capture("boss")), SAME);
  game::ProgressRecord expected = at_lumorra();
  expected.energy = run.record_of().energy;  // whatever the spit took
  EXPECT_LE(expected.energy, 150);
  EXPECT_EQ(run.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
}

TEST(LumorraProgramTest, TheBossKilledWritesCode9WithPods7And8AndThePodShowsTheEndPicture) {
  LumorraRun run;
  game::ProgressRecord prepared = at_lumorra();
  prepared.has_screen_clear = prepared.screen_clear_charge = 1;
  run.write_record(prepared);
  // The screen clear kills the boss; the sweep left then right crosses its pod wherever it
  // came down (x 60..250).
  // The end picture comes when the pod is touched, early in the sweep or late: snaps every
  // half second look for it.
  std::string keys = "3 Alt+199\n9 snap boss\n9.5 `\n12 snap dead\n13 Left*40\n18 Right*60\n";
  for (int k = 28; k <= 70; ++k) keys += std::to_string(k / 2.0) + " snap t" + std::to_string(k) + "\n";
  const testkit::RunResult r = run.run(keys + "36 Space*150\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  const testkit::Image boss = run.capture("boss"), dead = run.capture("dead");
  EXPECT_GT(boss_picture_share(boss), SAME);
  // The bar colour in the strip before, the window over the strip after the death.
  const uint32_t bar = testkit::palette_rgb("w5-boss1.kvd", "w5-bk1e.pcx", 6);
  EXPECT_EQ(boss.at(36, 5), bar);
  EXPECT_NE(dead.at(36, 5), bar);
  const testkit::Image end = testkit::render_picture("endmsg.kvd", "w5-end.pcx");
  std::string end_snap;
  for (int k = 28; k <= 70 && end_snap.empty(); ++k) {
    testkit::Image snap;
    const std::string name = "t" + std::to_string(k);
    if (testkit::read_png(run.capture_path(name), snap) && testkit::rows_matching(snap, end, 0, 199) > SAME)
      end_snap = name;
  }
  ASSERT_FALSE(end_snap.empty()) << "the end picture is never shown";
  const game::ProgressRecord written = run.record_of();
  game::ProgressRecord expected = prepared;
  expected.stage_code = game::STAGE_HUB_TO_WORLD6;
  expected.pod(7) = expected.pod(8) = 1;
  expected.screen_clear_charge = 0;
  expected.energy = written.energy;  // whatever the spit took
  EXPECT_EQ(run.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
  EXPECT_EQ(written.has_jets, 1);
  EXPECT_LE(written.energy, 150);
  for (const std::string& snap : {std::string("boss"), std::string("dead"), end_snap}) run.keep(snap);
}

TEST(LumorraProgramTest, TheDemoPlaysToTheBossAndEndsByItselfWritingNoFile) {
  LumorraRun run;  // no progress file
  std::string keys;
  for (int t = 5; t <= 280; t += 5) keys += std::to_string(t) + " snap s" + std::to_string(t) + "\n";
  const testkit::RunResult r = run.run(keys, {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(run.has_file("misc2.kvd"));
  bool boss_stage = false;
  for (int t = 5; t <= 280 && !boss_stage; t += 5) {
    testkit::Image snap;
    if (testkit::read_png(run.capture_path("s" + std::to_string(t)), snap)) {
      boss_stage = boss_picture_share(snap) > SAME;
    }
  }
  EXPECT_TRUE(boss_stage);
}

}  // namespace

namespace {

// The landscape stage takes its palette from the border: the landscape and what it draws over
// it are made for that palette, colour for colour.
TEST(LumorraData, TheLandscapeAndItsCreaturesAreMadeForTheBordersPalette) {
  for (const auto& [library, picture] : std::vector<std::pair<const char*, const char*>>{
           {"w5-lscp.kvd", "w5-bk1.pcx"}, {"w5-lscp.kvd", "flscp1.pcx"}, {"w5-enem1.kvd", "enemy1.pcx"}}) {
    SCOPED_TRACE(picture);
    for (int c = 0; c < 256; ++c) {
      ASSERT_EQ(testkit::palette_rgb(library, picture, static_cast<uint8_t>(c)),
                testkit::palette_rgb("misc.kvd", "brdr1.pcx", static_cast<uint8_t>(c)))
          << "colour " << c;
    }
  }
}

}  // namespace
