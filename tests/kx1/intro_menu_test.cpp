// kx1.ovl headless: the intro's slides ("presents" reads straight), its last picture; the menu's
// samples in turn until a key waits; the launcher with the real intro and menu, a stand-in hub.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace {

using testkit::Image;

// The pixels of rows first..last that differ between the screen and the picture shown at y0.
int rows_differing(const Image& screen, const Image& picture, int y0, int first, int last) {
  int differing = 0;
  for (int y = first; y <= last; ++y)
    for (int x = 0; x < picture.width && x < screen.width; ++x)
      differing += screen.pixels[y * screen.width + x] != picture.pixels[(y - y0) * picture.width + x];
  return differing;
}

double seconds_of(const std::string& wav) {
  testkit::Wav w;
  EXPECT_TRUE(testkit::read_wav(wav, w));
  return w.rate ? static_cast<double>(w.samples.size()) / w.rate : 0;
}

TEST(Intro, EndsOnTheEmptyBridgeOrTheNoticeUnderTheBoxsPalette) {
  for (const char* argument : {"1", "1x"}) {
    testkit::ProgramRun run("kx1.ovl");
    const testkit::RunResult r = run.run("", {argument});
    EXPECT_EQ(r.exit_status, 0) << r.output;
    const Image screen = run.capture("final");
    ASSERT_EQ(screen.width, 320) << argument;
    if (run.has_file("bridge.kvd")) {
      // The closing transition leaves the empty bridge whole, under the box's palette.
      const Image bridge = testkit::render_picture("bridge.kvd", "blankv.pcx", "ttl1.kvd", "box2a.pcx");
      EXPECT_EQ(rows_differing(screen, bridge, 0, 0, 199), 0) << argument;
    } else {
      // Without the bridge picture the transition shows nothing: the box with the notice's
      // top eight rows in the bottom eight screen rows.
      const Image box = testkit::render_picture("ttl1.kvd", "box2a.pcx");
      const Image notice = testkit::render_picture("ttl1.kvd", "copyr.pcx", "ttl1.kvd", "box2a.pcx");
      EXPECT_EQ(rows_differing(screen, box, 0, 0, 191), 0) << argument;
      EXPECT_EQ(rows_differing(screen, notice, 192, 192, 199), 0) << argument;
    }
    run.keep_capture("final", KVD_TEST_BIN_DIR "/intro-" + std::string(argument));
  }
}

TEST(Intro, PresentsReadsStraightUnderTheLogoOnceBothHaveArrived) {
  // Snaps every tenth of a second through the end of the slides; the last one that still shows
  // the title picture's top rows is the slides' last frame.
  std::string keys;
  for (int i = 20; i <= 80; ++i) keys += std::to_string(i / 10.0) + " snap s" + std::to_string(i) + "\n";
  testkit::ProgramRun run("kx1.ovl");
  run.run(keys, {"1"});
  const Image title = testkit::render_picture("ttl1.kvd", "ttl1.pcx");
  Image last;
  int last_at = 0;
  for (int i = 20; i <= 80; ++i) {
    Image s;
    if (!testkit::read_png(run.capture_path("s" + std::to_string(i)), s)) continue;
    if (rows_differing(s, title, 0, 0, 70) == 0) last = s, last_at = i;
  }
  ASSERT_GT(last.width, 0) << "no frame of the slides";
  run.keep_capture("s" + std::to_string(last_at), KVD_TEST_BIN_DIR "/intro-slides");
  // "presents" at rows 102..108 from x 133: the P's stem is one straight column of seven lit
  // pixels (a sheared picture would put it on a slant), and the columns on both sides of it
  // show the title through the word's colour-0 pixels.
  auto differs = [&](int x, int y) { return last.pixels[y * 320 + x] != title.pixels[y * 320 + x]; };
  for (int y = 102; y <= 108; ++y) EXPECT_TRUE(differs(133, y)) << "row " << y;
  int beside = 0;
  for (int y = 103; y <= 107; ++y) beside += differs(135, y);  // inside the P's bowl
  EXPECT_LT(beside, 3);
  // The logo rests at x 81..220, rows 75..100; above it the title is untouched.
  int logo = 0;
  for (int y = 75; y <= 100; ++y)
    for (int x = 81; x <= 220; ++x) logo += differs(x, y);
  EXPECT_GT(logo, 1000);
  for (int x = 0; x < 320; ++x) EXPECT_FALSE(differs(x, 74)) << x;
}

