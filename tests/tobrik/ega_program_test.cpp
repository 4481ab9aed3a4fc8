// tobrik.ega, world 2 of the 16-colour edition, run headless in the virtual clock from a
// record at stage code 3: the cave's window holds the hero alone (no creature, no salt gun to
// pick up), Esc shows the end picture with the ship computer's voice, and the record comes back
// as it was, the stage code still 3, so that the launcher starts world 2 again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/progress_record.h"
#include "tests/halvenor/world_run.h"

namespace {

TEST(TobrikEgaProgramTest, TheWindowIsEmptyAndEscShowsTheEndPictureAndKeepsCode3) {
  testkit::ProgramRun run("tobrik.ega");
  const game::ProgressRecord in = worlds_test::prepared_record(game::STAGE_WORLD2);
  run.write_record(in);
  const testkit::RunResult r =
      run.run("3 snap screen\n3.2 Esc\n4 Space*120\n" + worlds_test::safety(40));
  EXPECT_EQ(r.exit_status, 0);

  // The screen is the cave but for the hero: every pixel below the bars' strip that differs
  // from the cave lies in one hero-sized box (a creature or the gun would widen it).
  const testkit::Image screen = run.capture("screen");
  const testkit::Image cave = testkit::render_picture("w2-lscp1.gxl", "w2-bk1.pcx");
  ASSERT_EQ(screen.width, cave.width);
  EXPECT_GT(testkit::rows_matching(screen, cave, 20, 34), worlds_test::SAME);
  int x0 = 320, x1 = -1, y0 = 200, y1 = -1;
  for (int y = 35; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (screen.at(x, y) == cave.at(x, y)) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  ASSERT_GE(x1, 0) << "no hero on the screen";
  EXPECT_LE(x1 - x0, 40) << "columns " << x0 << ".." << x1 << " differ from the cave";
  EXPECT_LE(y1 - y0, 60) << "rows " << y0 << ".." << y1 << " differ from the cave";
  EXPECT_GT(x0, 40);  // nothing lies where the salt gun would be

  // Esc: the end picture, spoken by the ship computer through the speaker.
  EXPECT_GT(testkit::rows_matching(run.capture("final"),
                                   testkit::render_picture("endmsg.gxl", "w1-end.pcx"), 0, 199),
            worlds_test::SAME);
  testkit::Wav speaker;
  ASSERT_TRUE(testkit::read_wav(run.capture_file("speaker.wav"), speaker));
  EXPECT_TRUE(std::any_of(speaker.samples.begin(), speaker.samples.end(),
                          [](int16_t s) { return s != 0; }));
  const std::vector<uint8_t> programs = testkit::read_file(run.capture_file("programs.txt"));
  EXPECT_NE(std::string(programs.begin(), programs.end()).find("start vosp.ovl computer"),
            std::string::npos);

  // Nothing granted, nothing advanced: the record as it came.
  EXPECT_EQ(run.bytes_of("misc2.kvd"), worlds_test::bytes_of_record(in));
  run.keep_capture("screen", std::string(KVD_TEST_BIN_DIR) + "/captures-ega");
}

}  // namespace
