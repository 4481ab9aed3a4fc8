// Measures how the window keeps the game's frames, and what starting a program of the chain
// costs, under a private Xvfb (software rendering only) whose desktop makes the window 960 x 720.
// The programs run with the frame probe preloaded (frame_probe.cpp says what it records), so
// any build's game directory can be measured alike.
//
//  1. World 3's demo (quesdale.ovl d) on the real clock: once it has settled, for the given
//     time, the frames the game completed and the pictures the window presented: how many
//     frames were presented, presented twice or never, how long each waited from its
//     completion to its presentation (median, 95th percentile, maximum), how many stayed on
//     the screen for a time other than their own, and the window's process's resident memory.
//  2. The demo show (demoloop) on the virtual clock in the window, until enough programs have
//     been spawned: the time from each spawn to the child's first video write (median), and
//     the shared libraries a child that attaches to the machine has mapped by then.
//
//   frame_pacing_measure [seconds [game directory]]      (20 s, the built game directory)
//
// KVD_SCALE and SDL_RENDER_DRIVER are passed to the game as they are set here. Exits 2 when no
// measurement could be made.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <algorithm>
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
constexpr double SETTLE_S = 3;                     // the level loads before the measurement
constexpr int SPAWNS_WANTED = 100;  // programs that drew and ended
constexpr double SPAWN_RUN_LIMIT_S = 120;
constexpr int SPAWN_RUN_MACHINE_S = 100000;  // the virtual clock's limit: past several rounds
// A frame counts as shown for a time other than its own when the two differ by more than this
// (a quarter of a 60 Hz display's frame).
constexpr double OWN_TIME_TOLERANCE_MS = 4;

int64_t now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

pid_t start_program(const std::string& game_dir, const std::string& file, const std::vector<std::string>& args,
                    const std::vector<std::string>& variables) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool keep = std::strncmp(*e, "KVD_", 4) != 0 || std::strncmp(*e, "KVD_SCALE=", 10) == 0;
    if (keep && std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 &&
        std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
      env.push_back(*e);
  }
  env.insert(env.end(), variables.begin(), variables.end());
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = game_dir + "/" + file;
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, game_dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

long resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

struct Event {
  char kind;
  int64_t at = 0;
  std::string hash;
};

// A program spawned: when, when its libraries were loaded, its first video write, and what it
// mapped.
struct Spawn {
  int64_t spawned_at = -1, loaded_at = -1, first_write_at = -1;
  int libraries = -1, window_libraries = -1;
};

std::vector<Event> read_log(const std::string& path, std::map<int, Spawn>* spawns = nullptr) {
  std::vector<Event> events;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Event e{};
    words >> e.kind;
    if (e.kind == 'C' || e.kind == 'P') {
      words >> e.at >> e.hash;
      if (words) events.push_back(e);
      continue;
    }
    int pid = 0;
    words >> pid;
    if (!spawns || !words) continue;
    Spawn& s = (*spawns)[pid];
    if (e.kind == 'S') words >> s.spawned_at >> s.first_write_at;
    if (e.kind == 'B') words >> s.loaded_at;
    if (e.kind == 'L') words >> s.spawned_at >> s.libraries >> s.window_libraries;
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  return events;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

struct Frame {
  int64_t completed_at;
  std::vector<int64_t> presents;
};

// The frames completed in [from, to) and the presents that show them. A completion with the
// picture of the one before it is no new frame; a present shows the latest frame of its picture.
void report_pacing(const std::vector<Event>& events, int64_t from, int64_t to) {
  std::vector<Frame> frames;
  std::map<std::string, size_t> latest;  // picture -> its latest frame
  std::string last_completed;
  int unfinished = 0;
  for (const Event& e : events) {
    if (e.kind == 'C') {
      if (e.hash == last_completed) continue;
      last_completed = e.hash;
      if (e.at < from || e.at >= to) {
        latest.erase(e.hash);
        continue;
      }
      latest[e.hash] = frames.size();
      frames.push_back(Frame{e.at, {}});
    } else if (e.kind == 'P' && e.at >= from && e.at < to + 1000000000) {
      auto it = latest.find(e.hash);
      if (it != latest.end()) {
        frames[it->second].presents.push_back(e.at);
      } else if (e.at < to) {
        ++unfinished;
      }
    }
  }
  // The last frame may still be on its way when the time is up.
  if (!frames.empty() && frames.back().presents.empty()) frames.pop_back();
  int presented = 0, twice = 0, never = 0, other_time = 0, timed = 0;
  std::vector<double> latency_ms;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    if (f.presents.empty()) {
      ++never;
      continue;
    }
    ++presented;
    if (f.presents.size() > 1) ++twice;
    latency_ms.push_back(static_cast<double>(f.presents.front() - f.completed_at) / 1e6);
    // Its own time runs to the next frame's completion; its time on the screen to the next
    // picture presented.
    if (i + 1 < frames.size()) {
      int64_t next_shown = -1;
      for (size_t j = i + 1; j < frames.size() && next_shown < 0; ++j)
        if (!frames[j].presents.empty()) next_shown = frames[j].presents.front();
      if (next_shown >= 0) {
        double own = static_cast<double>(frames[i + 1].completed_at - f.completed_at) / 1e6;
        double shown = static_cast<double>(next_shown - f.presents.front()) / 1e6;
        ++timed;
        if (std::abs(shown - own) > OWN_TIME_TOLERANCE_MS) ++other_time;
      }
    }
  }
  std::printf("  frames completed                             %6zu\n", frames.size());
  std::printf("  frames presented                             %6d\n", presented);
  std::printf("  presented twice                              %6d\n", twice);
  std::printf("  never presented                              %6d\n", never);
  std::printf("  pictures presented that no frame completed   %6d\n", unfinished);
  std::printf("  completion to present, ms                    median %.2f   p95 %.2f   max %.2f\n",
              percentile(latency_ms, 0.5), percentile(latency_ms, 0.95),
              latency_ms.empty() ? 0.0 : *std::max_element(latency_ms.begin(), latency_ms.end()));
  std::printf("  shown for a time other than its own (> %.0f ms off)  %d of %d (%.1f %%)\n", OWN_TIME_TOLERANCE_MS,
              other_time, timed, timed ? 100.0 * other_time / timed : 0.0);
}

