// What the frame pacing measurement (frame_pacing_measure.cpp) sees inside the game's programs:
// a library it preloads into every program of the chain, which leaves one line an event in the
// file FRAME_PROBE_LOG, each with the host's monotonic time in nanoseconds. It reads the game
// only from outside its code, through the machine's shared memory and the calls the programs
// make into the C library and SDL, so it measures a build of any age alike:
//
//   C <ns> <hash>        a frame completed: the running program paused (its first call that
//                        blocks or wakes on the machine's futex words since the screen last
//                        changed) with this picture on the screen;
//   P <ns> <hash>        the window handed SDL a picture (SDL_RenderPresent returned); the hash
//                        is the screen's as the window drew it, just before;
//   S <pid> <ns> <ns>    a program spawned at the first time made its first video write at the
//                        second (seen by its parent, which waits for it anyway: it watches
//                        the screen from the spawn on);
//   B <pid> <ns>         the spawned program's libraries were loaded and relocated (the
//                        probe's own start, just before the program's);
//   L <pid> <ns> <libs> <window libs> <program>
//                        at its end, the shared libraries the program spawned at that time had
//                        mapped, and of those the window's own (SDL, X11, Wayland, GL, sound).
//
// The probe brings no library of its own into a program (its C++ library is linked in and
// hidden), so the libraries a program maps and the time it takes to load them are its own.
//
// The hash is of the picture the machine shows: in mode 13h the palette and the 64000 bytes
// of video memory, in text mode the 80 x 25 cells and the cursor. The fields read sit where
// they have sat in every layout of the machine since version 3.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace {

constexpr const char* LOG_VARIABLE = "FRAME_PROBE_LOG";
constexpr const char* SPAWNED_AT_VARIABLE = "FRAME_PROBE_SPAWNED_AT";
constexpr uint32_t OLDEST_LAYOUT_READ = 3;
constexpr long FIRST_WRITE_POLL_NS = 20000;
constexpr int64_t FIRST_WRITE_GIVE_UP_NS = 10000000000ll;

int64_t now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int g_log = -1;
std::atomic<const pc::MachineState*> g_machine{nullptr};

void log_line(const char* format, ...) {
  if (g_log < 0) return;
  char line[256];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n > 0) [[maybe_unused]] ssize_t written = write(g_log, line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
}

// The machine named by the environment, mapped read-only once it exists (the creator names it
// only once it has made it).
const pc::MachineState* machine() {
  if (const pc::MachineState* m = g_machine.load()) return m;
  const char* fd_text = std::getenv("KVD_MACHINE_FD");
  if (!fd_text) return nullptr;
  int fd = std::atoi(fd_text);
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(offsetof(pc::MachineState, key_buffer))) return nullptr;
  void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* m = static_cast<const pc::MachineState*>(p);
  if (m->magic != pc::MACHINE_MAGIC || m->layout_version < OLDEST_LAYOUT_READ) {
    munmap(p, static_cast<size_t>(st.st_size));
    return nullptr;
  }
  g_machine.store(m);
  return m;
}

uint64_t mix(uint64_t h, uint64_t word) {
  h ^= word;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

uint64_t hash_bytes(uint64_t h, const uint8_t* bytes, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = mix(h, word);
  }
  for (; i < n; ++i) h = mix(h, bytes[i]);
  return h;
}

uint64_t picture_hash(const pc::MachineState& m) {
  uint64_t h = mix(0x84222325CBF29CE4ull, m.video_mode);
  if (m.video_mode == pc::MODE_VGA) {
    h = hash_bytes(h, m.palette, sizeof m.palette);
    return hash_bytes(h, m.vram, pc::VGA_WIDTH * pc::VGA_HEIGHT);
  }
  h = hash_bytes(h, reinterpret_cast<const uint8_t*>(m.text), sizeof m.text);
  const uint8_t cursor[4] = {m.cursor_col, m.cursor_row, m.cursor_start, m.cursor_end};
  return hash_bytes(h, cursor, sizeof cursor);
}

// --- Frames completed: the running program's calls on the machine's futex words ----------------

uint64_t g_completed_hash = 0;
bool g_completed_any = false;

void program_pauses() {
  if (gettid() != getpid()) return;  // only the program's own thread
  const pc::MachineState* m = machine();
  if (!m) return;
  uint64_t h = picture_hash(*m);
  if (g_completed_any && h == g_completed_hash) return;
  g_completed_any = true;
  g_completed_hash = h;
  log_line("C %lld %016llx\n", static_cast<long long>(now_ns()), static_cast<unsigned long long>(h));
}

using SyscallFn = long (*)(long, ...);
SyscallFn real_syscall() {
  static SyscallFn fn = reinterpret_cast<SyscallFn>(dlsym(RTLD_NEXT, "syscall"));
  return fn;
}

// --- Pictures presented: SDL_RenderPresent, whoever loaded SDL -------------------------------

