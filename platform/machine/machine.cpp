// Creating, attaching to and leaving the shared machine.
#include "platform/machine/machine.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/frontend/frontend.h"
#include "platform/machine/capture.h"
#include "platform/machine/clock.h"
#include "platform/machine/internal.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

namespace pc {
namespace {

constexpr const char* MACHINE_FD_VARIABLE = "KVD_MACHINE_FD";

MachineState* g_machine = nullptr;
bool g_creator = false;
int g_depth = 0;
uint16_t g_code_segment = 0;
int32_t g_process_id = 0;
std::unique_ptr<Frontend> g_frontend;
bool g_ended = false;
// The screen's change count at this program's last finished picture.
uint32_t g_finished_seq = 0;
bool g_finished_any = false;

void init_shared_lock(MachineState& m) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&m.shared_lock, &attr);
  pthread_mutexattr_destroy(&attr);
}

void init_state(MachineState& m) {
  m.magic = MACHINE_MAGIC;
  m.layout_version = MACHINE_LAYOUT_VERSION;
  m.creator_pid = getpid();
  const char* clock = std::getenv("KVD_CLOCK");
  m.clock_kind = (clock && std::strcmp(clock, "virtual") == 0) ? ClockKind::VIRTUAL : ClockKind::REAL;
  const char* video = std::getenv("KVD_VIDEO");
  m.video_kind = (video && std::strcmp(video, "none") == 0) ? VideoKind::NONE : VideoKind::SDL;
  init_shared_lock(m);
  m.epoch_ns = host_monotonic_ns();
  m.virtual_now = 0;
  m.next_code_segment = 0x1000;
  m.ch0_divisor = SYSTEM_TIMER_DIVISOR;
  m.ch0_access = 3;
  m.ch0_mode = 3;
  m.next_irq0_at = SYSTEM_TIMER_DIVISOR;
  m.pic_mask = SYSTEM_PIC_MASK;
  m.port61 = 0;
  m.vector08 = SYSTEM_TIMER_VECTOR;
  m.vector08_owner_pid = 0;
  m.pending_scan = -1;
  // No slot of the speaker ring has been written: every entry reads as silence.
  for (auto& entry : m.speaker_ring) entry.store(0xFFFFFFFF, std::memory_order_relaxed);
  if (m.clock_kind == ClockKind::REAL) {
    // The DOS clock starts at the host's time of day.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m.time_of_day_base = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  } else {
    m.time_of_day_base = 0;  // virtual runs start at midnight: the same seeds every run
  }
  const char* capture = std::getenv("KVD_CAPTURE");
  if (capture && *capture) std::snprintf(m.capture_dir, sizeof m.capture_dir, "%s", capture);
  m.video_mode = MODE_TEXT;
  uint8_t pal[768];
  default_palette(pal);
  std::memcpy(m.palette, pal, sizeof pal);
  for (auto& cell : m.text) cell = 0x0720;
  m.cursor_start = 13;
  m.cursor_end = 14;
  m.script_count = 0;
  m.script_next = 0;
}

MachineState* map_fd(int fd) {
  void* p = mmap(nullptr, sizeof(MachineState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return p == MAP_FAILED ? nullptr : static_cast<MachineState*>(p);
}

MachineState* attach_inherited() {
  const char* fd_text = std::getenv(MACHINE_FD_VARIABLE);
  if (!fd_text) return nullptr;
  int fd = std::atoi(fd_text);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(sizeof(MachineState))) return nullptr;
  MachineState* m = map_fd(fd);
  if (!m) return nullptr;
  if (m->magic != MACHINE_MAGIC || m->layout_version != MACHINE_LAYOUT_VERSION) {
    munmap(m, sizeof(MachineState));
    return nullptr;
  }
  return m;
}

MachineState* create_machine() {
  int fd = memfd_create("kvd-machine", 0);  // inherited by the programs this one spawns
  if (fd < 0 || ftruncate(fd, sizeof(MachineState)) != 0) {
    std::fprintf(stderr, "kvd: cannot create the machine: %s\n", std::strerror(errno));
    std::_Exit(1);
  }
  MachineState* m = map_fd(fd);
  if (!m) {
    std::fprintf(stderr, "kvd: cannot map the machine: %s\n", std::strerror(errno));
    std::_Exit(1);
  }
  new (m) MachineState();  // the file is zero-filled; this only starts the atomics' lifetimes
  init_state(*m);
  std::string fd_text = std::to_string(fd);
  setenv(MACHINE_FD_VARIABLE, fd_text.c_str(), 1);
  return m;
}

// The creator's file name and arguments, as its command line gave them (the file without its
// directory).
std::vector<std::string> own_command_line() {
  std::vector<std::string> words;
  std::FILE* f = std::fopen("/proc/self/cmdline", "rb");
  if (!f) return words;
  std::string word;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c) {
      word += static_cast<char>(c);
    } else {
      words.push_back(word);
      word.clear();
    }
  }
  std::fclose(f);
  if (!words.empty()) words[0] = words[0].substr(words[0].rfind('/') + 1);
  return words;
}

// The program that runs (the deepest of the chain: the others wait for their children) pauses,
// starts or ends: what the screen shows then is a finished picture, held while it sleeps (the
// video writes are paced, so a frame's copy to the screen ends in such a pause). The window is
// woken to show it, if the screen has changed since this program's last finished picture.
void picture_finished(MachineState& m) {
  const bool running = g_depth == m.chain_depth.load(std::memory_order_relaxed) - 1;
  if (m.video_kind != VideoKind::SDL || !running) return;
  const uint32_t seq = m.video_seq.load(std::memory_order_acquire);
  if (g_finished_any && seq == g_finished_seq) return;
  g_finished_any = true;
  g_finished_seq = seq;
  m.frames_done.fetch_add(1, std::memory_order_release);
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m.frames_done), FUTEX_WAKE, INT32_MAX, nullptr,
          nullptr, 0);
}

