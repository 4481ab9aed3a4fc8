// The title and game-end programs run headless under the scene caller, with marker sounds in
// place of the page theme: the main picture, the two pages each held for the four samples twice
// over, the random transition back to the main picture, and keys that change nothing and stay.
#include <gtest/gtest.h>

#include "tests/title/scene_runs.h"

namespace {

using scenetest::Marker;

// Long enough markers that a page lasts about two seconds.
const std::vector<Marker> THEME = {{"open4", 8, 2000}, {"open5", 20, 2000}, {"open6", 52, 2000}, {"open7", 64, 2000}};
constexpr double CALIBRATION_SECONDS = 18 / 18.2065;  // 18 BIOS ticks at the standard rate
constexpr double PAGE_SECONDS = 8 * 4000 / 16572.0;    // eight markers of 4000 ticks

struct Program {
  const char* file;
  const char* main_picture;
  const char* page1;
  const char* page2;
};
const Program PROGRAMS[] = {{"title.ovl", "ttl1.pcx", "ttl1tx1.pcx", "ttl1tx2.pcx"},
                            {"tarlux.ovl", "tarlux.pcx", "endgame1.pcx", "endgame2.pcx"}};

void PrintTo(const Program& p, std::ostream* os) { *os << p.file; }

class TitlePages : public ::testing::TestWithParam<Program> {};

TEST_P(TitlePages, ShowsItsPagesForEightSamplesEachAndEndsOnItsMainPicture) {
  const Program& p = GetParam();
  scenetest::SceneRun run(THEME);
  const double page1 = CALIBRATION_SECONDS + PAGE_SECONDS / 2, page2 = CALIBRATION_SECONDS + PAGE_SECONDS * 1.5;
  run.run(p.file, scenetest::snap_at(0.5, "calibrating") + scenetest::snap_at(page1, "page1") +
                      scenetest::snap_at(page2, "page2"));
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;

  // open4, 5, 6, 7 twice for each of the two pages: sixteen plays in turn.
  const std::vector<scenetest::Heard> heard = scenetest::heard(run.wav, THEME);
  std::string expected;
  for (int i = 0; i < 4; ++i) expected += "open4 x1, open5 x1, open6 x1, open7 x1, ";
  EXPECT_EQ(scenetest::describe(heard), expected);

  // The calibration's 18 ticks come first: nothing is shown (the machine is still in text
  // mode) and nothing sounds before them.
  testkit::Image shot;
  ASSERT_TRUE(run.picture("calibrating.png", shot));
  EXPECT_EQ(shot.width, 640) << "the screen was set up before the calibration ended";
  ASSERT_FALSE(heard.empty());
  EXPECT_GE(heard.front().first_seconds, CALIBRATION_SECONDS);
  EXPECT_LT(heard.front().first_seconds, CALIBRATION_SECONDS + 0.3);

  const std::string library = run.dir.file("ttl1.kvd");
  ASSERT_TRUE(run.picture("page1.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, p.page1), 0);
  ASSERT_TRUE(run.picture("page2.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, p.page2), 0);
  ASSERT_TRUE(run.picture("final.png", shot));
  EXPECT_EQ(scenetest::picture_mismatches(shot, library, p.main_picture), 0);
  // And the pages are not the main picture: the comparison tells them apart.
  EXPECT_GT(scenetest::picture_mismatches(shot, library, p.page2), 10000);

  // The closing transition waits nothing between its steps: the program ends within a short
  // time of the last sample.
  EXPECT_LT(run.machine_seconds - heard.back().last_end_seconds, 0.3) << run.machine_seconds;
}

TEST_P(TitlePages, KeysTypedDuringThePagesChangeNothingAndStayWaiting) {
  const Program& p = GetParam();
  scenetest::SceneRun quiet(THEME);
  quiet.run(p.file, "");
  scenetest::SceneRun typed(THEME);
  typed.run(p.file, "1.5 a\n2.5 F2\n4.0 Esc\n");
  ASSERT_EQ(typed.result.exit_status, 0) << typed.result.output;
  EXPECT_EQ(scenetest::describe(scenetest::heard(typed.wav, THEME)),
            scenetest::describe(scenetest::heard(quiet.wav, THEME)));
  EXPECT_NEAR(typed.machine_seconds, quiet.machine_seconds, 0.01);
  EXPECT_EQ(typed.keys_left, (std::vector<uint16_t>{0x1E61, 0x3C00, 0x011B}));
  EXPECT_TRUE(quiet.keys_left.empty());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TitlePages, ::testing::ValuesIn(PROGRAMS),
                         [](const auto& info) { return std::string(info.param.file).substr(0, std::string(info.param.file).find('.')); });

TEST(TitlePages, AMissingPageSampleEndsTheProgramWithTheFileError) {
  scenetest::SceneRun run(THEME);
  std::filesystem::remove(run.dir.file("open6"));
  run.run("title.ovl", "");
  EXPECT_NE(run.screen.find("File Error!! - Aborting..."), std::string::npos) << run.result.output;
  EXPECT_TRUE(scenetest::heard(run.wav, THEME).empty());
}

}  // namespace
