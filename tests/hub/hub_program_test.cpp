// oru.ovl run headless in the virtual clock from a prepared record: every stage's arrival and
// the code it writes, Esc, F10, a missing progress file, a missing sample, the demo flight, and
// the panels, sights and profiles where the console and the profile page put them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "format/image_library.h"
#include "format/pcx_codec.h"
#include "platform/machine/screen_render.h"
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace {

// Expected pictures are read straight from this directory, while the program under test reads the
// scratch copies, so removing a file in a test cannot disturb what render() produces.
const std::string GAME = KVD_GAME_DIR;

// The record of the checks: energy 250 of 250, difficulty 1, word 13 = 0x1234, code c.
game::ProgressRecord record_at(int16_t code) {
  // The array is positional: index 3 and 4 hold the two energies, 5 the code, 6 the difficulty.
  // Its 26 words of 16 bits make the 52 bytes checked later, and the unlike values at the front
  // let a byte comparison show swapped words.
  const int16_t w[26] = {11, 12, 13, 250, 250, code, 1, 0, 1, 1, 1, 1, 1, 0x1234, 1, 1, 1,
                         0,  0,  0,  0,   0,   0,    0, 0, 0};
  game::ProgressRecord r;
  r.from_words(w);
  return r;
}

// A picture of the game's libraries as the screen shows it under a palette.
testkit::Image render(const std::string& library, const std::string& image,
                      const std::string& palette_library, const std::string& palette_image) {
  imagelib::LibraryOpener open = [](const char* name) {
    return std::fopen((GAME + "/" + name).c_str(), "rb");
  };
  testkit::Image out;
  uint8_t header[128] = {}, palette[768] = {};
  EXPECT_EQ(imagelib::library_read_palette(open, palette_library.c_str(), palette_image.c_str(), palette),
            imagelib::KIT_OK);
  std::vector<uint8_t> indices;
  EXPECT_EQ(imagelib::library_read_rows(open, library.c_str(), image.c_str(), header,
                                        [&](uint64_t pos, uint8_t v, uint32_t n) {
                                          // Pixels arrive as runs of n equal values at a position,
                                          // so the buffer grows to the furthest end seen: a run of
                                          // 4 at 318 needs 322 entries. A run inside the present
                                          // size must not shrink it.
                                          if (indices.size() < pos + n) indices.resize(pos + n);
                                          for (uint32_t i = 0; i < n; ++i) indices[pos + i] = v;
                                        }),
            imagelib::KIT_OK)
      << image;
  out.width = imagelib::pcx_width(header);
  out.height = imagelib::pcx_height(header);
  const int stride = imagelib::pcx_bytes_per_line(header);
  // The colour registers' 6 bits as the screen shows them.
  auto rgb = [&](uint8_t i) {
    // The shift binds tighter than the or, so the first component ends in bits 16..23 and the
    // third in bits 0..7. Screen and picture are compared as these packed values.
    uint32_t c = 0;
    for (int k = 0; k < 3; ++k) c = c << 8 | pc::dac_to_8bit(palette[i * 3 + k]);
    return c;
  };
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Rows are stored at the line length from the header, which may exceed the width, so the
      // offset uses the stride. Positions no run reached are shown as colour 0.
      const size_t at = static_cast<size_t>(y) * stride + x;
      out.pixels.push_back(rgb(at < indices.size() ? indices[at] : 0));
    }
  return out;
}

// Share of the picture's pixels (columns 0..cols-1, all rows) the screen shows at (x, y).
double shown_share(const testkit::Image& screen, const testkit::Image& picture, int x, int y,
                   int cols = 0) {
  // Zero stands for the whole width; a smaller count leaves out columns at the right edge, as the
  // check of the turning planet needs.
  if (cols == 0) cols = picture.width;
  // An image that is empty or too small is reported as a failure here, before the loops index past
  // its pixels.
  if (screen.pixels.empty() || x + cols > screen.width || y + picture.height > screen.height) {
    ADD_FAILURE() << "the picture does not fit the screen there";
    return 0;
  }
  int same = 0, all = 0;
  for (int py = 0; py < picture.height; ++py)
    for (int px = 0; px < cols; ++px) {
      ++all;
      // Each comparison adds 0 or 1. When every pixel agrees the two counts are equal and the
      // quotient is exactly 1.0, which is why callers may compare the share with 1.0 directly.
      same += screen.pixels[(y + py) * screen.width + x + px] == picture.pixels[py * picture.width + px];
    }
  return all ? static_cast<double>(same) / all : 0;
}

