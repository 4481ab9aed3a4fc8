// The machine across programs: a program and the child it spawns, run headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

// Runs the demo program as a separate process in a scratch directory and judges it from outside:
// by its exit status, its output, the time it took and the files in its capture directory. DemoRun
// covers runs that come to an end by themselves, or at the time limit, and has the result ready
// once constructed. StartedDemo returns while the program is still running, so that a test can
// wait for lines in programs.txt and then send a signal. Both own their directories, so the files
// have to be examined while the object is alive.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The constructor does the whole run; afterwards the result and the capture files are there to be
// checked.
struct DemoRun {
  testkit::ScratchDir dir;
  testkit::ScratchDir capture;
  testkit::RunResult result;

  explicit DemoRun(const std::string& keys, bool virtual_clock = true, std::vector<std::string> args = {},
                   std::vector<std::pair<std::string, std::string>> env = {}) {
    // The name matters: the demo spawns "demo.ovl" from its current directory, so its children
    // come from this copy too.
    fs::copy_file(MACHINE_DEMO, dir.file("demo.ovl"));
    testkit::RunOptions options;
    options.directory = dir.path();
    options.keys = keys;
    options.capture_dir = capture.path();
    options.virtual_clock = virtual_clock;
    options.args = args;
    options.env = env;
    result = testkit::run_program("demo.ovl", options);
  }
};

using testkit::lines_of;
using testkit::program_events;

// The time is the text before the first space, 0.0 for "0.000 start demo.ovl". A line that does
// not begin with a number makes stod throw.
double machine_seconds_of(const std::string& line) { return std::stod(line.substr(0, line.find(' '))); }

// Columns and rows count from 1, as in goto_xy: cell (3, 6) is x 16..23, y 40..47. One white pixel
// is enough, so this tells that text is there, not which letter it is. The demo keeps palette
// entry 15 white for its text.
bool cell_has_white(const testkit::Image& image, int col, int row) {
  for (int y = (row - 1) * 8; y < row * 8; ++y)
    for (int x = (col - 1) * 8; x < col * 8; ++x)
      if (image.pixels[y * image.width + x] == 0xFFFFFF) return true;
  return false;
}

TEST(MachineRun, TwoRunsOfOneScriptGiveTheSameCapturesQuickly) {
  // A script line is a machine time in seconds and then a key, or "snap" with the name of the
  // capture.
  const std::string keys = "0.5 snap shown\n1.0 Space\n";
  DemoRun first(keys), second(keys);
  ASSERT_EQ(first.result.exit_status, 0) << first.result.output;
  ASSERT_EQ(second.result.exit_status, 0) << second.result.output;
  for (const char* name : {"shown.png", "final.png", "speaker.wav"}) {
    auto a = testkit::read_file(first.capture.file(name));
    ASSERT_FALSE(a.empty()) << name;
    // Compared byte for byte, which the virtual clock makes possible: nothing in the files may
    // depend on how fast the host ran.
    EXPECT_EQ(a, testkit::read_file(second.capture.file(name))) << name;
  }
  // The program pauses 2 s after the key at 1 s: about 3 s of machine time, far less wall time.
  EXPECT_LT(first.result.wall_seconds, 1.0);
  testkit::Wav wav;
  ASSERT_TRUE(testkit::read_wav(first.capture.file("speaker.wav"), wav));
  EXPECT_EQ(wav.rate, 16572);
  // The sound capture runs for as long as the machine does, so its length measures machine time.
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
  // At (60, 140) the index is 32 + 200 % 200 = 32, whose palette parts are 8, 55 and 32. Scaled by
  // 255 / 63 with the fraction dropped, they are 32, 222 and 129, the colour 20DE81h.
  uint32_t expected = (uint32_t((index / 4) * 255 / 63) << 16) | (uint32_t((63 - index / 4) * 255 / 63) << 8) |
                      uint32_t(((index * 7) & 63) * 255 / 63);
  EXPECT_EQ(shown.pixels[140 * 320 + 60], expected);
  EXPECT_TRUE(cell_has_white(shown, 3, 3));    // "Parent here"
  EXPECT_TRUE(cell_has_white(shown, 3, 6));    // "Child 2" from the spawned program
  EXPECT_FALSE(cell_has_white(shown, 3, 9));   // "Done" only after the key and the pause
  EXPECT_TRUE(cell_has_white(final_image, 3, 9));
}

