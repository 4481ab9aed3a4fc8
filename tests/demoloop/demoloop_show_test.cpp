// The demo show with the game's real programs in a scratch copy of the game directory: each
// program file is wrapped by a stand-in that logs how it was started and then runs the real
// program, so one whole cycle runs as a player watches it, and the next cycle's first start
// ends the show. The cycle's machine time and wall time are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "tests/demoloop/demo_show.h"
#include "tests/title/scene_runs.h"

namespace {

namespace fs = std::filesystem;

// Every file of the directory with its bytes' size and time stamp, but the log.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> listing(const std::string& dir) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> out;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.path().filename() != "spawns.log") out[e.path().filename().string()] = {e.file_size(), e.last_write_time()};
  return out;
}

struct ShowRun {
  testkit::ScratchDir dir;
  testkit::ScratchDir capture;
  testkit::RunResult result;
  std::vector<std::string> spawns;
  double machine_seconds = 0;

  explicit ShowRun(int stop_at) {
    testkit::copy_game(dir.path());
    for (const std::string& file : demotest::SHOW_FILES) {
      const std::string real = file.substr(0, file.size() - 4) + ".real";
      fs::rename(dir.file(file), dir.file(real));
      demotest::write_stand_in(dir.file(file), stop_at, "exec ./" + real + " \"$@\"");
    }
    fs::copy_file(SCENE_CALLER, dir.file("scene_caller"));
    demotest::put_progress_file(dir.path());
  }
  void run(const std::vector<std::string>& args) {
    testkit::RunOptions options;
    options.directory = dir.path();
    options.args = {"demoloop"};
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.capture_dir = capture.path();
    options.timeout_seconds = 600;
    result = testkit::run_program("scene_caller", options);
    spawns = testkit::lines_of(dir.file("spawns.log"));
    std::istringstream out(result.output);
    std::string word;
    while (out >> word)
      if (word == "took") {
        unsigned long long ns = 0;
        out >> ns;
        machine_seconds = ns / 1e9;
      }
  }
};

TEST(DemoShow, OneWholeCycleOfTheRealProgramsThenTheIntroAgain) {
  for (bool all_intros : {true, false}) {
    std::vector<std::string> expected = demotest::cycle(all_intros);
    expected.push_back("kx1.ovl 1");
    ShowRun show(static_cast<int>(expected.size()));
    const auto before = listing(show.dir.path());
    show.run(all_intros ? std::vector<std::string>{} : std::vector<std::string>{"1"});
    // The stand-in stops the endless show with SIGTERM, which ends the chain with 128 + 15.
    ASSERT_EQ(show.result.exit_status, 143) << show.result.output;
    EXPECT_EQ(show.spawns, expected);
    // No progress file created, changed or deleted; nothing else written into the directory.
    EXPECT_EQ(listing(show.dir.path()), before);
    EXPECT_EQ(testkit::read_file(show.dir.file("misc2.kvd")), demotest::progress_bytes());
    std::printf("demo cycle%s: %.1f s of machine time in %.1f s of wall time\n", all_intros ? "" : " with \"1\"",
                show.machine_seconds, show.result.wall_seconds);
    testkit::Image shot;
    // The cycle ends with the credits' last page on the screen.
    ASSERT_TRUE(testkit::read_png(show.capture.file("final.png"), shot));
    EXPECT_EQ(scenetest::picture_mismatches(shot, show.dir.file("credits.kvd"), "endtx10.pcx"), 0);
  }
}

}  // namespace