// Fixture with two scratch directories: the program runs in dir_, where its record is also
// written, and the pictures taken go to capture_. Runs within one test share both, so a test that
// starts the program twice has to consider what the first run left.
class HubRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The progress file misc2.kvd is deliberately absent from this list: a test that needs a
    // record writes one, and the others start without it.
    for (const char* f : {"oru.ovl", "misc.kvd", "bridge.kvd", "insts.kvd", "hyphole.kvd", "elecp.kvd",
                          "astroids.kvd", "pods.kvd", "regn.kvd", "halvn.kvd", "quesd.kvd", "lum.kvd",
                          "zendr.kvd", "keth.kvd", "artica.kvd", "pspin.kvd", "endmsg.kvd", "sf1",
                          "sf20", "sf34", "sf13", "hit", "computer"})
      testkit::copy_from_game(f, dir_.path());
  }
  void write_record(const game::ProgressRecord& r) {
    testkit::write_file(dir_.file("misc2.kvd"), testkit::record_bytes(r));
  }
  // The keys text holds one event per line, a time followed by a key name or by "snap" and a
  // picture name. An event timed after the program has ended leaves no picture, and the tests use
  // this to prove that a run was already over.
  testkit::RunResult run(const std::vector<std::string>& args, const std::string& keys) {
    testkit::RunOptions o;
    o.directory = dir_.path();
    o.args = args;
    o.keys = keys;
    o.capture_dir = capture_.path();
    return testkit::run_program("oru.ovl", o);
  }
  bool has(const std::string& name) const { return testkit::exists(dir_.file(name)); }
  std::vector<uint8_t> file(const std::string& name) const { return testkit::read_file(dir_.file(name)); }
  // No size is checked here, so a caller that relies on the fields asserts the 52 bytes first.
  game::ProgressRecord record() const {
    game::ProgressRecord r;
    const std::vector<uint8_t> b = file("misc2.kvd");
    game::record_from_bytes(r, b.data(), b.size());
    return r;
  }
  testkit::Image snap(const std::string& name) const {
    testkit::Image i;
    // A picture that cannot be read fails the test without stopping it, so the caller still
    // receives an image and goes on; tests that index by a fixed width assert that width first.
    EXPECT_TRUE(testkit::read_png(capture_.file(name + ".png"), i)) << name;
    return i;
  }
  bool has_snap(const std::string& name) const { return testkit::exists(capture_.file(name + ".png")); }
  testkit::ScratchDir dir_;
  testkit::ScratchDir capture_;
};

// One arrival: the code in the record at the start, the arguments, and what must be found
// afterwards. In the table below next_code is entry_code plus one, for example 9 becomes 10.
struct ArrivalCase {
  int16_t entry_code;
  std::vector<std::string> args;
  int16_t next_code;
  bool hazards;  // the energy may drop in steps of 5
  const char* profile;
  // Selects both the palette the profile is expected under and whether the planet's rectangle is
  // checked separately.
  bool spins;
};

