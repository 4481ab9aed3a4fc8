// The chain's program list of a capture: programs.txt, one line when a program starts and one
// when it ends, on the machine's clock.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/capture.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"

namespace pc {
namespace {

constexpr const char* PROGRAMS_FILE = "programs.txt";

std::string programs_path() {
  const MachineState& m = *machine();
  if (!m.capture_dir[0]) return {};
  return std::string(m.capture_dir) + "/" + PROGRAMS_FILE;
}

// One whole line in one write, so the lines of the chain's programs never mix.
void append_line(const std::string& text) {
  const std::string path = programs_path();
  if (path.empty()) return;
  char time_text[32];
  std::snprintf(time_text, sizeof time_text, "%.3f ", static_cast<double>(clock_now()) / PIT_CLOCK_HZ);
  const std::string line = time_text + text + "\n";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t ignored = ::write(fd, line.data(), line.size());
  (void)ignored;
  ::close(fd);
}

}  // namespace

void capture_programs_start() {
  const std::string path = programs_path();
  if (path.empty()) return;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

void capture_program_started(const std::string& file, const std::vector<std::string>& args) {
  std::string text = "start " + file;
  for (const auto& arg : args) text += " " + arg;
  append_line(text);
}

void capture_program_ended(const std::string& file, int status) {
  append_line("end " + file + " " + std::to_string(status));
}

void capture_program_not_started(const std::string& file) { append_line("end " + file + " not started"); }

}  // namespace pc