void report_spawns(const std::map<int, Spawn>& spawns) {
  std::vector<double> first_ms, loading_ms, libraries, window_libraries;
  for (const auto& [pid, s] : spawns) {
    if (s.spawned_at < 0) continue;
    if (s.first_write_at >= 0) first_ms.push_back(static_cast<double>(s.first_write_at - s.spawned_at) / 1e6);
    if (s.loaded_at >= 0) loading_ms.push_back(static_cast<double>(s.loaded_at - s.spawned_at) / 1e6);
    if (s.libraries >= 0) {
      libraries.push_back(s.libraries);
      window_libraries.push_back(s.window_libraries);
    }
  }
  std::printf("  programs spawned (and drawing)               %6zu\n", first_ms.size());
  std::printf("  spawn to first video write, ms               median %.2f   p95 %.2f\n", percentile(first_ms, 0.5),
              percentile(first_ms, 0.95));
  std::printf("    spawn to its libraries loaded, ms          median %.2f   p95 %.2f\n", percentile(loading_ms, 0.5),
              percentile(loading_ms, 0.95));
  std::printf("  shared libraries an attaching child maps     median %.0f (max %.0f), of them the window's %.0f (max %.0f)\n",
              percentile(libraries, 0.5), percentile(libraries, 1.0), percentile(window_libraries, 0.5),
              percentile(window_libraries, 1.0));
}

std::string temporary_log() {
  char path[] = "/tmp/frame_pacing_XXXXXX";
  int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  std::string game_dir = argc > 2 ? argv[2] : KVD_GAME_DIR;
  if (char* absolute = realpath(game_dir.c_str(), nullptr)) {
    game_dir = absolute;
    std::free(absolute);
  }
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: frame_pacing_measure [seconds [game directory]]\n");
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
  const std::string probe = FRAME_PROBE;
  const char* scale = std::getenv("KVD_SCALE");
  const char* renderer = std::getenv("SDL_RENDER_DRIVER");
  std::vector<std::string> common = {"DISPLAY=" + server.display(), "KVD_VIDEO=sdl", "SDL_AUDIODRIVER=dummy",
                                     "LD_PRELOAD=" + probe};

  // 1. The level's frames.
  std::string pacing_log = temporary_log();
  std::vector<std::string> variables = common;
  variables.push_back("KVD_CLOCK=real");
  variables.push_back("FRAME_PROBE_LOG=" + pacing_log);
  pid_t demo = start_program(game_dir, "quesdale.ovl", {"d"}, variables);
  if (demo < 0) {
    std::fprintf(stderr, "cannot start %s/quesdale.ovl\n", game_dir.c_str());
    return 2;
  }
  Window window = x.wait_for_window("kvd", 15);
  if (window == 0) {
    std::fprintf(stderr, "no window titled kvd\n");
    x.end_by_closing(demo, 0);
    return 2;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(SETTLE_S));
  const int64_t from = now_ns();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const int64_t to = now_ns();
  const long rss_kb = resident_kb(demo);
  bool lasted = waitpid(demo, nullptr, WNOHANG) == 0;
  x.end_by_closing(demo, lasted ? window : 0);
  if (!lasted) {
    std::fprintf(stderr, "the demo ended before the measurement did\n");
    return 2;
  }
  std::printf("world 3's demo in a 960 x 720 window under Xvfb, KVD_SCALE=%s, %s, %.1f s on the real clock:\n",
              scale && *scale ? scale : "sharp (default)",
              renderer && *renderer ? (std::string("SDL_RENDER_DRIVER=") + renderer).c_str() : "the frontend's renderer",
              static_cast<double>(to - from) / 1e9);
  report_pacing(read_log(pacing_log), from, to);
  std::printf("  the window's process, resident               %6.1f MB\n", static_cast<double>(rss_kb) / 1024);
  unlink(pacing_log.c_str());

  // 2. Spawns through the demo show.
  std::string spawn_log = temporary_log();
  variables = common;
  variables.push_back("KVD_CLOCK=virtual");
  variables.push_back("KVD_TIME_LIMIT=" + std::to_string(SPAWN_RUN_MACHINE_S));
  variables.push_back("FRAME_PROBE_LOG=" + spawn_log);
  pid_t show = start_program(game_dir, "demoloop", {}, variables);
  if (show < 0) {
    std::fprintf(stderr, "cannot start %s/demoloop\n", game_dir.c_str());
    return 2;
  }
  window = x.wait_for_window("kvd", 15);
  auto deadline = Clock::now() + std::chrono::duration<double>(SPAWN_RUN_LIMIT_S);
  while (Clock::now() < deadline && waitpid(show, nullptr, WNOHANG) == 0) {
    std::map<int, Spawn> spawns;
    read_log(spawn_log, &spawns);
    size_t ended = 0;
    for (const auto& [pid, s] : spawns) ended += s.first_write_at >= 0 && s.libraries >= 0;
    if (ended >= SPAWNS_WANTED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  x.end_by_closing(show, window);
  std::printf("the demo show (demoloop) in the window on the virtual clock:\n");
  std::map<int, Spawn> spawns;
  read_log(spawn_log, &spawns);
  report_spawns(spawns);
  unlink(spawn_log.c_str());
  return 0;
}
