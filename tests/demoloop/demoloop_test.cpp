// The demo launcher with stand-in program files in a scratch game directory: the cycle of 25
// steps with their arguments and again from the intro, the shorter cycle with "1", programs
// that are missing passed over, and a show with nothing to start ending instead of spinning.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/demoloop/demo_show.h"

namespace {

namespace fs = std::filesystem;

struct DemoRun {
  testkit::ScratchDir dir;
  testkit::RunResult result;
  std::vector<std::string> spawns;

  DemoRun() { testkit::copy_from_game("demoloop", dir.path()); }
  void stand_ins(int stop_at, const std::vector<std::string>& left_out = {}) {
    for (const std::string& file : demotest::SHOW_FILES)
      if (std::find(left_out.begin(), left_out.end(), file) == left_out.end())
        demotest::write_stand_in(dir.file(file), stop_at);
  }
  void run(const std::vector<std::string>& args) {
    testkit::RunOptions options;
    options.directory = dir.path();
    options.args = args;
    options.timeout_seconds = 60;
    result = testkit::run_program("demoloop", options);
    if (testkit::exists(dir.file("spawns.log"))) spawns = testkit::lines_of(dir.file("spawns.log"));
  }
};

struct Case {
  const char* name;
  std::vector<std::string> args;
  bool all_intros;
};

TEST(Demoloop, RunsItsCycleInOrderAndBeginsTheNextWithTheIntro) {
  const Case cases[] = {{"no argument", {}, true},
                        {"\"1\"", {"1"}, false},
                        {"\"1x\"", {"1x"}, false},
                        {"\"x1\"", {"x1"}, true},
                        {"\"d\"", {"d"}, true}};
  for (const Case& c : cases) {
    std::vector<std::string> expected = demotest::cycle(c.all_intros);
    expected.push_back("kx1.ovl 1");
    DemoRun run;
    run.stand_ins(static_cast<int>(expected.size()));
    run.run(c.args);
    EXPECT_EQ(run.spawns, expected) << c.name;
    EXPECT_EQ(std::count(run.spawns.begin(), run.spawns.end() - 1, "kx1.ovl 1"), c.all_intros ? 7 : 1) << c.name;
  }
}

TEST(Demoloop, ReadsWritesAndDeletesNoProgressFile) {
  DemoRun run;
  demotest::put_progress_file(run.dir.path());
  const fs::file_time_type stamp = fs::last_write_time(run.dir.file("misc2.kvd"));
  run.stand_ins(2 * demotest::SHOW_FILES.size() + 30);  // two whole cycles and a bit
  run.run({});
  ASSERT_EQ(run.spawns.size(), 2 * demotest::SHOW_FILES.size() + 30);
  ASSERT_TRUE(testkit::exists(run.dir.file("misc2.kvd")));
  EXPECT_EQ(testkit::read_file(run.dir.file("misc2.kvd")), demotest::progress_bytes());
  EXPECT_EQ(fs::last_write_time(run.dir.file("misc2.kvd")), stamp);
}

TEST(Demoloop, AMissingProgramFileIsPassedOver) {
  DemoRun run;
  std::vector<std::string> expected;
  for (const std::string& step : demotest::cycle(true))
    if (step.rfind("spins.ovl", 0) != 0 && step.rfind("zendrel.ovl", 0) != 0) expected.push_back(step);
  expected.push_back("kx1.ovl 1");
  run.stand_ins(static_cast<int>(expected.size()), {"spins.ovl", "zendrel.ovl"});
  run.run({});
  EXPECT_EQ(run.spawns, expected);
}

TEST(Demoloop, AShowWithNoProgramToStartEndsInsteadOfSpinning) {
  // Only the launcher in the directory: a whole cycle of failed starts ends it with status 0.
  DemoRun run;
  run.run({});
  EXPECT_EQ(run.result.exit_status, 0) << run.result.output;
  EXPECT_TRUE(run.spawns.empty());
  EXPECT_LT(run.result.wall_seconds, 10);
}

TEST(Demoloop, StartsInTextMode) {
  // The stand-in ends the show at once; the screen is the launcher's 80 x 25 text mode.
  DemoRun run;
  run.stand_ins(1);
  testkit::ScratchDir capture;
  testkit::RunOptions options;
  options.directory = run.dir.path();
  options.capture_dir = capture.path();
  run.result = testkit::run_program("demoloop", options);
  testkit::Image shot;
  ASSERT_TRUE(testkit::read_png(capture.file("final.png"), shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 400);
}

}  // namespace
