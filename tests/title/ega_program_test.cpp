// title.ega and tarlux.ega, the title and game-end pages of the 16-colour edition, run headless:
// the main picture from "./ttl1.gxl", its two pages, and the main picture again at once, with
// no transition: every row of every screen of the run is a row of one of the three pictures,
// and the last screen is the main picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace {

constexpr double SAME = 0.98;
// Snaps every 50 ms through the first seconds (text mode while the delay is calibrated, then
// the main picture a moment), every quarter second after.
constexpr double FINE_STEP_S = 0.05, FINE_UNTIL_S = 2.0, SNAP_STEP_S = 0.25, LAST_SNAP_S = 45.0;

std::vector<double> snap_times() {
  std::vector<double> t;
  for (double s = FINE_STEP_S; s < FINE_UNTIL_S; s += FINE_STEP_S) t.push_back(s);
  for (double s = FINE_UNTIL_S; s <= LAST_SNAP_S; s += SNAP_STEP_S) t.push_back(s);
  return t;
}

struct Program {
  const char* file;
  const char* main_picture;
  const char* page1;
  const char* page2;
};
const Program PROGRAMS[] = {{"title.ega", "ttl1.pcx", "ttl1tx1.pcx", "ttl1tx2.pcx"},
                            {"tarlux.ega", "tarlux.pcx", "endgame1.pcx", "endgame2.pcx"}};

class TitleEgaProgramTest : public ::testing::TestWithParam<Program> {};

TEST_P(TitleEgaProgramTest, ThePagesThenTheMainPictureAgainWithNoTransitionFrames) {
  const Program& p = GetParam();
  testkit::ProgramRun run(p.file);
  std::string keys;
  const std::vector<double> times = snap_times();
  const int snaps = static_cast<int>(times.size());
  for (int n = 1; n <= snaps; ++n) {
    char line[48];
    std::snprintf(line, sizeof line, "%.2f snap s%d\n", times[n - 1], n);
    keys += line;
  }
  const testkit::RunResult r = run.run(keys);
  EXPECT_EQ(r.exit_status, 0);

  // The pages are shown under the main picture's palette.
  const std::vector<testkit::Image> pictures = {
      testkit::render_picture("ttl1.gxl", p.main_picture),
      testkit::render_picture("ttl1.gxl", p.page1, "ttl1.gxl", p.main_picture),
      testkit::render_picture("ttl1.gxl", p.page2, "ttl1.gxl", p.main_picture)};
  testkit::Image cleared;  // the screen the mode change leaves
  cleared.width = 320;
  cleared.height = 200;
  cleared.pixels.assign(320 * 200, 0);
  // What each snap showed while the program ran: 0 main, 1 and 2 the pages.
  std::vector<int> shown;
  for (int n = 1; n <= snaps; ++n) {
    const std::string path = run.capture_path("s" + std::to_string(n));
    if (!testkit::exists(path)) break;  // the program had ended
    const testkit::Image snap = run.capture("s" + std::to_string(n));
    if (snap.width != 320 && shown.empty()) continue;  // text mode before the first picture
    EXPECT_LE(std::set<uint32_t>(snap.pixels.begin(), snap.pixels.end()).size(), 16u);
    // A picture being drawn replaces the screen row by row (only the row being written is
    // mixed); a transition would mix two pictures within many rows.
    int mixed_rows = 0;
    for (int y = 0; y < 200; ++y) {
      bool whole_row = false;
      for (const testkit::Image& picture : pictures)
        whole_row = whole_row || testkit::rows_matching(snap, picture, y, y) > SAME;
      whole_row = whole_row || testkit::rows_matching(snap, cleared, y, y) > SAME;
      mixed_rows += !whole_row;
    }
    ASSERT_LE(mixed_rows, 1) << "snap " << n << " mixes pictures";
    int which = -1;
    for (int k = 0; k < 3 && which < 0; ++k)
      if (testkit::rows_matching(snap, pictures[k], 0, 199) > SAME) which = k;
    if (which >= 0 && (shown.empty() || shown.back() != which)) shown.push_back(which);
  }
  // The run ends as soon as the main picture is shown again: it is the last screen.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  EXPECT_GT(testkit::rows_matching(run.capture("final"), pictures[0], 0, 199), SAME);
  run.keep_capture("final", std::string(KVD_TEST_BIN_DIR) + "/captures-ega/" + p.file);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TitleEgaProgramTest, ::testing::ValuesIn(PROGRAMS),
                         [](const auto& info) {
                           return std::string(info.param.file).substr(0, 5) == "title"
                                      ? std::string("title")
                                      : std::string("tarlux");
                         });

}  // namespace
