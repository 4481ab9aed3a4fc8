// kethmor.ovl run headless in the virtual clock from prepared records of a game on its way to
// world 8, with key scripts: Esc, the goal room on the map by difficulty, the snake lured into
// the pit with its rewards and the pod reached with the jets to the end picture, the fall off
// the ledge that ends the stage without a beam-out; the demo that plays and ends by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"

namespace {

constexpr double SAME = 0.98;
const std::string SAFETY = "60 Esc\n61 F10\n";

// A game at world 8, as the hub leaves it: bombs, salt shots, the screen clear and the jets,
// pods 1..8 and 11; word 13 carries a mark that must come back as it was.
game::ProgressRecord record_at_kethmor() {
  game::ProgressRecord r{};
  r.bombs = 20;
  r.salt_shots = 20;
  r.energy = r.energy_max = 150;
  r.stage_code = game::STAGE_WORLD8;
  r.has_screen_clear = r.screen_clear_charge = 1;
  r.has_bombs = r.has_salt_gun = r.has_jets = 1;
  r.difficulty = 1;
  r.reserved = 0x1234;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11}) r.pod(k) = 1;
  return r;
}

class KethmorRun : public testkit::ProgramRun {
 public:
  KethmorRun() : ProgramRun("kethmor.ovl") {}
  void keep(const std::string& name) const {
    keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures");
  }
};

double boss_picture_share(const testkit::Image& screen) {
  static const testkit::Image boss = testkit::render_picture("w8-boss1.kvd", "w8-bk3.pcx");
  return testkit::rows_matching(screen, boss, 20, 33);
}