TEST(Menu, PlaysItsSamplesInTurnUntilAKeyWaitsAndEndsOnTheMenuPicture) {
  // menu1 2.4 s, menu2 2.4 s, menu3 2.6 s: a key pressed while one plays ends the menu when
  // that one has ended.
  struct Case {
    double key_at;
    double played;  // seconds of samples
  };
  const Case cases[] = {{1.0, 2.4}, {3.0, 4.8}, {6.0, 7.4}, {8.0, 9.8}};
  const Image menu = testkit::render_picture("misc.kvd", "menu.pcx");
  for (const Case& c : cases) {
    testkit::ProgramRun run("kx1.ovl");
    const testkit::RunResult r = run.run(std::to_string(c.key_at) + " a\n");
    EXPECT_EQ(r.exit_status, 0) << r.output;
    EXPECT_NEAR(seconds_of(run.capture_file("speaker.wav")), c.played, 0.15) << "key at " << c.key_at;
    const Image screen = run.capture("final");
    ASSERT_EQ(screen.width, 320);
    EXPECT_EQ(rows_differing(screen, menu, 0, 0, 199), 0);
  }
}

// The launcher over the real intro and menu, the hub a stand-in that logs what it sees.
class LauncherWithMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string oru = run_.file("oru.ovl");
    std::remove(oru.c_str());
    testkit::write_file(oru, testkit::read_file(KVD_SOURCE_DIR "/tests/launcher/stand_in.sh"));
    ASSERT_EQ(chmod(oru.c_str(), 0755), 0);
    testkit::write_text(run_.file("oru.ovl.act"), "code 99\n");
  }
  std::string log() const {
    std::ifstream in(run_.file("stand_in.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  testkit::ProgramRun run_{"launcher"};
};

// The intro lasts about 11 s of machine time; keys typed before the menu's flush are lost.
constexpr double AFTER_INTRO = 16;

TEST_F(LauncherWithMenu, F2AtTheMenuStartsTheFirstHubWithTheNewGameRecord) {
  std::ostringstream keys;
  keys << "3 F2\n" << AFTER_INTRO << " snap menu\n" << AFTER_INTRO + 0.5 << " F2\n" << AFTER_INTRO + 8 << " F4\n";
  const testkit::RunResult r = run_.run(keys.str(), {"k"});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(log(), "oru.ovl 0 0 | 0 0 0 100 100 1 0 0 0 0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0\n");
  EXPECT_FALSE(run_.has_file("misc2.kvd"));
  const Image menu = testkit::render_picture("misc.kvd", "menu.pcx");
  EXPECT_EQ(rows_differing(run_.capture("menu"), menu, 0, 0, 199), 0);
  EXPECT_EQ(run_.capture("final").width, 640);  // F4: text mode
  // The intro with its box sound through the player, the menu, the first hub, the menu again.
  const std::vector<std::string> expected = {
      "start launcher k", "start kx1.ovl 1", "start vosp.ovl sf11", "end vosp.ovl 0", "end kx1.ovl 0",
      "start kx1.ovl",    "end kx1.ovl 0",   "start oru.ovl 0 0",   "end oru.ovl 0",  "start kx1.ovl",
      "end kx1.ovl 0",    "end launcher 0"};
  EXPECT_EQ(testkit::program_events(run_.capture_directory()), expected);
}

TEST_F(LauncherWithMenu, TheLoadPromptAndItsMessageArePrintedOverTheMenuPicture) {
  std::ostringstream keys;
  keys << AFTER_INTRO << " F3\n";
  double at = AFTER_INTRO + 3;  // the menu sample then playing ends first
  for (char c : std::string("nosave")) keys << (at += 0.1) << " " << c << "\n";
  keys << at + 0.1 << " Enter\n" << at + 0.4 << " snap prompt\n" << at + 6 << " F4\n";
  const testkit::RunResult r = run_.run(keys.str(), {"k"});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(log(), "");  // no game
  run_.keep_capture("prompt", KVD_TEST_BIN_DIR "/launcher-prompt");
  const Image screen = run_.capture("prompt");
  const Image menu = testkit::render_picture("misc.kvd", "menu.pcx");
  ASSERT_EQ(screen.width, 320);
  // Text rows 17 and 19 (pixels 128..135, 144..151) carry the prompt, the name and the
  // message; the menu's keys above them are untouched.
  EXPECT_GT(rows_differing(screen, menu, 0, 128, 135), 100);
  EXPECT_GT(rows_differing(screen, menu, 0, 144, 151), 200);
  EXPECT_EQ(rows_differing(screen, menu, 0, 0, 120), 0);
}

}  // namespace
