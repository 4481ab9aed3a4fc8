// tobrik.ovl run headless in the virtual clock: whichever way the hero leaves the one screen
// (Esc, or the salt gun touched), the record holds the gun, 20 salt shots and the stage code
// raised by one, and the end picture "w1-end.pcx" is shown once with the ship computer's voice;
// the demo ends by itself writing no file.
#include <gtest/gtest.h>

#include <string>

#include "common/progress_record.h"
#include "tests/halvenor/world_run.h"

namespace {

using worlds_test::WorldRun;

TEST(TobrikProgramTest, EitherWayOutGrantsTheSaltGunRaisesTheCodeAndShowsTheEndPictureOnce) {
  struct Case {
    const char* name;
    int16_t stage_code, salt_shots, has_salt_gun;
    std::string keys;
  };
  // Esc soon after the beam-in; or walking left into the gun (the window's left clamp is x 5;
  // the gun's centre is 25).
  const std::string esc = "3 Esc\n4 Space*120\n", touch = "3 Left*20\n9 Space*120\n";
  const Case cases[] = {
      {"Esc, as halvenor writes it", game::STAGE_WORLD2, 0, 0, esc},
      {"Esc, with salt shots to spare", game::STAGE_WORLD2, 50, 0, esc},
      {"Esc, from another code", 7, 5, 1, esc},
      {"the gun touched", game::STAGE_WORLD2, 0, 0, touch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun w("tobrik.ovl");
    game::ProgressRecord in = worlds_test::prepared_record(c.stage_code);
    in.salt_shots = c.salt_shots;
    in.has_salt_gun = c.has_salt_gun;
    w.write_record(in);
    const testkit::RunResult r = w.run_fresh(c.keys + worlds_test::safety(40));
    EXPECT_EQ(r.exit_status, 0);
    game::ProgressRecord expected = in;
    expected.stage_code = static_cast<int16_t>(c.stage_code + 1);
    expected.salt_shots = 20;
    expected.has_salt_gun = 1;
    EXPECT_EQ(w.bytes_of("misc2.kvd"), worlds_test::bytes_of_record(expected));
    EXPECT_EQ(w.voices(), (std::vector<std::string>{"computer"}));
    EXPECT_GT(worlds_test::end_picture_share(w.capture("final"), "w1-end.pcx"), worlds_test::SAME);
  }
}

TEST(TobrikProgramTest, TheScreenShowsTheCaveWithTheSaltGunOnItsFloor) {
  WorldRun w("tobrik.ovl");
  w.write_record(worlds_test::prepared_record(game::STAGE_WORLD2));
  ASSERT_EQ(w.run_fresh("3 snap screen\n3.2 Esc\n4 Space*120\n" + worlds_test::safety(40)).exit_status, 0);
  const testkit::Image screen = w.capture("screen");
  const testkit::Image cave = testkit::render_picture("w2-lscp1.kvd", "w2-bk1.pcx");
  // The picture stands in place of the border: the bars' strip and the cave.
  EXPECT_GT(testkit::rows_matching(screen, cave, 20, 34), worlds_test::SAME);
  // The gun on the floor at the left: its pixels differ from the cave's there.
  int differ = 0;
  for (int y = 180; y < 195; ++y)
    for (int x = 10; x < 40; ++x) differ += screen.pixels[y * 320 + x] != cave.pixels[y * 320 + x];
  EXPECT_GT(differ, 80);
  w.keep_capture("screen");
}

TEST(TobrikDemoTest, TheDemoEndsByItselfWritingNoFile) {
  WorldRun w("tobrik.ovl");  // no progress file
  const testkit::RunResult r = w.run_fresh("", {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(w.has_file("misc2.kvd"));
  EXPECT_EQ(w.voices(), (std::vector<std::string>{"computer"}));
  EXPECT_GT(worlds_test::end_picture_share(w.capture("final"), "w1-end.pcx"), worlds_test::SAME);
}

}  // namespace
