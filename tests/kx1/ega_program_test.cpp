// kx1.ega, the intro and main menu of the 16-colour edition, run headless: the logo sliding in
// from the left edge through its mask over the title, the box with the notice standing at once
// at (1, 191) as the intro's last screen; the menu from "./misc.gxl".
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace {

using testkit::Image;

constexpr int NOTICE_X = 1, NOTICE_Y = 191;

// The pixels of the screen's rectangle that differ from the picture shown with its top-left
// corner at (x0, y0).
int differing(const Image& screen, const Image& picture, int x0, int y0, int x1, int y1, int x2,
              int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += screen.at(x, y) != picture.at(x - x0, y - y0);
  return n;
}

std::set<uint32_t> colours_of(const Image& image) {
  return std::set<uint32_t>(image.pixels.begin(), image.pixels.end());
}

TEST(IntroEgaProgramTest, TheSlidesThenTheBoxWithTheNoticeStandingAtOnce) {
  testkit::ProgramRun run("kx1.ega");
  std::string keys;
  for (int i = 1; i <= 40; ++i)
    keys += std::to_string(i / 10.0) + " snap s" + std::to_string(i) + "\n";
  const testkit::RunResult r = run.run(keys, {"1"});
  EXPECT_EQ(r.exit_status, 0) << r.output;

  // A slide's frame: the title's top rows untouched, the logo over it, drawn through its mask
  // (where the mask is open the title shows).
  const Image title = testkit::render_picture("ttl1.gxl", "ttl1.pcx");
  const Image logo = testkit::render_picture("ttl1.gxl", "velkor.pcx", "ttl1.gxl", "ttl1.pcx");
  const Image mask = testkit::render_picture("ttl1.gxl", "velkor.msk");
  int slides = 0;
  for (int i = 1; i <= 40; ++i) {
    Image s;
    if (!testkit::read_png(run.capture_path("s" + std::to_string(i)), s) || s.width != 320)
      continue;
    if (differing(s, title, 0, 0, 0, 0, 319, 70) != 0) continue;
    // Where is the logo? Its rows 75..100, at the x where its opaque pixels all show.
    const uint32_t open = *std::max_element(mask.pixels.begin(), mask.pixels.end());
    for (int x = 0; x + logo.width <= 320; ++x) {
      int wrong = 0, through = 0, clear = 0;
      for (int y = 0; y < logo.height - 1; ++y) {
        for (int lx = 0; lx < logo.width - 2; ++lx) {
          const uint32_t shown = s.at(x + lx, 75 + y);
          if (mask.at(lx, y) == open) {
            ++clear;
            through += shown == title.at(x + lx, 75 + y);
          } else {
            wrong += shown != logo.at(lx, y);
          }
        }
      }
      if (wrong == 0 && clear > 0) {
        EXPECT_GT(static_cast<double>(through) / clear, 0.9) << "snap " << i << " at x " << x;
        ++slides;
        break;
      }
    }
  }
  EXPECT_GT(slides, 0) << "no slide frame with the logo";

  const Image screen = run.capture("final");
  ASSERT_EQ(screen.width, 320);
  EXPECT_LE(colours_of(screen).size(), 16u);
  const Image box = testkit::render_picture("ttl1.gxl", "box2a.pcx");
  const Image notice = testkit::render_picture("ttl1.gxl", "copyr.pcx", "ttl1.gxl", "box2a.pcx");
  EXPECT_EQ(differing(screen, box, 0, 0, 0, 0, 319, NOTICE_Y - 1), 0);
  const int notice_bottom = std::min(199, NOTICE_Y + notice.height - 1);
  EXPECT_EQ(differing(screen, notice, NOTICE_X, NOTICE_Y, NOTICE_X, NOTICE_Y, 319, notice_bottom),
            0);
  EXPECT_EQ(differing(screen, box, 0, 0, 0, NOTICE_Y, 0, notice_bottom), 0);  // column 0: the box
  run.keep_capture("final", KVD_TEST_BIN_DIR "/captures-ega/intro");
}

TEST(MenuEgaProgramTest, TheMenuPictureUntilAKey) {
  testkit::ProgramRun run("kx1.ega");
  const testkit::RunResult r = run.run("2 snap menu\n3 a\n");
  EXPECT_EQ(r.exit_status, 0) << r.output;
  const Image menu = testkit::render_picture("misc.gxl", "menu.pcx");
  for (const char* snap : {"menu", "final"}) {
    const Image screen = run.capture(snap);
    ASSERT_EQ(screen.width, 320) << snap;
    EXPECT_EQ(differing(screen, menu, 0, 0, 0, 0, 319, 199), 0) << snap;
    EXPECT_LE(colours_of(screen).size(), 16u) << snap;
  }
  run.keep_capture("menu", KVD_TEST_BIN_DIR "/captures-ega");
}

}  // namespace
