// The credits run headless under the scene caller with marker sounds: ten pages, nine sounds
// through the sound-file player each followed by a pause, three closing samples and the final
// pause; keys cannot skip a page and are thrown away, except those typed in the final pause.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/title/scene_runs.h"

namespace {

using scenetest::Marker;

const std::vector<Marker> SOUNDS = {{"boing", 12, 600}, {"sf87", 60, 600}};
constexpr double SLOW_TICK_S = 1 / 18.2065, FAST_TICK_S = 19886 / 1193182.0;  // 18.2 Hz and 60 Hz
// A pause of s seconds counts s x 18.2 BIOS ticks; the player's first sound leaves the timer
// at 60 Hz, so every pause of the credits runs fast.
double fast_pause(double s) { return std::ceil(s * 18.2065) * FAST_TICK_S; }

TEST(Credits, TenPagesNineSoundsNinePausesThreeClosingSamplesAndTheLastPause) {
  scenetest::SceneRun first(SOUNDS);
  first.run("credits.ovl", "");
  ASSERT_EQ(first.result.exit_status, 0) << first.result.output;
  const std::vector<scenetest::Heard> heard = scenetest::heard(first.wav, SOUNDS);
  ASSERT_EQ(scenetest::describe(heard), "boing x9, sf87 x3, ");

  std::vector<double> boing_starts;
  {
    const size_t n = first.wav.samples.size();
    const int16_t v = scenetest::capture_value(12);
    for (size_t i = 1; i < n; ++i)
      if (first.wav.samples[i] == v && first.wav.samples[i - 1] != v) boing_starts.push_back(i / 16572.0);
  }
  ASSERT_EQ(boing_starts.size(), 9u);
  // The boings lie one page apart: the sound, the page's pause, the next page drawn.
  for (size_t i = 1; i < boing_starts.size(); ++i) {
    const double gap = boing_starts[i] - boing_starts[i - 1], sound_and_pause = 1200 / 16572.0 + fast_pause(10);
    EXPECT_GT(gap, sound_and_pause) << "page " << i + 1;
    EXPECT_LT(gap, sound_and_pause + 0.1) << "page " << i + 1;
  }
  // After the closing samples the 20 s pause.
  EXPECT_NEAR(first.machine_seconds - heard.back().last_end_seconds, fast_pause(20), 0.05);

  // Every page on the screen while its sound plays; page 10 after the ninth pause and at the end.
  std::string keys;
  for (size_t i = 0; i < boing_starts.size(); ++i) keys += scenetest::snap_at(boing_starts[i] + 0.01, "page" + std::to_string(i + 1));
  keys += scenetest::snap_at(boing_starts.back() + 1200 / 16572.0 + fast_pause(10) + 0.02, "page10");
  scenetest::SceneRun snapped(SOUNDS);
  snapped.run("credits.ovl", keys);
  const std::string library = snapped.dir.file("credits.kvd");
  for (int page = 1; page <= 10; ++page) {
    testkit::Image shot;
    ASSERT_TRUE(snapped.picture("page" + std::to_string(page) + ".png", shot)) << page;
    EXPECT_EQ(scenetest::picture_mismatches(shot, library, "endtx" + std::to_string(page) + ".pcx"), 0) << page;
    if (page > 1) {
      EXPECT_GT(scenetest::picture_mismatches(shot, library, "endtx" + std::to_string(page - 1) + ".pcx"), 1000);
    }
  }
  testkit::Image final_shot;
  ASSERT_TRUE(snapped.picture("final.png", final_shot));
  EXPECT_EQ(scenetest::picture_mismatches(final_shot, library, "endtx10.pcx"), 0);
}

TEST(Credits, KeysDuringThePagesAreThrownAwayAndKeysInTheLastPauseReachTheNextProgram) {
  scenetest::SceneRun quiet(SOUNDS);
  quiet.run("credits.ovl", "");
  ASSERT_TRUE(quiet.keys_left.empty());

  // Keys during page 1 (before the player's first sound), page 3 and page 9: nothing skipped.
  scenetest::SceneRun typed(SOUNDS);
  typed.run("credits.ovl", "0.2 a\n7.0 Space\n7.1 Esc\n" + std::to_string(quiet.machine_seconds - 10) + " F2\n" +
                               std::to_string(quiet.machine_seconds - 1.0) + " b\n");
  ASSERT_EQ(typed.result.exit_status, 0) << typed.result.output;
  EXPECT_EQ(scenetest::describe(scenetest::heard(typed.wav, SOUNDS)), "boing x9, sf87 x3, ");
  EXPECT_NEAR(typed.machine_seconds, quiet.machine_seconds, 0.01);
  // Only the key of the final pause is left for the next program.
  EXPECT_EQ(typed.keys_left, (std::vector<uint16_t>{0x3062}));
}

TEST(Credits, AMissingPageSoundOrPlayerOnlyLeavesTheSoundOut) {
  for (const char* missing : {"boing", "vosp.ovl"}) {
    scenetest::SceneRun run(SOUNDS);
    std::filesystem::remove(run.dir.file(missing));
    run.run("credits.ovl", "");
    ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
    EXPECT_EQ(scenetest::describe(scenetest::heard(run.wav, SOUNDS)), "sf87 x3, ") << missing;
    testkit::Image shot;
    ASSERT_TRUE(run.picture("final.png", shot));
    EXPECT_EQ(scenetest::picture_mismatches(shot, run.dir.file("credits.kvd"), "endtx10.pcx"), 0) << missing;
  }
}

TEST(Credits, AMissingClosingSampleEndsTheProgramWithTheFileError) {
  scenetest::SceneRun run(SOUNDS);
  std::filesystem::remove(run.dir.file("sf87"));
  run.run("credits.ovl", "");
  EXPECT_NE(run.screen.find("File Error!! - Aborting..."), std::string::npos) << run.result.output;
  EXPECT_TRUE(scenetest::heard(run.wav, SOUNDS).empty());
}

}  // namespace

namespace {

TEST(Credits, StartsThePlayerByItsPathWithThePageSoundAfterEachOfTheFirstNinePages) {
  scenetest::SceneRun run(SOUNDS);
  std::filesystem::remove(run.dir.file("vosp.ovl"));
  testkit::write_text(run.dir.file("vosp.ovl"), "#!/bin/sh\necho \"$0 $*\" >> player.log\n");
  std::filesystem::permissions(run.dir.file("vosp.ovl"), std::filesystem::perms::owner_all);
  run.run("credits.ovl", "");
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  std::string expected;
  for (int i = 0; i < 9; ++i) expected += "./vosp.ovl ./boing\n";
  const std::vector<uint8_t> log = testkit::read_file(run.dir.file("player.log"));
  EXPECT_EQ(std::string(log.begin(), log.end()), expected);
}

}  // namespace
