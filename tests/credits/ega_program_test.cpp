// credits.ega, the credits of the 16-colour edition, run headless: its ten pages from
// "./credits.gxl" in turn, in 16 colours under the first page's palette, the last one staying.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace {

constexpr double SAME = 0.98;
constexpr int PAGES = 10;
constexpr double SNAP_STEP_S = 0.5, LAST_SNAP_S = 60.0;

TEST(CreditsEgaProgramTest, ShowsItsTenPagesInTurnAndEndsOnTheLast) {
  testkit::ProgramRun run("credits.ega");
  std::string keys;
  const int snaps = static_cast<int>(LAST_SNAP_S / SNAP_STEP_S);
  for (int n = 1; n <= snaps; ++n) {
    char line[48];
    std::snprintf(line, sizeof line, "%.2f snap s%d\n", n * SNAP_STEP_S, n);
    keys += line;
  }
  const testkit::RunResult r = run.run(keys);
  EXPECT_EQ(r.exit_status, 0);

  std::vector<testkit::Image> pages;
  for (int i = 1; i <= PAGES; ++i)
    pages.push_back(testkit::render_picture("credits.gxl", "endtx" + std::to_string(i) + ".pcx",
                                            "credits.gxl", "endtx1.pcx"));
  // The pages the snaps showed whole, in order.
  std::vector<int> shown;
  for (int n = 1; n <= snaps; ++n) {
    if (!testkit::exists(run.capture_path("s" + std::to_string(n)))) break;
    const testkit::Image snap = run.capture("s" + std::to_string(n));
    if (snap.width != 320) continue;
    EXPECT_LE(std::set<uint32_t>(snap.pixels.begin(), snap.pixels.end()).size(), 16u);
    for (int i = 0; i < PAGES; ++i) {
      if (testkit::rows_matching(snap, pages[i], 0, 199) > SAME) {
        if (shown.empty() || shown.back() != i + 1) shown.push_back(i + 1);
        break;
      }
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_GT(testkit::rows_matching(run.capture("final"), pages[PAGES - 1], 0, 199), SAME);
  run.keep_capture("s2", std::string(KVD_TEST_BIN_DIR) + "/captures-ega");
}

}  // namespace