TEST_F(HubRun, EveryStageArrivesAndWritesItsNextStageCode) {
  const std::vector<ArrivalCase> cases = {
      {1, {"0", "0"}, 2, false, "w1-prof.pcx", false},
      {4, {"1", "0"}, 5, true, "w3-prof.pcx", true},
      {6, {"2", "1"}, 7, true, "w4-prof.pcx", true},
      {9, {"3", "1"}, 10, false, "w6-prof.pcx", true},
      {12, {"4", "1"}, 13, true, "w8-prof.pcx", true},
      {14, {"5", "1"}, 15, true, "w7-prof.pcx", true},
  };
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.args[0]);
    write_record(record_at(c.entry_code));
    // Enter at 300 answers the profile page and should end the run, so the picture at 400 must not
    // exist.
    const testkit::RunResult r = run(c.args, "300 Enter\n400 snap late\n");
    EXPECT_EQ(r.exit_status, 0);
    ASSERT_EQ(file("misc2.kvd").size(), 52u);
    game::ProgressRecord expected = record_at(c.next_code);
    game::ProgressRecord got = record();
    EXPECT_EQ(got.stage_code, c.next_code);
    const int lost = 250 - got.energy;
    if (c.hazards) {
      // Needed beside the remainder check: an energy that rose by 5 gives -5, whose remainder is
      // also 0.
      EXPECT_GE(lost, 0);
      EXPECT_EQ(lost % 5, 0);
    } else {
      EXPECT_EQ(lost, 0);
    }
    // The energy found is copied into the expectation, so the byte comparison that follows
    // tolerates a loss there but no change in any other word.
    expected.energy = got.energy;
    EXPECT_EQ(file("misc2.kvd"), testkit::record_bytes(expected)) << "only energy and the code change";
    EXPECT_FALSE(has_snap("late")) << "the run ends with the key at the profile";
    // The profile is on the screen, under the palette of the last turning planet in stages 1..5.
    const testkit::Image screen = snap("final");
    const testkit::Image profile = c.spins ? render("endmsg.kvd", c.profile, "pspin.kvd", "pspin5.pcx")
                                           : render("endmsg.kvd", c.profile, "endmsg.kvd", c.profile);
    ASSERT_EQ(screen.width, 320);
    int same = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        if (c.spins && x >= 10 && x < 48 && y >= 30 && y < 70) continue;  // the turning planet
        same += screen.pixels[y * 320 + x] == profile.pixels[y * 320 + x];
      }
    // With a planet, 38 * 40 = 1520 pixels are left out and 62480 remain, of which more than 61855
    // must match.
    EXPECT_GT(same, 0.99 * (320 * 200 - (c.spins ? 38 * 40 : 0)));
    if (c.spins) {
      // One of the five spin frames, without its two rightmost columns.
      double best = 0;
      // Which frame is showing when the run ends is not fixed by the test, so each is tried and
      // the best must match completely. All are rendered under the palette of the fifth, the one
      // the profile is compared under.
      for (int n = 1; n <= 5; ++n) {
        const testkit::Image spin = render("pspin.kvd", "pspin" + std::to_string(n) + ".pcx", "pspin.kvd", "pspin5.pcx");
        best = std::max(best, shown_share(screen, spin, 10, 30, spin.width - 2));
      }
      EXPECT_EQ(best, 1.0);
    }
  }
}

TEST_F(HubRun, EscInFlightWritesTheRecordUnchanged) {
  // Code 9 is an arrival code of the table above and 42 is not; both must come back as they were,
  // so the code is not replaced by one derived from the stage.
  for (int16_t code : {9, 42}) {
    write_record(record_at(code));
    const testkit::RunResult r = run({"3", "1"}, "1.0 Esc\n300 Enter\n");
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(file("misc2.kvd"), testkit::record_bytes(record_at(code)));
    const testkit::Image screen = snap("final");
    EXPECT_EQ(screen.width, 320) << "still the bridge in graphics mode";
  }
}

TEST_F(HubRun, F10WritesQuitAndStaysInGraphicsMode) {
  write_record(record_at(9));
  const testkit::RunResult r = run({"3", "1"}, "1.0 F10\n300 Enter\n");
  EXPECT_EQ(r.exit_status, 0);
  // Only the code becomes 99; the energy and the other words must be those the run started with.
  EXPECT_EQ(file("misc2.kvd"), testkit::record_bytes(record_at(99)));
  const testkit::Image screen = snap("final");
  EXPECT_EQ(screen.width, 320);
  EXPECT_EQ(screen.height, 200);
}

TEST_F(HubRun, WithoutAProgressFileItEndsAtOnceWritingNothing) {
  // A stage with its second argument and a lone "d" are both tried, since neither may start
  // without a record.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"2", "1"}, std::vector<std::string>{"d"}}) {
    const testkit::RunResult r = run(args, "1.0 snap flight\n");
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_FALSE(has("misc2.kvd"));
    EXPECT_FALSE(has_snap("flight"));
    // The text screen is captured 640 pixels wide and the graphics mode 320, so the width alone
    // tells which one the program ended in.
    EXPECT_EQ(snap("final").width, 640) << "the text screen: nothing was shown";
  }
}

TEST_F(HubRun, AMissingSampleEndsWithTheFileErrorAfterTheRecordWasTaken) {
  // Only the scratch copy goes; SetUp copies the sample again for the next test.
  std::remove(dir_.file("sf34").c_str());
  write_record(record_at(9));
  const testkit::RunResult r = run({"3", "1"}, "1.0 snap flight\n");
  EXPECT_EQ(r.exit_status, 1);  // the file error is a failure
  EXPECT_FALSE(has_snap("flight"));
  EXPECT_FALSE(has("misc2.kvd")) << "read and deleted before the samples load";
  // The message in the console's colour at the top left, over the loading picture.
  const testkit::Image screen = snap("final");
  ASSERT_EQ(screen.width, 320);
  const testkit::Image loading = render("misc.kvd", "loading.pcx", "misc.kvd", "loading.pcx");
  int changed = 0;
  // The strip is 208 by 8 pixels, 1664 in all. More than 100 differing from the loading picture
  // are enough to show that text was drawn, without fixing its wording.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 26 * 8; ++x) changed += screen.pixels[y * 320 + x] != loading.pixels[y * 320 + x];
  EXPECT_GT(changed, 100);
  int same = 0;
  // Starting at index 2560 skips the eight message rows and leaves 192 rows, or 61440 pixels.
  for (int i = 8 * 320; i < 200 * 320; ++i) same += screen.pixels[i] == loading.pixels[i];
  EXPECT_GT(same, 0.99 * 192 * 320) << "the rest is the loading picture";
}

