// oru.ega, the hub of the 16-colour edition, run headless in the virtual clock from a record at
// code 6 (armed, on the way to world 4): the bridge in 16 colours from its own library, the
// sights drawn through "sights.msk" at the aim point, so what flies behind them shows through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace {

constexpr int16_t CODE = 6;
// The sights' top-left corner at the start: the aim point (165, 85) less (22, 13); the last of
// their 27 rows is not drawn.
constexpr int SIGHTS_X = 143, SIGHTS_Y = 72, SIGHTS_ROWS = 26;
constexpr int SNAPS = 20;
constexpr double FIRST_SNAP_S = 2.0, SNAP_STEP_S = 0.1;

game::ProgressRecord record_at(int16_t code) {
  const int16_t w[26] = {10, 10, 10, 100, 100, code, 0, 0, 1, 1, 1, 0, 1, 4660};
  game::ProgressRecord r;
  r.from_words(w);
  return r;
}

std::string snap_name(int n) { return "s" + std::to_string(n); }

// Snaps from 2.0 s on, then Esc.
std::string snap_script() {
  std::string keys;
  char line[64];
  for (int n = 0; n < SNAPS; ++n) {
    std::snprintf(line, sizeof line, "%.2f snap %s\n", FIRST_SNAP_S + n * SNAP_STEP_S,
                  snap_name(n).c_str());
    keys += line;
  }
  std::snprintf(line, sizeof line, "%.2f Esc\n", FIRST_SNAP_S + SNAPS * SNAP_STEP_S);
  return keys + line + "60 Esc\n61 F10\n";
}

// The share of the console's edges beside the panels and the gauges (rows 120..199) that show
// the bridge picture: low while a hit flashes the palette.
double console_edges_matching(const testkit::Image& screen, const testkit::Image& bridge) {
  int same = 0, compared = 0;
  for (int y = 120; y < 200; ++y) {
    for (int x : {0, 1, 2, 3, 4, 60, 61, 62, 63, 300, 301, 302, 303}) {
      ++compared;
      same += screen.at(x, y) == bridge.at(x, y);
    }
  }
  return static_cast<double>(same) / compared;
}

TEST(HubEgaProgramTest, TheBridgeInSixteenColoursAndTheSightsThroughTheirMask) {
  testkit::ProgramRun oru("oru.ega");
  oru.write_record(record_at(CODE));
  const testkit::RunResult r = oru.run(snap_script(), {"2", "1"});
  EXPECT_EQ(r.exit_status, 0) << r.output;

  const testkit::Image first = oru.capture(snap_name(0));
  ASSERT_EQ(first.width, 320);
  ASSERT_EQ(first.height, 200);
  const std::set<uint32_t> colours(first.pixels.begin(), first.pixels.end());
  EXPECT_LE(colours.size(), 16u);
  // The bridge below the view, from "./bridge.gxl" under its own palette: the console's edges
  // beside the panels and the gauges.
  const testkit::Image bridge = testkit::render_picture("bridge.gxl", "brdg2v.pcx");
  EXPECT_GT(console_edges_matching(first, bridge), 0.95);
  // The view's rows above and below the sights hold no bridge: it is its own picture.
  EXPECT_EQ(first.at(0, 50), 0u);

  const testkit::Image sights = testkit::render_picture("bridge.gxl", "sights.pcx", "bridge.gxl",
                                                        "brdg2v.pcx");
  const testkit::Image mask = testkit::render_picture("bridge.gxl", "sights.msk");
  ASSERT_EQ(sights.width, 45);
  const uint32_t transparent = *std::max_element(mask.pixels.begin(), mask.pixels.end());
  int through = 0, in_flight_palette = 0;
  for (int n = 0; n < SNAPS; ++n) {
    const testkit::Image snap = oru.capture(snap_name(n));
    if (console_edges_matching(snap, bridge) < 0.95) continue;  // an asteroid's hit flashing
    ++in_flight_palette;
    int wrong = 0;
    for (int y = 0; y < SIGHTS_ROWS; ++y) {
      for (int x = 0; x < sights.width; ++x) {
        const uint32_t shown = snap.at(SIGHTS_X + x, SIGHTS_Y + y);
        if (mask.at(x, y) != transparent)
          wrong += shown != sights.at(x, y);
        else
          through += shown != 0;  // a copy of the picture would show its cleared black here
      }
    }
    EXPECT_EQ(wrong, 0) << "snap " << n << ": the sights' own pixels";
  }
  EXPECT_GE(in_flight_palette, SNAPS / 4);
  // Stars and hazards pass behind the sights and show through the mask's open part.
  EXPECT_GT(through, 0);
  for (int n : {0, 1})
    oru.keep_capture(snap_name(n), std::string(KVD_TEST_BIN_DIR) + "/captures-ega");
  EXPECT_EQ(oru.record_of().stage_code, CODE);  // Esc: the code is kept
}

}  // namespace
