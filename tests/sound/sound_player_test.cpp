// The sound-file player run headless: the length and the pitch of what the speaker played, a
// caller that spawns it, and the files it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/test_sounds.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr double TICK_HZ = snd::DRIVER_TICK_HZ;
constexpr uint64_t TICK_CLOCKS = 72;

// Ticks a sound file lasts: (data bytes before its first 0, or to its end, + 1) x ticks per byte.
uint64_t ticks_of_file(const std::vector<uint8_t>& file) {
  uint64_t held = file[fixtures::TICKS_OFFSET] == 0 ? 256 : file[fixtures::TICKS_OFFSET];
  uint64_t n = 0;
  while (fixtures::HEADER_SIZE + n < file.size() && file[fixtures::HEADER_SIZE + n] != 0) ++n;
  return (n + 1) * held;
}

struct PlayerRun {
  testkit::ScratchDir dir;
  testkit::ScratchDir capture;
  testkit::RunResult result;
  testkit::Wav wav;

  PlayerRun() { testkit::copy_from_game("vosp.ovl", dir.path()); }
  void put_test_sound(const std::string& name) { fs::copy_file(fs::path(TEST_SOUNDS_DIR) / name, dir.file(name)); }
  void run(const std::vector<std::string>& args, bool virtual_clock = true) {
    testkit::RunOptions options;
    options.directory = dir.path();
    options.args = args;
    options.capture_dir = capture.path();
    options.virtual_clock = virtual_clock;
    result = testkit::run_program("vosp.ovl", options);
    testkit::read_wav(capture.file("speaker.wav"), wav);
  }
};

// The caller's report: "key value" lines, and the text screen's rows.
struct CallerReport {
  std::map<std::string, uint64_t> values;
  std::vector<std::string> screen;
};

CallerReport parse_report(const std::string& output) {
  CallerReport report;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("screen ", 0) == 0) {
      auto space = line.find(' ', 7);
      report.screen.push_back(line.substr(space + 1));
      continue;
    }
    std::istringstream fields(line);
    std::string key;
    unsigned long long value = 0;
    if (fields >> key >> value) report.values[key] = value;
  }
  return report;
}

struct CallerRun {
  testkit::ScratchDir dir;
  testkit::RunResult result;
  CallerReport report;

  CallerRun() {
    testkit::copy_from_game("vosp.ovl", dir.path());
    fs::copy_file(SOUND_CALLER, dir.file("caller.ovl"));
  }
  void run(const std::vector<std::string>& args) {
    testkit::RunOptions options;
    options.directory = dir.path();
    options.args = args;
    result = testkit::run_program("caller.ovl", options);
    report = parse_report(result.output);
  }
};

TEST(SoundPlayer, TheCapturedSoundLastsNPlusOneTimesTicksPerSample) {
  struct Case {
    std::string name;
    std::vector<uint8_t> file;  // empty: a test sound of the build
  } cases[] = {
      {"sweep", {}},
      {"chord", {}},
      {"noise", {}},
      {"square", {}},
      {"empty", fixtures::sound_file(0, {})},             // 256 ticks of the idle pulse
      {"one", fixtures::sound_file(1, {40})},
      {"held", fixtures::sound_file(0, {20, 50, 30})},    // 4 x 256 ticks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRun run;
    std::vector<uint8_t> file = c.file;
    if (file.empty()) {
      run.put_test_sound(c.name);
      file = testkit::read_file(run.dir.file(c.name));
    } else {
      testkit::write_file(run.dir.file(c.name), file);
    }
    run.run({c.name});
    ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
    ASSERT_EQ(run.wav.rate, 16572);
    uint64_t expected = ticks_of_file(file);
    double seconds = static_cast<double>(run.wav.samples.size()) / run.wav.rate;
    std::printf("%-7s %6llu ticks expected, %6zu captured: %.4f s\n", c.name.c_str(),
                static_cast<unsigned long long>(expected), run.wav.samples.size(), seconds);
    EXPECT_NEAR(seconds, expected / TICK_HZ, 1.0 / TICK_HZ);
  }
}

