// The ship story run headless under the scene caller with marker sounds: four passes of the
// turning ship, each stopping on its image while the story line plays and its panel appears,
// the closing picture; a waiting key shortens the story and is never read.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/title/scene_runs.h"

namespace {

using scenetest::Marker;

const std::vector<Marker> SOUNDS = {{"ssss", 12, 300}, {"sss", 60, 600}};
constexpr double STEP_SECONDS = 600 / 16572.0;  // one playing of the ship's marker
constexpr int16_t PANEL_X = 35, PANEL_Y = 162, SHIP_X = 39, SHIP_Y = 27;

// Where each ship step begins in the capture.
std::vector<double> step_starts(const testkit::Wav& wav) {
  std::vector<double> starts;
  const int16_t v = scenetest::capture_value(12);
  size_t run = 0;
  for (size_t i = 0; i < wav.samples.size(); ++i) {
    if (wav.samples[i] == v) {
      if (run % 600 == 0) starts.push_back(i / 16572.0);
      ++run;
    } else {
      run = 0;
    }
  }
  return starts;
}

TEST(ShipStory, FourPassesOf25_25_26_27StepsEachEndingOnItsImageUnderItsPanel) {
  scenetest::SceneRun first(SOUNDS);
  first.run("spins.ovl", "");
  ASSERT_EQ(first.result.exit_status, 0) << first.result.output;
  const std::vector<scenetest::Heard> heard = scenetest::heard(first.wav, SOUNDS);
  EXPECT_EQ(scenetest::describe(heard), "ssss x25, sss x1, ssss x25, sss x1, ssss x26, sss x1, ssss x27, sss x1, ");
  EXPECT_EQ(scenetest::count_of(heard, "ssss"), 103);
  ASSERT_EQ(heard.size(), 8u);

  // Just after each story line its panel stands under the ship image the pass stopped on.
  std::string keys;
  for (int pass = 0; pass < 4; ++pass) keys += scenetest::snap_at(heard[2 * pass + 1].last_end_seconds + 0.1, "pass" + std::to_string(pass + 1));
  keys += scenetest::snap_at(heard[0].first_seconds + STEP_SECONDS / 2, "start");
  scenetest::SceneRun snapped(SOUNDS);
  snapped.run("spins.ovl", keys);
  const std::string library = snapped.dir.file("ship1r.kvd");
  const int images[4] = {1, 2, 4, 7};
  for (int pass = 0; pass < 4; ++pass) {
    testkit::Image shot;
    ASSERT_TRUE(snapped.picture("pass" + std::to_string(pass + 1) + ".png", shot));
    const std::string panel = "sstxt" + std::to_string(pass + 2) + ".pcx";
    const std::string ship = "shp" + std::to_string(images[pass]) + ".pcx";
    EXPECT_EQ(scenetest::picture_mismatches(shot, library, panel, PANEL_X, PANEL_Y), 0) << panel;
    EXPECT_EQ(scenetest::picture_mismatches(shot, library, ship, SHIP_X, SHIP_Y), 0) << ship;
    EXPECT_GT(scenetest::picture_mismatches(shot, library, "shp10.pcx", SHIP_X, SHIP_Y), 500) << ship;
  }
  // During the first step: the border, the first panel and the first ship image.
  testkit::Image shot;
  ASSERT_TRUE(snapped.picture("start.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, "sstxt1.pcx", PANEL_X, PANEL_Y), 0);
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, "shp1.pcx", SHIP_X, SHIP_Y), 0);
  EXPECT_LT(scenetest::picture_mismatches(shot, library, "shpbrdr.pcx"), 320 * 200 - 242 * 130 - 280 * 36 + 1);
  ASSERT_TRUE(snapped.picture("final.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, "shp13.pcx"), 0);
  EXPECT_TRUE(snapped.keys_left.empty());
}

TEST(ShipStory, AKeyDuringTheFirstPassEndsItsStepsAndSkipsTheLaterPasses) {
  scenetest::SceneRun first(SOUNDS);
  first.run("spins.ovl", "");
  const std::vector<double> starts = step_starts(first.wav);
  ASSERT_GE(starts.size(), 24u);
  // The key arrives in the middle of step 5: the run of 24 ends after it (index 6), then the
  // ship turns on to its stop index 2: eight more steps, 13 in all.
  scenetest::SceneRun run(SOUNDS);
  run.run("spins.ovl", std::to_string(starts[4] + STEP_SECONDS / 2) + " a\n");
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  EXPECT_EQ(scenetest::describe(scenetest::heard(run.wav, SOUNDS)), "ssss x13, sss x1, ");
  // The key was never read.
  EXPECT_EQ(run.keys_left, (std::vector<uint16_t>{0x1E61}));
  // The panel's pause is skipped; the final pause (5 s at 60 Hz) and the closing transition follow.
  EXPECT_LT(run.machine_seconds, first.machine_seconds);
  testkit::Image shot;
  ASSERT_TRUE(run.picture("final.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, run.dir.file("ship1r.kvd"), "shp13.pcx"), 0);
}

TEST(ShipStory, AKeyWaitingBeforeTheFirstPassSkipsAllFour) {
  scenetest::SceneRun first(SOUNDS);
  first.run("spins.ovl", "");
  const double first_step = scenetest::heard(first.wav, SOUNDS).front().first_seconds;
  scenetest::SceneRun run(SOUNDS);
  run.run("spins.ovl", "0.01 Space\n" + scenetest::snap_at(first_step + 1.0, "waiting"));
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  // No sound at all: the border, the first panel and the first ship image stay for the final
  // pause, at the standard timer rate since no sample has played.
  EXPECT_TRUE(scenetest::heard(run.wav, SOUNDS).empty());
  EXPECT_EQ(run.keys_left, (std::vector<uint16_t>{0x3920}));
  EXPECT_GT(run.machine_seconds, first_step + 5.0);
  const std::string library = run.dir.file("ship1r.kvd");
  testkit::Image shot;
  ASSERT_TRUE(run.picture("waiting.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, "sstxt1.pcx", PANEL_X, PANEL_Y), 0);
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, "shp1.pcx", SHIP_X, SHIP_Y), 0);
  ASSERT_TRUE(run.picture("final.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, "shp13.pcx"), 0);
}

TEST(ShipStory, AMissingSampleEndsTheProgramWithTheFileError) {
  for (const char* missing : {"sss", "ssss"}) {
    scenetest::SceneRun run(SOUNDS);
    std::filesystem::remove(run.dir.file(missing));
    run.run("spins.ovl", "");
    EXPECT_NE(run.screen.find("File Error!! - Aborting..."), std::string::npos) << missing;
    EXPECT_TRUE(scenetest::heard(run.wav, SOUNDS).empty()) << missing;
  }
}

}  // namespace
