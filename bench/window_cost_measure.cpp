// Measures what a level playing in the window costs: world 3's demo (quesdale.ovl d) runs in
// the game directory on the real clock under a private Xvfb (software rendering only) whose
// desktop makes the window 960 x 720, and after it has settled its CPU time is read for a fixed
// time. Reports the whole process's share of a core (user + system of all its threads over
// wall time), each busy thread's, the window thread's, and the X server's beside it.
//
//   window_cost_measure [seconds [game directory]]      (20 s, the built game directory)
//
// KVD_SCALE and SDL_RENDER_DRIVER (SDL's renderer, the frontend's own choice when unset) are
// passed to the game as they are set here. Exits 2 when no measurement could be made.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/frontend/x_session.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DESKTOP_W = 1280, DESKTOP_H = 1024;  // the frontend's first window: 3 x 320 by 3 x 240
constexpr int WINDOW_W = 960, WINDOW_H = 720;
constexpr double SETTLE_S = 3;  // the level loads and the sound card starts before the measurement

// utime + stime of /proc/<pid>[/task/<tid>]/stat, in seconds; -1 when it cannot be read.
double stat_cpu_s(const std::string& path) {
  std::ifstream f(path);
  std::string text;
  if (!std::getline(f, text)) return -1;
  size_t close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // Fields 3.. of stat: state is the first after the name; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct ThreadTime {
  std::string name;
  double cpu_s;
};

// The CPU time of every thread of the process by thread number, in seconds (scheduler time).
std::map<int, ThreadTime> thread_cpu_s(pid_t pid) {
  std::map<int, ThreadTime> out;
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::string base = dir + "/" + e->d_name;
    std::ifstream comm(base + "/comm"), sched(base + "/schedstat");
    std::string name;
    unsigned long long ns = 0;
    std::getline(comm, name);
    if (!(sched >> ns)) continue;
    out[std::atoi(e->d_name)] = ThreadTime{name, static_cast<double>(ns) / 1e9};
  }
  closedir(d);
  return out;
}

// The threads' shares over the measurement, grouped: the window thread (the first of that
// name), the threads it started (they inherit its name), and pools of numbered threads
// ("llvmpipe-0", "llvmpipe-1", ...) as one.
void report_threads(const std::map<int, ThreadTime>& before, const std::map<int, ThreadTime>& after, double wall) {
  struct Group {
    double share = 0;
    int threads = 0;
  };
  std::map<std::string, Group> groups;
  bool window_seen = false;
  for (const auto& [tid, t] : after) {
    auto it = before.find(tid);
    double share = (t.cpu_s - (it == before.end() ? 0 : it->second.cpu_s)) / wall * 100;
    std::string name = t.name;
    if (name == "kvd-window") {
      name = window_seen ? "started by the window thread" : "kvd-window (the window thread)";
      window_seen = true;
    } else {
      size_t dash = name.find_last_of('-');
      if (dash != std::string::npos && dash + 1 < name.size() &&
          name.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        name = name.substr(0, dash) + "-*";
    }
    groups[name].share += share;
    groups[name].threads += 1;
  }
  for (const auto& [name, g] : groups) {
    if (g.share < 0.3 && name.rfind("kvd-window", 0) != 0) continue;
    std::string label = g.threads > 1 ? name + " (" + std::to_string(g.threads) + " threads)" : name;
    std::printf("    %-44s %6.1f %%\n", label.c_str(), g.share);
  }
}

pid_t start_demo(const std::string& game_dir, const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool keep = std::strncmp(*e, "KVD_", 4) != 0 || std::strncmp(*e, "KVD_SCALE=", 10) == 0;
    if (keep && std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.push_back(*e);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back("KVD_VIDEO=sdl");
  env.push_back("KVD_CLOCK=real");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = game_dir + "/quesdale.ovl";
  char arg_d[] = "d";
  char* argv[] = {program.data(), arg_d, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, game_dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  std::string game_dir = argc > 2 ? argv[2] : KVD_GAME_DIR;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: window_cost_measure [seconds [game directory]]\n");
    return 2;
  }
  xtest::XServer server;
  std::string why;
  if (!server.start(DESKTOP_W, DESKTOP_H, why)) {
    std::fprintf(stderr, "no X server: %s\n", why.c_str());
    return 2;
  }
  xtest::Client x(server.display());
  if (!x.ok()) {
    std::fprintf(stderr, "cannot reach the X server\n");
    return 2;
  }
  pid_t demo = start_demo(game_dir, server.display());
  if (demo < 0) {
    std::fprintf(stderr, "cannot start %s/quesdale.ovl\n", game_dir.c_str());
    return 2;
  }
  Window window = x.wait_for_window("kvd", 15);
  if (window == 0) {
    std::fprintf(stderr, "no window titled kvd\n");
    kill(demo, SIGKILL);
    waitpid(demo, nullptr, 0);
    return 2;
  }
  xtest::Screenshot shot;
  std::this_thread::sleep_for(std::chrono::duration<double>(SETTLE_S));
  if (!x.screenshot(window, shot) || shot.width != WINDOW_W || shot.height != WINDOW_H) {
    std::fprintf(stderr, "the window is %d x %d, not %d x %d\n", shot.width, shot.height, WINDOW_W, WINDOW_H);
    x.end_by_closing(demo, window);
    return 2;
  }

  std::string proc = "/proc/" + std::to_string(demo);
  std::string server_stat = "/proc/" + std::to_string(server.pid()) + "/stat";
  double cpu0 = stat_cpu_s(proc + "/stat"), server0 = stat_cpu_s(server_stat);
  auto threads0 = thread_cpu_s(demo);
  auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  double cpu1 = stat_cpu_s(proc + "/stat"), server1 = stat_cpu_s(server_stat);
  auto threads1 = thread_cpu_s(demo);
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  bool lasted = running(demo);
  if (!lasted || cpu0 < 0 || cpu1 < 0) {
    std::fprintf(stderr, "the demo ended before the measurement did\n");
    if (lasted) x.end_by_closing(demo, window);
    return 2;
  }
  x.end_by_closing(demo, window);

  const char* scale = std::getenv("KVD_SCALE");
  const char* renderer = std::getenv("SDL_RENDER_DRIVER");
  std::printf("world 3's demo in a %d x %d window under Xvfb, KVD_SCALE=%s, %s, %.1f s on the real clock:\n", WINDOW_W,
              WINDOW_H, scale && *scale ? scale : "sharp (default)",
              renderer && *renderer ? (std::string("SDL_RENDER_DRIVER=") + renderer).c_str() : "the frontend's renderer", wall);
  std::printf("  the whole process                              %6.1f %% of a core; its threads:\n", (cpu1 - cpu0) / wall * 100);
  report_threads(threads0, threads1, wall);
  if (server0 >= 0 && server1 >= 0) std::printf("  the X server beside it                         %6.1f %%\n", (server1 - server0) / wall * 100);
  return 0;
}