TEST_F(HubRun, DemoFlightPlaysToTheProfileAndLeavesTheFileAlone) {
  // Without a file.
  testkit::RunResult r = run({"3", "1", "d"}, "120 snap late\n");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(has_snap("late")) << "the demo ends by itself";
  EXPECT_FALSE(has("misc2.kvd"));
  const testkit::Image profile = render("endmsg.kvd", "w6-prof.pcx", "pspin.kvd", "pspin5.pcx");
  // The planet's rectangle is at most 1520 of 64000 pixels, about 2.4 percent, so a share above
  // 0.97 still holds if all of it differs.
  EXPECT_GT(shown_share(snap("final"), profile, 0, 0), 0.97);  // all but the turning planet
  // With one: untouched.
  write_record(record_at(6));
  r = run({"2", "1", "d"}, "300 snap late\n");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(has_snap("late"));
  EXPECT_EQ(file("misc2.kvd"), testkit::record_bytes(record_at(6)));
}

TEST_F(HubRun, PanelsAndSightsStandWhereTheConsoleHasThem) {
  write_record(record_at(12));
  run({"4", "1"}, "2.0 snap flight\n2.1 Esc\n");
  // Taken into memory before the second run, which uses the same picture name.
  const testkit::Image screen = snap("flight");
  // Panels are rendered under the bridge's palette, not their own, because that is the one in
  // force during the flight and the comparison is by colour.
  const auto flight = [](const std::string& lib, const std::string& pic) {
    return render(lib, pic, "bridge.kvd", "brdg2v.pcx");
  };
  EXPECT_EQ(shown_share(screen, flight("keth.kvd", "kethprof.pcx"), 59, 12), 1.0);
  EXPECT_EQ(shown_share(screen, flight("keth.kvd", "txt1.pcx"), 127, 9), 1.0);
  EXPECT_EQ(shown_share(screen, flight("keth.kvd", "txt2.pcx"), 69, 135), 1.0);
  EXPECT_EQ(shown_share(screen, flight("keth.kvd", "txt3.pcx"), 189, 135), 1.0);
  EXPECT_EQ(shown_share(screen, flight("keth.kvd", "txt4.pcx"), 129, 170), 1.0);
  // The stage-0 flight shows the hole's panels, and no sights when unarmed.
  write_record(record_at(1));
  run({"x"}, "2.0 snap flight\n2.1 Esc\n");
  const testkit::Image hole = snap("flight");
  EXPECT_EQ(shown_share(hole, flight("hyphole.kvd", "hyprof.pcx"), 59, 12), 1.0);
  EXPECT_EQ(shown_share(hole, flight("hyphole.kvd", "txt1.pcx"), 127, 9), 1.0);
  const testkit::Image sights = flight("bridge.kvd", "sights.pcx");
  // The sights' background is recognised by its displayed colour, read from column 0 of row 45 of
  // the bridge picture. Any sights pixel of that same colour is skipped as well.
  const uint32_t key = flight("bridge.kvd", "brdg2v.pcx").pixels[45 * 320];  // colour 0
  auto sights_shown = [&](const testkit::Image& s) {
    int on = 0, lit = 0;
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 44; ++x) {
        const uint32_t p = sights.pixels[y * sights.width + x];
        if (p == key) continue;
        ++lit;
        // The sights are 44 by 26 with their corner at (143, 72), so their middle is (143 + 22, 72
        // + 13) = (165, 85). Only lit pixels count, as the view shows through the others.
        on += s.pixels[(72 + y) * 320 + 143 + x] == p;
      }
    return static_cast<double>(on) / lit;
  };
  EXPECT_GT(sights_shown(screen), 0.95) << "around the aim point (165, 85)";
  // A low bound instead of zero, because the view behind may match a few sights pixels by chance.
  EXPECT_LT(sights_shown(hole), 0.2);
}

}  // namespace