// The first line is a good one, so the message has to count lines from 1 and name the line at
// fault.
TEST(MachineRun, AnUnknownKeyNameIsAnErrorNamingTheLine) {
  DemoRun run("0.5 Space\n1.0 Fx1\n");
  EXPECT_EQ(run.result.exit_status, 2);
  EXPECT_NE(run.result.output.find("line 2"), std::string::npos) << run.result.output;
  EXPECT_NE(run.result.output.find("Fx1"), std::string::npos) << run.result.output;
}

TEST(MachineRun, AProgramEndingDuringItsSoundLetsTheSoundFinish) {
  for (bool virtual_clock : {true, false}) {
    // In this mode the demo returns from main right after starting the tone, so nearly the whole
    // sound falls after the program's own code has ended.
    DemoRun run("", virtual_clock, {"tone"});
    ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
    testkit::Wav wav;
    ASSERT_TRUE(testkit::read_wav(run.capture.file("speaker.wav"), wav));
    size_t sounding = 0;
    // Silence is stored as 0, so the other samples are the ones in which the tone sounded. The
    // real clock is allowed 40 samples of difference, about 2.4 ms at 16572 a second.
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
  // The share of one core: a wait that polled without sleeping would bring it close to 1.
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

TEST(MachineRun, AChainCaptureListsEveryProgramAndKeepsTheTextScreens) {
  DemoRun run("0.5 snap shown\n1.0 Space\n", true, {"text"});
  ASSERT_EQ(run.result.exit_status, 3) << run.result.output;
  // A program that cannot be started still gets its start line, followed by "not started" in place
  // of a status. The final 3 is what the demo returns in text mode.
  const std::vector<std::string> expected = {
      "start demo.ovl text",  "start demo.ovl child",          "end demo.ovl 0",
      "start missing.ovl x",  "end missing.ovl not started",   "end demo.ovl 3"};
  EXPECT_EQ(program_events(run.capture.path()), expected);
  auto lines = lines_of(run.capture.file("programs.txt"));
  ASSERT_EQ(lines.size(), expected.size());
  EXPECT_EQ(lines.front().substr(0, 6), "0.000 ");
  EXPECT_NEAR(machine_seconds_of(lines.back()), 1.0, 0.01);  // the key at 1 s ends the parent
  // Parent and child write into one log, so their times must never run backwards from one line to
  // the next.
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_LE(machine_seconds_of(lines[i - 1]), machine_seconds_of(lines[i]));

  // One string for each of the 25 rows, row 3 at index 2. Text from column 3 has two spaces before
  // it, and the blanks after it are not in the file.
  std::vector<std::string> screen(25);
  screen[2] = "  Parent here";
  screen[5] = "  Child 2";
  EXPECT_EQ(lines_of(run.capture.file("shown.txt")), screen);
  screen[8] = "  Done";
  EXPECT_EQ(lines_of(run.capture.file("final.txt")), screen);
}

TEST(MachineRun, ASnapInGraphicsModeHasNoText) {
  DemoRun run("0.5 snap shown\n1.0 Space\n");
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output;
  EXPECT_TRUE(testkit::exists(run.capture.file("shown.png")));
  EXPECT_FALSE(testkit::exists(run.capture.file("shown.txt")));
  EXPECT_FALSE(testkit::exists(run.capture.file("final.txt")));
  // The graphics run spawns its child but no missing program, which leaves four lines.
  EXPECT_EQ(program_events(run.capture.path()),
            (std::vector<std::string>{"start demo.ovl", "start demo.ovl child", "end demo.ovl 0", "end demo.ovl 0"}));
}

// A run that never ends by itself (a key wait, a poll loop of its own, a child's poll loop) ends
// at the time limit, the whole chain with the limit's status, and the speaker capture stops there.
TEST(MachineRun, AHeadlessRunEndsAtItsTimeLimit) {
  // The demo's argument and the log expected from it. In "chain-poll" both programs end with 124,
  // the child's line before the parent's.
  struct Case {
    const char* mode;
    std::vector<std::string> events;
  } cases[] = {
      {"text", {"start demo.ovl text", "start demo.ovl child", "end demo.ovl 0", "start missing.ovl x",
                "end missing.ovl not started", "end demo.ovl 124"}},
      {"poll", {"start demo.ovl poll", "end demo.ovl 124"}},
      {"chain-poll", {"start demo.ovl chain-poll", "start demo.ovl poll", "end demo.ovl 124", "end demo.ovl 124"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // No key is ever sent and the clock is virtual, so 7.5 machine seconds pass without the test
    // waiting that long.
    DemoRun run("", true, {c.mode}, {{"KVD_TIME_LIMIT", "7.5"}});
    EXPECT_EQ(run.result.exit_status, 124) << run.result.output;
    EXPECT_NE(run.result.output.find("time limit of 7.5 s"), std::string::npos) << run.result.output;
    // The second search starts one character after the first hit. If there was no hit, npos + 1
    // wraps to 0 and the search covers the whole text again, with the same result.
    EXPECT_EQ(run.result.output.find("time limit", run.result.output.find("time limit") + 1), std::string::npos)
        << "said once: " << run.result.output;
    EXPECT_EQ(program_events(run.capture.path()), c.events);
    EXPECT_NEAR(testkit::program_log(run.capture.path()).back().seconds, 7.5, 0.001);
    testkit::Wav wav;
    ASSERT_TRUE(testkit::read_wav(run.capture.file("speaker.wav"), wav));
    EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.rate, 7.5, 0.001);
    EXPECT_TRUE(testkit::exists(run.capture.file("final.png")));
  }
}

// A headless program started here, with its standard output and error in a file.
struct StartedDemo {
  testkit::ScratchDir dir;
  testkit::ScratchDir capture;
  pid_t pid = -1;

  // Starts the demo and returns without waiting for it. The pid stays -1 if the start failed,
  // which the tests check before they send any signal.
  explicit StartedDemo(const std::vector<std::string>& args) {
    fs::copy_file(MACHINE_DEMO, dir.file("demo.ovl"));
    std::vector<std::string> env_strings = {"KVD_VIDEO=none", "KVD_CLOCK=real", "KVD_CAPTURE=" + capture.path()};
    // The rest of the environment is passed on, but KVD_ settings of the test's own surroundings
    // are left out, as they could change the run.
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "KVD_", 4) != 0) env_strings.push_back(*e);
    std::vector<std::string> arg_strings = {"demo.ovl"};
    arg_strings.insert(arg_strings.end(), args.begin(), args.end());
    std::vector<char*> envp, argv;
    // The pointers are taken once both string vectors are complete; a later push_back could move
    // the strings and leave these pointers dangling.
    for (auto& s : env_strings) envp.push_back(s.data());
    for (auto& s : arg_strings) argv.push_back(s.data());
    envp.push_back(nullptr);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
    posix_spawn_file_actions_addopen(&actions, 1, dir.file(".output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions are carried out in the order they were added, so standard output is already the
    // file when standard error is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string path = dir.file("demo.ovl");
    // On failure posix_spawn leaves the pid unspecified, so it is put back to -1.
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  // Wait until programs.txt holds this many lines (false after 20 s).
  bool wait_for_lines(size_t count) {
    // 2000 looks, 10 ms apart. More lines than asked for also count, since the chain may have gone
    // on between two looks.
    for (int i = 0; i < 2000; ++i) {
      if (lines_of(capture.file("programs.txt")).size() >= count) return true;
      usleep(10000);
    }
    return false;
  }

  // The exit status as a shell gives it (killed after 20 s: 128 + 9).
  int wait_status() {
    int status = 0;
    for (int i = 0; i < 2000; ++i) {
      // Ended by exit or by a signal, a process asked to stop with SIGTERM gives 143 = 128 + 15
      // either way. This call also reaps the process, so it is made once for each run.
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      usleep(10000);
    }
    kill(pid, SIGKILL);
    // Waits without WNOHANG: after SIGKILL the end is certain, and the process must not be left as
    // a zombie.
    waitpid(pid, &status, 0);
    return 128 + SIGKILL;
  }
};

TEST(MachineRun, ATerminatingSignalEndsTheProgramCleanlyWithItsStatus) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    // Waiting for a key after its child has ended and its spawn of a missing program failed.
    StartedDemo run({"text"});
    ASSERT_GT(run.pid, 0);
    // Five lines are the start of the parent, the start and end of the child, and the two lines of
    // the missing program. What remains for the demo is the key wait, and the short sleep below
    // gives it time to get there.
    ASSERT_TRUE(run.wait_for_lines(5));
    usleep(200000);
    ASSERT_EQ(kill(run.pid, signal_number), 0);
    EXPECT_EQ(run.wait_status(), 128 + signal_number);
    auto events = program_events(run.capture.path());
    ASSERT_FALSE(events.empty());
    // The status alone would be the same if the signal had simply killed the program. The end line
    // in the log and the final captures show that it went through its own ending.
    EXPECT_EQ(events.back(), "end demo.ovl " + std::to_string(128 + signal_number));
    std::vector<std::string> screen(25);
    screen[2] = "  Parent here";
    screen[5] = "  Child 2";
    EXPECT_EQ(lines_of(run.capture.file("final.txt")), screen);
    EXPECT_TRUE(testkit::exists(run.capture.file("final.png")));
    testkit::Wav wav;
    EXPECT_TRUE(testkit::read_wav(run.capture.file("speaker.wav"), wav));
    EXPECT_GT(wav.samples.size(), 0u);
  }
}

TEST(MachineRun, ASignalToTheChildEndsTheWholeChain) {
  StartedDemo run({"chain-poll"});
  ASSERT_GT(run.pid, 0);
  // The second line is the child's start, so there is a child to look for.
  ASSERT_TRUE(run.wait_for_lines(2));
  usleep(200000);
  // The child's pid: the only process whose parent is the demo.
  pid_t child = -1;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    // In /proc the directories with purely numeric names are the processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    auto stat_text = testkit::read_file(entry.path().string() + "/stat");
    std::string text(stat_text.begin(), stat_text.end());
    // The line reads "pid (name) state ppid", and the name may itself hold spaces or brackets, so
    // the fields are counted from the last closing bracket.
    auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    int ppid = 0;
    char state = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == run.pid) child = std::stoi(name);
  }
  ASSERT_GT(child, 0);
  ASSERT_EQ(kill(child, SIGTERM), 0);
  // The signal went to the child alone, yet the parent ends with the same 128 + 15.
  EXPECT_EQ(run.wait_status(), 143);
  EXPECT_EQ(program_events(run.capture.path()),
            (std::vector<std::string>{"start demo.ovl chain-poll", "start demo.ovl poll", "end demo.ovl 143", "end demo.ovl 143"}));
}

