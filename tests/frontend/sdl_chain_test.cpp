// A chain of programs with a real window: one window for all of them, the picture of one
// program kept while the next runs, and closing the window ends every program.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/frontend/window_picture.h"
#include "tests/frontend/x_session.h"
#include "tests/support/test_support.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr uint32_t RED = 0xAA0000;    // default palette colour 4
constexpr uint32_t WHITE = 0xFFFFFF;  // colour 15, the text's

// The chain's program file and the window's module beside it, as in a game directory.
void lay_out_chain(const testkit::ScratchDir& dir) {
  fs::copy_file(CHAIN_DEMO, dir.file("chain.ovl"));
  fs::copy_file(WINDOW_MODULE, dir.file("kvd-window.so"));
}

// The shared libraries the process has mapped, by file name.
std::vector<std::string> mapped_libraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(maps, line)) {
    size_t slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    std::string name = line.substr(slash + 1);
    if (name.find(".so") != std::string::npos && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  }
  return names;
}

// The window's module and the libraries it brings (SDL, the display's, the sound system's, OpenGL).
bool window_library(const std::string& name) {
  for (const char* prefix : {"kvd-window.so", "libSDL2", "libX11", "libxcb", "libGL", "libEGL", "libasound",
                             "libpulse", "libwayland", "libdrm"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

// Start the chain's first program in the directory, with the environment of this process less
// its KVD_ and DISPLAY variables, plus the given ones; its output goes to the file.
pid_t start_chain(const std::string& dir, const std::vector<std::string>& variables, const std::string& output,
                  const char* argument = nullptr) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "KVD_", 4) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
  env.insert(env.end(), variables.begin(), variables.end());
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = dir + "/chain.ovl";
  char* argv[] = {program.data(), const_cast<char*>(argument), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status once the process has ended, or -1 after the timeout.
int wait_exit(pid_t& pid, double timeout_s) {
  auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

class SdlChain : public ::testing::Test {
 protected:
  xtest::XServer server;
  testkit::ScratchDir dir;
  pid_t creator = -1;
  std::unique_ptr<xtest::Client> x;
  Window window = 0;

  void SetUp() override {
    std::string why;
    if (!server.start(1280, 1024, why)) GTEST_SKIP() << why;
    x = std::make_unique<xtest::Client>(server.display());
    ASSERT_TRUE(x->ok());
    lay_out_chain(dir);
    creator = start_chain(dir.path(), {"KVD_VIDEO=sdl", "KVD_CLOCK=real", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + server.display()},
                          dir.file("output"));
    ASSERT_GT(creator, 0);
    window = x->wait_for_window("kvd", 10);
    ASSERT_NE(window, 0u) << "no window titled kvd";
    x->focus(window);
  }

  void TearDown() override {
    if (creator > 0 && waitpid(creator, nullptr, WNOHANG) == 0) {
      kill(creator, SIGKILL);
      waitpid(creator, nullptr, 0);
    }
  }

  // The picture in the window as 320 x 200.
  bool picture(testkit::Image& out) {
    xtest::Screenshot shot;
    if (!x->screenshot(window, shot)) return false;
    out = xtest::scale_back(shot, 320, 200);
    return true;
  }

  // True when the 1-based 8 x 8 text cell holds text colour.
  static bool text_in_cell(const testkit::Image& p, int col, int row) {
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int xx = (col - 1) * 8; xx < col * 8; ++xx)
        if (p.pixels[y * 320 + xx] == WHITE) return true;
    return false;
  }

  // Wait until the window shows what the predicate looks for, checking on the way that the
  // window stays the one and only.
  template <typename Pred>
  bool wait_for(Pred pred, double timeout_s = 10) {
    auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
    while (Clock::now() < deadline) {
      auto windows = x->windows_titled("kvd");
      EXPECT_EQ(windows.size(), 1u);
      if (windows.size() == 1) {
        EXPECT_EQ(windows[0], window) << "the window was replaced";
      }
      testkit::Image p;
      if (picture(p) && pred(p)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  pid_t child_pid() {
    std::ifstream f(dir.file("child.pid"));
    int pid = -1;
    f >> pid;
    return pid;
  }
};

TEST(SdlChainEnd, AProgramThatEndsAtOnceClosesItsWindowAndEnds) {
  // The window's first picture starts the graphics driver while the program may already be
  // ending; the program must end all the same, every time.
  xtest::XServer server;
  std::string why;
  if (!server.start(640, 480, why)) GTEST_SKIP() << why;
  testkit::ScratchDir dir;
  lay_out_chain(dir);
  for (int run = 0; run < 5; ++run) {
    pid_t pid = start_chain(dir.path(), {"KVD_VIDEO=sdl", "KVD_CLOCK=real", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + server.display()},
                            dir.file("output"), "quick");
    ASSERT_GT(pid, 0);
    int status = wait_exit(pid, 15);
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    ASSERT_EQ(status, 0) << "run " << run;
  }
}

TEST_F(SdlChain, OneWindowShowsEveryProgramOfTheChain) {
  // The child prints over the parent's picture, in the parent's window.
  ASSERT_TRUE(wait_for([](const testkit::Image& p) {
    return p.pixels[140 * 320 + 60] == RED && text_in_cell(p, 3, 3) && text_in_cell(p, 3, 6);
  })) << "the child's text over the parent's picture";
  x->type_chord({XK_space});
  ASSERT_TRUE(wait_for([](const testkit::Image& p) { return text_in_cell(p, 3, 9) && text_in_cell(p, 3, 6); }))
      << "the parent again, the child's text still there";
  x->type_chord({XK_space});
  EXPECT_EQ(wait_exit(creator, 10), 0);
  EXPECT_TRUE(x->windows_titled("kvd").empty());
}

// Only the program that opens the window loads the window's libraries; the child that attaches
// to its machine maps none of them.
TEST_F(SdlChain, OnlyTheCreatorMapsTheWindowsLibraries) {
  ASSERT_TRUE(wait_for([](const testkit::Image& p) { return text_in_cell(p, 3, 6); }));
  pid_t child = child_pid();
  ASSERT_GT(child, 0);
  std::vector<std::string> creator_maps = mapped_libraries(creator), child_maps = mapped_libraries(child);
  ASSERT_FALSE(child_maps.empty()) << "cannot read the child's maps";
  auto maps = [](const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(maps(creator_maps, "kvd-window.so"));
  EXPECT_TRUE(std::any_of(creator_maps.begin(), creator_maps.end(),
                          [](const std::string& n) { return n.rfind("libSDL2", 0) == 0; }));
  for (const auto& name : child_maps) EXPECT_FALSE(window_library(name)) << name;
  x->type_chord({XK_space});
  x->type_chord({XK_space});
  EXPECT_EQ(wait_exit(creator, 10), 0);
}

TEST_F(SdlChain, ClosingTheWindowEndsEveryProgram) {
  ASSERT_TRUE(wait_for([](const testkit::Image& p) { return text_in_cell(p, 3, 6); }));
  pid_t child = child_pid();
  ASSERT_GT(child, 0);
  ASSERT_EQ(kill(child, 0), 0);
  x->close_window(window);
  EXPECT_EQ(wait_exit(creator, 10), 0);
  EXPECT_NE(kill(child, 0), 0) << "the child is still there";
}

// Without a display the frontend opens nothing and the chain runs headless, keys from its script.
TEST(SdlFallback, WithoutADisplayTheChainRunsHeadless) {
  testkit::ScratchDir dir;
  lay_out_chain(dir);
  testkit::write_text(dir.file("keys"), "0.5 Space\n1.0 Space\n");
  pid_t pid = start_chain(dir.path(),
                          {"KVD_VIDEO=sdl", "KVD_CLOCK=virtual", "KVD_KEYS=" + dir.file("keys"), "DISPLAY=:65000",
                           "SDL_VIDEODRIVER=x11"},
                          dir.file("output"));
  ASSERT_GT(pid, 0);
  EXPECT_EQ(wait_exit(pid, 20), 0);
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::string output;
  for (uint8_t c : testkit::read_file(dir.file("output"))) output += static_cast<char>(c);
  EXPECT_NE(output.find("no window"), std::string::npos) << output;
}

}  // namespace
