// quesdale.ega, world 3 of the 16-colour edition, run headless in the virtual clock from a
// progress file of a new game at stage code 5: its stages in 16 colours inside the border, the
// hero and the creatures drawn through their masks, the hero facing left drawn from his own
// left-facing images, the boss and the end picture; the rules the 16-colour edition leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "common/progress_record.h"
#include "tests/quesdale/program_support.h"

namespace {

constexpr double SAME = 0.98;  // share of pixels that must equal the picture's
const std::string SAFETY = "60 Esc\n61 F10\n";

class QuesdaleEgaRun : public testkit::ProgramRun {
 public:
  QuesdaleEgaRun() : ProgramRun("quesdale.ega") {
    write_record(quesdale_test::new_game_at_world3());
  }
  void keep_capture(const std::string& name) const {
    ProgramRun::keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures-ega");
  }
};

std::set<uint32_t> colours_of(const testkit::Image& image) {
  return std::set<uint32_t>(image.pixels.begin(), image.pixels.end());
}

// Where the picture's opaque pixels (its mask's 0) all appear in the screen, searched over the
// play window; the share of its transparent pixels that show colour 0 there (a mask that lets
// the picture's cleared key pixels through shows them black), or -1 when it is nowhere.
double black_share_where_found(const testkit::Image& screen, const testkit::Image& picture,
                               const testkit::Image& mask) {
  const uint32_t transparent = mask.pixels.empty() ? 0 : *std::max_element(
      mask.pixels.begin(), mask.pixels.end());
  for (int y = 30; y + picture.height <= 171; ++y) {
    for (int x = 30; x + picture.width <= 291; ++x) {
      bool all = true;
      int clear = 0, black = 0;
      for (int py = 0; py < picture.height && all; ++py) {
        for (int px = 0; px < picture.width; ++px) {
          const uint32_t shown = screen.at(x + px, y + py);
          if (mask.at(px, py) == transparent) {
            ++clear;
            black += shown == 0;
          } else if (shown != picture.at(px, py)) {
            all = false;
            break;
          }
        }
      }
      if (all) return clear ? static_cast<double>(black) / clear : 0;
    }
  }
  return -1;
}

TEST(QuesdaleEgaProgramTest, TheLandscapeStageInSixteenColoursInsideTheBorder) {
  QuesdaleEgaRun q;
  const testkit::RunResult r = q.run("3 snap start\n3.2 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  const testkit::Image start = q.capture("start");
  ASSERT_EQ(start.width, 320);
  ASSERT_EQ(start.height, 200);
  EXPECT_LE(colours_of(start).size(), 16u);
  const testkit::Image border =
      testkit::render_picture("misc.gxl", "brdr1.pcx", "w3-lscp.gxl", "w3-bk1.pcx");
  EXPECT_GT(testkit::rows_matching(start, border, 20, 29), SAME);
  // The play window shows the landscape's colours, not a blank.
  std::set<uint32_t> window;
  for (int y = 30; y <= 170; ++y) {
    for (int x = 30; x <= 290; ++x) window.insert(start.at(x, y));
  }
  EXPECT_GE(window.size(), 5u);
  EXPECT_EQ(q.record_of().stage_code, game::STAGE_WORLD3);
  q.keep_capture("start");
}

TEST(QuesdaleEgaProgramTest, TheHeroFacingLeftIsDrawnFromHisLeftImagesThroughTheirMasks) {
  QuesdaleEgaRun q;
  const testkit::RunResult r = q.run("2.5 Left*6\n3 snap left\n3.2 Esc\n" + SAFETY);
  EXPECT_EQ(r.exit_status, 0);
  const testkit::Image left = q.capture("left");
  ASSERT_EQ(left.width, 320);
  double found = -1;
  int image = 0;
  for (int n = 19; n <= 36 && found < 0; ++n) {
    const std::string name = "dor" + std::to_string(n);
    const testkit::Image picture = testkit::render_picture(
        "dorin.gxl", name + ".pcx", "w3-lscp.gxl", "w3-bk1.pcx");
    const testkit::Image mask = testkit::render_picture("dorin.gxl", name + ".msk");
    found = black_share_where_found(left, picture, mask);
    image = n;
  }
  ASSERT_GE(found, 0) << "no left-facing image of the hero on the screen";
  EXPECT_LT(found, 0.5) << "image " << image << " is drawn with its cleared pixels";
  q.keep_capture("left");
}

TEST(QuesdaleEgaProgramTest, TheBossKilledAndTheExitTakenShowTheEndPictureAndLeadToTheHub) {
  QuesdaleEgaRun q;
  game::ProgressRecord r = quesdale_test::new_game_at_world3();
  r.has_missiles = 1;
  r.missiles = 75;
  q.write_record(r);
  const testkit::RunResult run = q.run(
      "3 Alt+199\n7 snap boss\n7.2 +*30\n16 Right*25\n26 snap end\n27 Space\n" + SAFETY);
  EXPECT_EQ(run.exit_status, 0);
  const testkit::Image boss = testkit::render_picture("w3-boss.gxl", "w3-bkb.pcx");
  EXPECT_GT(testkit::rows_matching(q.capture("boss"), boss, 20, 33), SAME);
  EXPECT_LE(colours_of(q.capture("boss")).size(), 16u);
  const testkit::Image end = testkit::render_picture("endmsg.gxl", "w3-end.pcx");
  EXPECT_GT(testkit::rows_matching(q.capture("end"), end, 0, 199), SAME);
  const game::ProgressRecord written = q.record_of();
  EXPECT_EQ(written.stage_code, game::STAGE_HUB_TO_WORLD4);
  EXPECT_EQ(written.pod(2), 1);
  EXPECT_EQ(written.pod(3), 1);
  EXPECT_EQ(written.has_jets, 1);  // the boss's reward, as in the 256-colour edition
  for (const char* snap : {"boss", "end"}) q.keep_capture(snap);
}

}  // namespace