// The processes whose current directory is `dir`: the programs of a chain started there.
std::vector<pid_t> processes_in(const std::string& dir) {
  std::vector<pid_t> found;
  std::error_code ec;
  // The cwd links in /proc hold resolved paths, so the wanted directory has to be resolved too
  // before the two can be equal.
  const fs::path wanted = fs::canonical(dir, ec);
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const fs::path cwd = fs::read_symlink(entry.path() / "cwd", ec);
    // A process that has just ended, or whose link may not be read, sets the error code and is
    // passed over.
    if (!ec && cwd == wanted) found.push_back(std::stoi(name));
  }
  return found;
}

TEST(MachineRun, TheChainEndsWithItsCreatorKilledOutright) {
  StartedDemo run({"chain-poll"});
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(run.wait_for_lines(2));  // the child runs
  usleep(200000);
  // Parent and child share the directory; finding both first proves that the empty result at the
  // end means something.
  ASSERT_EQ(processes_in(run.dir.path()).size(), 2u);
  // SIGKILL cannot be caught, so the parent has no chance to pass the end on, and the child has to
  // end without its help.
  ASSERT_EQ(kill(run.pid, SIGKILL), 0);
  EXPECT_EQ(run.wait_status(), 128 + SIGKILL);
  usleep(1000000);
  EXPECT_TRUE(processes_in(run.dir.path()).empty()) << "a program of the chain plays on";
}