// Pixels of the hero's crimson suit (colours 36..47) in the boss stage's window.
int suit_pixels(const testkit::Image& screen) {
  std::vector<uint32_t> suit;
  for (int c = 36; c <= 47; ++c) suit.push_back(testkit::palette_rgb("w8-boss1.kvd", "w8-bk3.pcx", c));
  int n = 0;
  for (int y = 35; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      for (uint32_t s : suit) n += screen.at(x, y) == s;
  return n;
}

// Typed code 199 at 5.5 s; Right every 0.04 s while the hero beams in and drops onto the ledge,
// then held, which keeps him at the right clamp (the lure) through the spit's knock-backs.
std::string lure_keys() {
  std::string k = "5.5 Alt+199\n";
  for (int i = 0; i < 62; ++i) k += std::to_string(8.0 + 0.04 * i) + " Right\n";
  return k + "10.6 Right*60\n";
}

TEST(KethmorProgramTest, EscOnTheLandscapeWritesTheRecordUnchangedWithCode13) {
  KethmorRun run;
  run.write_record(record_at_kethmor());
  const testkit::RunResult r = run.run("2.6 snap landscape\n3 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(run.bytes_of("misc2.kvd"), testkit::record_bytes(record_at_kethmor()));
  const testkit::Image border = testkit::render_picture("misc.kvd", "brdr1.pcx");
  EXPECT_GT(testkit::rows_matching(run.capture("landscape"), border, 20, 29), SAME);
  run.keep("landscape");
}

TEST(KethmorProgramTest, TheMapShowsTheGoalRoomSevenColumnsAlongPerDifficulty) {
  for (const auto& [difficulty, goal_column] :
       std::vector<std::pair<int16_t, int>>{{1, 7}, {3, 21}, {5, 35}}) {
    SCOPED_TRACE(difficulty);
    KethmorRun run;
    game::ProgressRecord r = record_at_kethmor();
    r.difficulty = difficulty;
    run.write_record(r);
    ASSERT_EQ(run.run("2.8 snap map\n3 Esc\n" + SAFETY).exit_status, 0);
    const testkit::Image map = run.capture("map");
    EXPECT_EQ(map.at(42 + goal_column, 186), testkit::palette_rgb("misc.kvd", "brdr1.pcx", 151));
    EXPECT_EQ(map.at(42 + 2, 186), testkit::palette_rgb("misc.kvd", "brdr1.pcx", 155));
  }
}

TEST(KethmorProgramTest, TheSnakeLuredIntoThePitWritesCode14WithPods9And10MissilesAndFullEnergy) {
  KethmorRun run;
  run.write_record(record_at_kethmor());
  const testkit::RunResult r = run.run(lure_keys() + "9 snap ledge\n16.5 snap pod\n17 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_GT(boss_picture_share(run.capture("ledge")), SAME);
  const game::ProgressRecord written = run.record_of();
  game::ProgressRecord expected = record_at_kethmor();
  expected.stage_code = game::STAGE_HUB_TO_WORLD7;
  expected.pod(9) = expected.pod(10) = 1;
  expected.has_missiles = 1;
  expected.missiles = 20;
  expected.energy_max = 250;
  expected.energy = written.energy;  // 250 less what a spit took since
  EXPECT_GE(written.energy, 240);
  EXPECT_LE(written.energy, 250);
  EXPECT_EQ(run.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
  for (const char* snap : {"ledge", "pod"}) run.keep(snap);
}

TEST(KethmorProgramTest, ThePodReachedWithTheJetsShowsTheEndPicture) {
  KethmorRun run;
  run.write_record(record_at_kethmor());
  // Up on the jets, a boost every frame, then left over the pit to the pod floating at y 75.
  std::string keys = lure_keys();
  double t = 17.0;
  for (int i = 0; i < 40; ++i, t += 0.02) keys += std::to_string(t) + " /\n";
  for (int i = 0; i < 60; ++i, t += 0.05) keys += std::to_string(t) + (i % 2 ? " /\n" : " Left\n");
  const testkit::RunResult r = run.run(keys + "26 snap end\n26.5 Space*150\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  const testkit::Image end = testkit::render_picture("endmsg.kvd", "w8-end.pcx");
  EXPECT_GT(testkit::rows_matching(run.capture("end"), end, 0, 199), SAME);
  EXPECT_EQ(run.record_of().stage_code, game::STAGE_HUB_TO_WORLD7);
  run.keep("end");
}

TEST(KethmorProgramTest, AFallOffTheLedgeEndsTheStageWithoutABeamOutAndCode13) {
  KethmorRun run;
  run.write_record(record_at_kethmor());
  // No key on the boss stage: the hero comes in short of the ledge and drops into the pit.
  std::string keys = "5.5 Alt+199\n";
  for (int i = 60; i < 160; ++i) keys += std::to_string(i / 10.0) + " snap s" + std::to_string(i) + "\n";
  const testkit::RunResult r = run.run(keys + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  const game::ProgressRecord written = run.record_of();
  EXPECT_EQ(written.stage_code, game::STAGE_WORLD8);
  // Seen on the boss stage, then gone into the pit; the program ends at once, where a beam-out
  // (nine frames and its sound, over a second) would keep it going.
  int seen = -1, gone = -1, last = -1;
  for (int i = 60; i < 160; ++i) {
    testkit::Image snap;
    if (!testkit::read_png(run.capture_path("s" + std::to_string(i)), snap)) continue;
    last = i;
    if (boss_picture_share(snap) < SAME) continue;
    const int suit = suit_pixels(snap);
    if (suit > 20 && seen < 0) seen = i;
    if (seen >= 0 && suit == 0 && gone < 0) gone = i;
  }
  ASSERT_GE(seen, 0);
  ASSERT_GE(gone, 0);
  EXPECT_LE(last - gone, 5);  // tenths of a second
}

TEST(KethmorProgramTest, TheDemoEndsByItselfWritingNoFile) {
  KethmorRun run;
  const testkit::RunResult r = run.run("", {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(run.has_file("misc2.kvd"));
}

TEST(KethmorData, TheLandscapeItsStripsAndLeapersAreMadeForTheBordersPalette) {
  for (const auto& [library, picture] : std::vector<std::pair<const char*, const char*>>{
           {"w8-lscp1.kvd", "w8-bk1.pcx"}, {"w8-lscp1.kvd", "blscp1.pcx"},
           {"w8-lscp1.kvd", "blscp3.pcx"}, {"w8-enem1.kvd", "enem1.pcx"}}) {
    SCOPED_TRACE(picture);
    for (int c = 0; c < 256; ++c) {
      ASSERT_EQ(testkit::palette_rgb(library, picture, static_cast<uint8_t>(c)),
                testkit::palette_rgb("misc.kvd", "brdr1.pcx", static_cast<uint8_t>(c)))
          << "colour " << c;
    }
  }
}

}  // namespace