// Goertzel power of one frequency over the samples.
double power_at(const std::vector<double>& x, double rate, double f) {
  double w = 2 * fixtures::PI * f / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (double v : x) {
    double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

TEST(SoundPlayer, TheSquareWaveSoundsAtItsFundamental) {
  PlayerRun run;
  run.put_test_sound("square");
  run.run({"square"});
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  // The data part: after the first N ticks of idle pulse, before the end.
  size_t begin = 1 + fixtures::SQUARE_TICKS;
  // Whole periods; the last tick of the last one is cut by the end of the sound.
  size_t length = size_t(fixtures::SQUARE_PERIODS - 1) * 2 * fixtures::SQUARE_HALF_PERIOD * fixtures::SQUARE_TICKS;
  ASSERT_GE(run.wav.samples.size(), begin + length);
  std::vector<double> x(run.wav.samples.begin() + begin, run.wav.samples.begin() + begin + length);
  double mean = 0;
  for (double v : x) mean += v / x.size();
  for (double& v : x) v -= mean;

  // Rising zero crossings a second.
  int rising = 0;
  for (size_t i = 1; i < x.size(); ++i) rising += x[i - 1] < 0 && x[i] >= 0;
  double by_crossings = rising * TICK_HZ / x.size();

  // The strongest frequency from 50 Hz to 4 kHz, in steps of 0.1 Hz near the top.
  double best = 0, best_power = -1;
  for (double f = 50; f <= 4000; f += 1) {
    double p = power_at(x, TICK_HZ, f);
    if (p > best_power) best_power = p, best = f;
  }
  for (double f = best - 1; f <= best + 1; f += 0.1) {
    double p = power_at(x, TICK_HZ, f);
    if (p > best_power) best_power = p, best = f;
  }
  std::printf("square wave: %.2f Hz expected, %.2f Hz by zero crossings, %.2f Hz by the spectrum peak\n",
              fixtures::SQUARE_HZ, by_crossings, best);
  EXPECT_NEAR(by_crossings, fixtures::SQUARE_HZ, 1.0);
  EXPECT_NEAR(best, fixtures::SQUARE_HZ, 0.5);
  // A square wave has no even harmonics: the second is far below the fundamental.
  EXPECT_LT(power_at(x, TICK_HZ, 2 * fixtures::SQUARE_HZ), best_power / 1000);
  EXPECT_GT(power_at(x, TICK_HZ, 3 * fixtures::SQUARE_HZ), best_power / 20);
}

TEST(SoundPlayer, TheRealClockPlaysTheSameStreamAtItsOwnPace) {
  PlayerRun virtual_run, real_run;
  virtual_run.put_test_sound("square");
  real_run.put_test_sound("square");
  virtual_run.run({"square"});
  real_run.run({"square"}, /*virtual_clock=*/false);
  ASSERT_EQ(real_run.result.exit_status, 0) << real_run.result.output;
  uint64_t ticks = ticks_of_file(testkit::read_file(real_run.dir.file("square")));
  EXPECT_GE(real_run.result.wall_seconds, ticks / TICK_HZ);
  // The same levels tick by tick, wherever the sound began in the capture.
  // (The first tick comes a tick after the start, so frame 0 never holds the sound.)
  auto sound_of = [](const std::vector<int16_t>& s) {
    size_t first = 1, last = s.size();
    while (first < s.size() && s[first] == 0) ++first;
    while (last > first && s[last - 1] == 0) --last;
    return std::vector<int16_t>(s.begin() + first, s.begin() + last);
  };
  std::vector<int16_t> a = sound_of(virtual_run.wav.samples), b = sound_of(real_run.wav.samples);
  // The last tick writes its pulse and silences the speaker at once: the virtual run ends
  // within that tick and leaves it out, the real one may catch it.
  EXPECT_EQ(a.size(), ticks - 1);
  ASSERT_GE(b.size(), a.size());
  EXPECT_LE(b.size(), a.size() + 1);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << a.size() << " virtual, " << b.size() << " real";
}

TEST(SoundPlayer, NoArgumentPlaysNothing) {
  PlayerRun run;
  run.run({});
  EXPECT_EQ(run.result.exit_status, 0);
  for (int16_t s : run.wav.samples) ASSERT_EQ(s, 0);
  EXPECT_LT(run.wav.samples.size(), 2u);
}

TEST(SoundPlayer, ACallerRegainsControlOnlyAfterTheLastSampleValueHasPlayed) {
  CallerRun run;
  fs::copy_file(fs::path(TEST_SOUNDS_DIR) / "chord", run.dir.file("chord"));
  uint64_t ticks = ticks_of_file(testkit::read_file(run.dir.file("chord")));
  run.run({"spawn", "vosp.ovl", "chord"});
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  const auto& v = run.report.values;
  ASSERT_EQ(v.at("spawned"), 0u);
  uint64_t spent = v.at("after") - v.at("before");
  EXPECT_GE(spent, ticks * TICK_CLOCKS);
  EXPECT_LT(spent, (ticks + 1) * TICK_CLOCKS);
  // The speaker's last write came before the caller went on.
  EXPECT_GT(v.at("last_slot"), 0u);
  EXPECT_LE(v.at("last_slot") * TICK_CLOCKS, v.at("after"));
  // The caller inherits the 60 Hz timer with every interrupt line open and the speaker off.
  EXPECT_EQ(v.at("divisor"), 19886u);
  EXPECT_EQ(v.at("mask"), 0u);
  EXPECT_EQ(v.at("port61") & 3, 0u);
  EXPECT_TRUE(run.report.screen.empty());
}

TEST(SoundPlayer, AFileItCannotLoadPrintsTheMessageAndTheCallerGoesOnAtOnce) {
  struct Case {
    std::string name;
    size_t bytes;  // 0: no such file
  } cases[] = {{"nothere", 0}, {"huge", 65535}, {"huger", 70000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallerRun run;
    if (c.bytes) testkit::write_file(run.dir.file(c.name), std::vector<uint8_t>(c.bytes, 30));
    run.run({"spawn", "vosp.ovl", c.name});
    ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
    const auto& v = run.report.values;
    EXPECT_LT(v.at("after") - v.at("before"), TICK_CLOCKS);
    EXPECT_EQ(v.at("last_slot"), 0u);  // nothing was played
    EXPECT_EQ(v.at("divisor"), 65536u);
    ASSERT_EQ(run.report.screen.size(), 1u);
    EXPECT_EQ(run.report.screen[0], "File Error!! - Aborting...");
  }
}

TEST(SoundPlayer, AFileOf65534BytesIsTheLongestThatLoads) {
  CallerRun run;
  testkit::write_file(run.dir.file("big"), std::vector<uint8_t>(65534, 30));
  run.run({"load", "big"});
  EXPECT_EQ(run.result.exit_status, 0);
  EXPECT_NE(run.result.output.find("loaded 65534"), std::string::npos) << run.result.output;
}

TEST(SoundPlayer, TheNamedMessageCarriesThePathAndEndsWithStatusOne) {
  CallerRun direct;
  direct.run({"load", "missing", "named"});
  EXPECT_EQ(direct.result.exit_status, 1);  // a failure, not a clean end
  EXPECT_EQ(direct.result.output.find("loaded"), std::string::npos);

  CallerRun run;
  run.run({"spawn", "caller.ovl", "load", "missing", "named"});
  ASSERT_EQ(run.report.screen.size(), 1u) << run.result.output;
  EXPECT_EQ(run.report.screen[0], "File Error!! missing - Aborting...");
}

}  // namespace
