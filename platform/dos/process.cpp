// Spawning programs and the command interpreter's few lines.
#include "platform/dos/process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/machine/capture.h"
#include "platform/machine/clock.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"

extern char** environ;

namespace dos {
namespace {
constexpr int64_t CHILD_POLL_NS = 50000000;
constexpr int CHILD_POLL_MS = 50;
constexpr int64_t CHILD_QUIT_GRACE_NS = 3000000000;

// A descriptor that becomes readable the moment the child has ended, or -1 where the host has
// none (the wait then polls on the machine's events).
int child_end_descriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}
}  // namespace

int spawn_wait(const char* file, const std::vector<const char*>& argv) {
  pc::machine_check_quit();
  std::string host;
  const bool named = host_name(file, host);
  const std::string listed = named ? host : std::string(file ? file : "");
  std::vector<std::string> listed_args(argv.size() > 1 ? argv.begin() + 1 : argv.end(), argv.end());
  auto not_started = [&] {
    pc::capture_program_started(listed, listed_args);
    pc::capture_program_not_started(listed);
    return -1;
  };
  struct stat st {};
  if (!named || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(host.c_str(), X_OK) != 0)
    return not_started();
  // A sound of ours still playing ends before the child takes the machine.
  if (pc::own_timer_handler_installed()) pc::wait_own_timer_handler_gone();
  pc::machine_check_quit();
  pc::clock_sync();
  std::string path = "./" + host;
  std::vector<char*> args;
  args.push_back(const_cast<char*>(file));
  for (size_t i = 1; i < argv.size(); ++i) args.push_back(const_cast<char*>(argv[i]));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The start is logged before the child runs: on the virtual clock the child moves the shared
  // machine time on from its first instant, however soon the parent is scheduled again.
  pc::capture_program_started(listed, listed_args);
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
    pc::capture_program_not_started(listed);
    return -1;
  }
  // Wait for the child; once the chain is ending, give it a moment to end by itself. The next
  // program starts as soon as the child has ended: the wait wakes on its end.
  pc::MachineState& m = *pc::machine();
  const int ended = child_end_descriptor(pid);
  int64_t quit_seen_at = 0;
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    uint32_t seen = m.events.load();
    if (m.quit_requested.load()) {
      int64_t now = pc::host_monotonic_ns();
      if (!quit_seen_at) quit_seen_at = now;
      if (now - quit_seen_at > CHILD_QUIT_GRACE_NS) kill(pid, SIGKILL);
    }
    if (ended >= 0) {
      pollfd child{ended, POLLIN, 0};
      poll(&child, 1, CHILD_POLL_MS);
    } else {
      pc::machine_wait_event(seen, CHILD_POLL_NS);
    }
  }
  if (ended >= 0) close(ended);
  pc::clock_sync();
  pc::capture_program_ended(listed, WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status));
  pc::machine_check_quit();
  return 0;
}

namespace {

std::vector<std::string> split_words(const char* line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool iequals(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The interpreter's report of a command, to the console or into the redirection's file.
void report(const std::string& text, const std::string* redirect) {
  if (!redirect) {
    con::put_string(text.c_str());
    return;
  }
  if (iequals(*redirect, "nul")) return;
  if (std::FILE* f = open_stream(redirect->c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

bool copy_file(const std::string& source, const std::string& destination) {
  std::FILE* in = open_stream(source.c_str(), "rb");
  if (!in) return false;
  std::vector<char> data;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) data.insert(data.end(), buffer, buffer + n);
  std::fclose(in);
  return replace_file(destination.c_str(), data.data(), data.size());
}

}  // namespace

int run_command(const char* line) {
  std::vector<std::string> words = split_words(line);
  const std::string* redirect = nullptr;
  if (words.size() >= 2 && words[words.size() - 2] == ">") {
    redirect = &words.back();
  }
  size_t count = redirect ? words.size() - 2 : words.size();
  if (count == 2 && iequals(words[0], "del")) {
    if (remove_file(words[1].c_str())) return 0;
    report("File not found\r\n", redirect);
    return 1;
  }
  if (count == 3 && iequals(words[0], "copy")) {
    if (copy_file(words[1], words[2])) {
      report("        1 file(s) copied\r\n", redirect);
      return 0;
    }
    report("File not found - " + words[1] + "\r\n        0 file(s) copied\r\n", redirect);
    return 1;
  }
  report("Bad command or file name\r\n", redirect);
  return 1;
}

}  // namespace dos