TEST(MachineRun, AKeyScriptThatIsNoPlainFileOfAFewMegabytesEndsTheRunAtOnce) {
  testkit::ScratchDir scratch;
  const std::string big = scratch.file("big.txt");
  testkit::write_text(big, std::string(8 << 20, '#'));  // an 8 MB "script": all comment
  const std::string fifo = scratch.file("pipe");
  // The pipe has no writer, so a plain open for reading would block.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The path given as key script and the reason the message must state after it.
  struct Case {
    const char* what;
    std::string path;
    const char* said;
  } cases[] = {
      {"a device", "/dev/zero", "is not a regular file"},
      {"a directory", scratch.path(), "is not a regular file"},
      {"a pipe", fifo, "is not a regular file"},
      {"a file of 8 MB", big, "is longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoRun run("", true, {"text"}, {{"KVD_KEYS", c.path}});
    // The same status as for a script with an unknown key name.
    EXPECT_EQ(run.result.exit_status, 2) << run.result.output;
    EXPECT_NE(run.result.output.find("KVD_KEYS: " + c.path + " " + c.said), std::string::npos)
        << run.result.output;
    // Reading /dev/zero to its end would never finish, and taking in a large script would cost
    // memory. The limits of one second and 50 MB show that the script is refused before that.
    EXPECT_LT(run.result.wall_seconds, 1.0);
    EXPECT_LT(run.result.max_rss_kb, 50 * 1024);
    EXPECT_FALSE(testkit::exists(run.capture.file("programs.txt"))) << "the machine never started";
  }
}

}  // namespace