using PresentFn = void (*)(void*);
PresentFn real_present() {
  static PresentFn fn = [] {
    void* f = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    // A window loaded as a module has SDL in a scope of its own.
    if (!f) {
      if (void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD)) f = dlsym(sdl, "SDL_RenderPresent");
    }
    return reinterpret_cast<PresentFn>(f);
  }();
  return fn;
}

// --- Spawns and the child's first video write ---------------------------------------------------

using SpawnFn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                        char* const[], char* const[]);

bool window_library(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  for (const char* prefix : {"libSDL", "libX", "libxcb", "libwayland", "libGL", "libEGL", "libdrm", "libgbm",
                             "libasound", "libpulse", "libdecor", "libxkbcommon", "libvulkan", "libLLVM",
                             "libpipewire", "libdbus", "libsndfile", "libFLAC", "libvorbis", "libogg",
                             "libopus", "libmpg123", "libmp3lame", "libsystemd", "libasyncns", "libsamplerate",
                             "libjack", "libsndio", "libibus", "libXss"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

void count_libraries(int& all, int& window) {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> libraries;
  std::string line;
  while (std::getline(maps, line)) {
    size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string path = line.substr(slash);
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.find(".so") == std::string::npos || name.rfind("frame_probe", 0) == 0) continue;
    libraries.insert(path);
  }
  all = static_cast<int>(libraries.size());
  window = 0;
  for (const auto& path : libraries) window += window_library(path) ? 1 : 0;
}

// The child: when it started (its libraries loaded and relocated, its own start next), and at
// its end the libraries it mapped (counted only then, so as not to slow its start).
int64_t g_spawned_at = 0;

void child_ends() {
  int all = 0, window = 0;
  count_libraries(all, window);
  log_line("L %d %lld %d %d %s\n", static_cast<int>(getpid()), static_cast<long long>(g_spawned_at), all, window,
           program_invocation_short_name);
}

__attribute__((constructor)) void start_probe() {
  const char* path = std::getenv(LOG_VARIABLE);
  if (!path || !*path) return;
  g_log = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (const char* at = std::getenv(SPAWNED_AT_VARIABLE)) {
    g_spawned_at = std::atoll(at);
    log_line("B %d %lld\n", static_cast<int>(getpid()), static_cast<long long>(now_ns()));
    std::atexit(child_ends);
  }
}

// The parent, which waits for its child anyway: from the spawn, the machine's screen looked at
// every 20 us or so until the child's first video write (or its end). This thread runs already
// (a thread the child starts may take a millisecond to be scheduled), and it sleeps between its
// looks (spinning, it would take the processor the child may have been given).
void watch_first_write(pid_t child, int64_t spawned_at) {
  const pc::MachineState* m = machine();
  if (!m) return;
  const uint32_t seq = m->video_seq.load();
  const int64_t give_up = spawned_at + FIRST_WRITE_GIVE_UP_NS;
  while (m->video_seq.load() == seq) {
    timespec pause{0, FIRST_WRITE_POLL_NS};
    nanosleep(&pause, nullptr);
    siginfo_t info{};
    bool ended = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
    if (ended || now_ns() > give_up) return;
  }
  log_line("S %d %lld %lld\n", static_cast<int>(child), static_cast<long long>(spawned_at),
           static_cast<long long>(now_ns()));
}

}  // namespace

#define PROBE_EXPORT __attribute__((visibility("default")))

extern "C" {

PROBE_EXPORT long syscall(long number, ...) {
  va_list args;
  va_start(args, number);
  long a[6];
  for (long& x : a) x = va_arg(args, long);
  va_end(args);
  if (number == SYS_futex) {
    int op = static_cast<int>(a[1]) & FUTEX_CMD_MASK;
    if (op == FUTEX_WAIT || op == FUTEX_WAKE) program_pauses();
  }
  return real_syscall()(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

PROBE_EXPORT void SDL_RenderPresent(void* renderer) {
  const pc::MachineState* m = machine();
  uint64_t h = m ? picture_hash(*m) : 0;
  if (PresentFn fn = real_present()) fn(renderer);
  log_line("P %lld %016llx\n", static_cast<long long>(now_ns()), static_cast<unsigned long long>(h));
}

PROBE_EXPORT int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions, const posix_spawnattr_t* attr,
                char* const argv[], char* const envp[]) {
  static SpawnFn real = reinterpret_cast<SpawnFn>(dlsym(RTLD_NEXT, "posix_spawn"));
  std::vector<std::string> env;
  for (char* const* e = envp; e && *e; ++e)
    if (std::strncmp(*e, SPAWNED_AT_VARIABLE, std::strlen(SPAWNED_AT_VARIABLE)) != 0) env.emplace_back(*e);
  const int64_t spawned_at = now_ns();
  env.push_back(std::string(SPAWNED_AT_VARIABLE) + "=" + std::to_string(spawned_at));
  std::vector<char*> envv;
  for (auto& v : env) envv.push_back(v.data());
  envv.push_back(nullptr);
  pid_t child = 0;
  int result = real(&child, path, actions, attr, argv, envv.data());
  if (pid) *pid = child;
  if (result == 0 && g_log >= 0) watch_first_write(child, spawned_at);
  return result;
}

}  // extern "C"