std::string g_own_file;

void end_of_program(int status, void*) {
  if (g_ended || !g_machine) return;
  g_ended = true;
  MachineState& m = *g_machine;
  // A sound of ours still playing runs to its end first: the original machine would otherwise
  // be left with its timer interrupt on a handler in freed memory.
  if (!m.quit_requested.load() && own_timer_handler_installed()) wait_own_timer_handler_gone();
  clock_sync();
  capture_speaker_flush(true);
  picture_finished(m);  // the program's last picture: it draws no more
  if (g_depth >= 0 && g_depth < 32) m.chain_pids[g_depth] = 0;
  m.chain_depth.fetch_sub(1);
  machine_notify();  // the parent waiting in its spawn
  if (g_creator) {
    capture_program_ended(g_own_file, status);
    capture_snap("final");
    capture_finish();
    if (g_frontend) g_frontend->stop();
    g_frontend.reset();
  }
}

// SIGTERM, SIGINT or SIGHUP to any program ends the whole chain, each program at its next wait
// or poll and through its exit steps, with 128 + the signal. A second one ends the program at
// once, as it would without this handler.
void on_terminate_signal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  machine_request_quit(128 + signal_number);
}

// Whether the process is gone, or a zombie waiting for its own parent to collect its status.
bool process_has_ended(pid_t pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return true;
  char line[512] = {};
  const size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  const char* close = std::strrchr(line, ')');
  return n == 0 || !close || close[1] != ' ' || close[2] == 'Z' || close[2] == 'X';
}

// A program of the chain ends with the program that started it, however that one ends
// (SIGKILL included): the chain never plays on without the program that owns the window. One
// whose parent is already gone when it starts ends at once.
void end_with_parent(const MachineState& m) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const pid_t parent = g_depth >= 1 && g_depth <= 32 ? m.chain_pids[g_depth - 1] : 0;
  if (parent != 0 && getppid() != parent && process_has_ended(parent)) std::_Exit(128 + SIGKILL);
}

}  // namespace

MachineState* machine() {
  if (!g_machine) machine_start();
  return g_machine;
}

bool machine_is_creator() { return g_creator; }

uint16_t own_code_segment() { return g_code_segment; }

int32_t own_process_id() { return g_process_id; }

void machine_start() {
  if (g_machine) return;
  MachineState* m = attach_inherited();
  ParsedScript script;
  if (!m) {
    // The creator reads its key script first: a script that cannot be one ends the run before
    // any machine exists.
    const char* keys = std::getenv("KVD_KEYS");
    if (keys && *keys) script = read_key_script(keys);
    m = create_machine();
    g_creator = true;
  }
  g_machine = m;
  g_process_id = getpid();  // a spawned program is a new process and attaches anew
  g_depth = m->chain_depth.fetch_add(1);
  if (g_depth >= 0 && g_depth < 32) m->chain_pids[g_depth] = g_process_id;
  if (!g_creator) {
    end_with_parent(*m);
    picture_finished(*m);  // the picture the parent left before it spawned this program
  }
  g_code_segment = static_cast<uint16_t>(m->next_code_segment.fetch_add(0x100));
  on_exit(end_of_program, nullptr);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal_number, on_terminate_signal);
  if (g_creator) {
    install_key_script(*m, script);
    capture_start();
    std::vector<std::string> command = own_command_line();
    if (!command.empty()) {
      g_own_file = command[0];
      capture_program_started(g_own_file, std::vector<std::string>(command.begin() + 1, command.end()));
    }
    if (m->video_kind == VideoKind::SDL) g_frontend = make_sdl_frontend();
    if (!g_frontend) {
      m->video_kind = VideoKind::NONE;
      g_frontend = make_headless_frontend();
    }
    g_frontend->start();
  }
}

void machine_exit(int status) { std::exit(status); }

void machine_exit_steps_before_libraries() { on_exit(end_of_program, nullptr); }

void shared_lock() {
  int rc = pthread_mutex_lock(&g_machine->shared_lock);
  if (rc == EOWNERDEAD) pthread_mutex_consistent(&g_machine->shared_lock);
}

void shared_unlock() { pthread_mutex_unlock(&g_machine->shared_lock); }

void machine_notify() {
  MachineState* m = g_machine;
  if (!m) return;
  m->events.fetch_add(1);
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m->events), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

void machine_wait_event(uint32_t seen_events, int64_t timeout_ns) {
  MachineState* m = g_machine;
  if (timeout_ns <= 0) return;
  picture_finished(*m);
  struct timespec ts;
  ts.tv_sec = timeout_ns / 1000000000;
  ts.tv_nsec = timeout_ns % 1000000000;
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m->events), FUTEX_WAIT, seen_events, &ts, nullptr, 0);
}

void machine_request_quit(int status) {
  MachineState* m = g_machine;
  if (!m) return;
  int32_t running = 0;
  m->quit_requested.compare_exchange_strong(running, status + 1);
  machine_notify();
}

int machine_quit_status() {
  int32_t q = g_machine ? g_machine->quit_requested.load(std::memory_order_relaxed) : 0;
  return q ? q - 1 : -1;
}

void machine_check_quit() {
  // Not again while the exit steps run (a wait in them returns once the chain is ending).
  int status = machine_quit_status();
  if (status >= 0 && !g_ended) std::exit(status);
}

int64_t host_monotonic_ns() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace pc
