// The machine across programs: a program and the child it spawns, run headless.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct DemoRun {
  testkit::ScratchDir dir;
  testkit::ScratchDir capture;
  testkit::RunResult result;

  explicit DemoRun(const std::string& keys, bool virtual_clock = true, std::vector<std::string> args = {}) {
    fs::copy_file(MACHINE_DEMO, dir.file("demo.ovl"));
    testkit::RunOptions options;
    options.directory = dir.path();
    options.keys = keys;
    options.capture_dir = capture.path();
    options.virtual_clock = virtual_clock;
    options.args = args;
    result = testkit::run_program("demo.ovl", options);
  }
};

bool cell_has_white(const testkit::Image& image, int col, int row) {
  for (int y = (row - 1) * 8; y < row * 8; ++y)
    for (int x = (col - 1) * 8; x < col * 8; ++x)
      if (image.pixels[y * image.width + x] == 0xFFFFFF) return true;
  return false;
}

TEST(MachineRun, TwoRunsOfOneScriptGiveTheSameCapturesQuickly) {
  const std::string keys = "0.5 snap shown\n1.0 Space\n";
  DemoRun first(keys), second(keys);
  ASSERT_EQ(first.result.exit_status, 0) << first.result.output;
  ASSERT_EQ(second.result.exit_status, 0) << second.result.output;
  for (const char* name : {"shown.png", "final.png", "speaker.wav"}) {
    auto a = testkit::read_file(first.capture.file(name));
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, testkit::read_file(second.capture.file(name))) << name;
  }
  // The program pauses 2 s after the key at 1 s: about 3 s of machine time, far less wall time.
  EXPECT_LT(first.result.wall_seconds, 1.0);
  testkit::Wav wav;
  ASSERT_TRUE(testkit::read_wav(first.capture.file("speaker.wav"), wav));
  EXPECT_EQ(wav.rate, 16572);
  double machine_seconds = static_cast<double>(wav.samples.size()) / wav.rate;
  EXPECT_NEAR(machine_seconds, 3.0, 0.1);
}

TEST(MachineRun, CaptureShowsTheDrawingAndBothProgramsText) {
  DemoRun run("0.5 snap shown\n1.0 Space\n");
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  testkit::Image shown, final_image;
  ASSERT_TRUE(testkit::read_png(run.capture.file("shown.png"), shown));
  ASSERT_TRUE(testkit::read_png(run.capture.file("final.png"), final_image));
  ASSERT_EQ(shown.width, 320);
  ASSERT_EQ(shown.height, 200);
  // The band drawn in palette colour 32 + (x + y) % 200.
  int index = 32 + (60 + 140) % 200;
  uint32_t expected = (uint32_t((index / 4) * 255 / 63) << 16) | (uint32_t((63 - index / 4) * 255 / 63) << 8) |
                      uint32_t(((index * 7) & 63) * 255 / 63);
  EXPECT_EQ(shown.pixels[140 * 320 + 60], expected);
  EXPECT_TRUE(cell_has_white(shown, 3, 3));    // "Parent here"
  EXPECT_TRUE(cell_has_white(shown, 3, 6));    // "Child 2" from the spawned program
  EXPECT_FALSE(cell_has_white(shown, 3, 9));   // "Done" only after the key and the pause
  EXPECT_TRUE(cell_has_white(final_image, 3, 9));
}

TEST(MachineRun, AnUnknownKeyNameIsAnErrorNamingTheLine) {
  DemoRun run("0.5 Space\n1.0 Fx1\n");
  EXPECT_EQ(run.result.exit_status, 2);
  EXPECT_NE(run.result.output.find("line 2"), std::string::npos) << run.result.output;
  EXPECT_NE(run.result.output.find("Fx1"), std::string::npos) << run.result.output;
}

TEST(MachineRun, AProgramEndingDuringItsSoundLetsTheSoundFinish) {
  for (bool virtual_clock : {true, false}) {
    DemoRun run("", virtual_clock, {"tone"});
    ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
    testkit::Wav wav;
    ASSERT_TRUE(testkit::read_wav(run.capture.file("speaker.wav"), wav));
    size_t sounding = 0;
    for (int16_t s : wav.samples) sounding += s != 0;
    // 1657 ticks of the tone, each one frame of the capture.
    EXPECT_NEAR(static_cast<double>(sounding), 1657, virtual_clock ? 1 : 40) << "virtual " << virtual_clock;
  }
}

TEST(MachineRun, AKeyWaitInTheRealClockCostsAlmostNoProcessorTime) {
  DemoRun run("1.5 Space\n", /*virtual_clock=*/false);
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  // 1.5 s waiting for the key, then the 2 s pause at the system's 18.2 Hz.
  EXPECT_GT(run.result.wall_seconds, 3.0);
  double share = run.result.cpu_seconds / run.result.wall_seconds;
  std::printf("key wait and pause: %.3f s of processor in %.3f s (%.2f%% of one core)\n", run.result.cpu_seconds,
              run.result.wall_seconds, 100 * share);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' own checks cost several times the program's work; the figure that counts is
  // the normal build's.
  EXPECT_LT(share, 0.10);
#else
  EXPECT_LT(share, 0.05);
#endif
}

}  // namespace
