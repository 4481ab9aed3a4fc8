// What the tests share: running the game's programs headless in the virtual clock, in a scratch
// game directory, and reading their captures back.
#pragma once

#include <cstdint>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "common/edition.h"

namespace testkit {

// A fresh directory under the system's temporary directory, removed by the destructor.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  int exit_status = -1;  // 128 + signal when it was killed, e.g. after the time-out
  double wall_seconds = 0;
  double cpu_seconds = 0;  // user and system time of the program and the children it waited for
  long max_rss_kb = 0;     // the largest resident size of the program or a child it waited for
  std::string output;  // what the program wrote to the host's standard output and error
};

struct RunOptions {
  std::string directory;                 // the current directory of the run
  std::vector<std::string> args;         // after the program's own name
  std::string keys;                      // key script text ("" for none)
  std::string capture_dir;               // "" for no captures
  bool virtual_clock = true;
  double timeout_seconds = 300;          // a run that hangs (a script gone wrong) is killed
  std::vector<std::pair<std::string, std::string>> env;  // further variables
  // Called with the program's process id while it runs (every few milliseconds) until it
  // returns true: a test that acts on a running program from outside (a signal, say).
  std::function<bool(pid_t)> watch;
};

// Run a program file of the directory (e.g. "vosp.ovl") headless as the creator of a fresh
// machine and wait for it to end.
RunResult run_program(const std::string& program, const RunOptions& options);

// Copy a file of a built game directory (the 256-colour edition's unless another is named) into
// another directory.
void copy_from_game(const std::string& name, const std::string& directory,
                    const std::string& game_directory = KVD_GAME_DIR);
// Copy every data file of a built game directory (the 256-colour edition's unless another is
// named) into another directory and link every program file there, so that a chain of programs
// can run in it as in a real game directory.
void copy_game(const std::string& directory, const std::string& game_directory = KVD_GAME_DIR);
// Key-script lines typing `text` from `at` seconds on, a tenth of a second apart, then Enter.
std::string typed(double at, const std::string& text);

// The built game directory a program file lies in: the 16-colour edition's for a ".ega" file.
std::string game_directory_of(const std::string& program);

// Sets the edition the code in this test program asks for (common/edition.h) for the scope's
// life, and puts back the one before.
class EditionScope {
 public:
  explicit EditionScope(game::Edition edition);
  ~EditionScope();
  EditionScope(const EditionScope&) = delete;
  EditionScope& operator=(const EditionScope&) = delete;

 private:
  game::Edition before_;
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  // Pixel (x, y), checked: a place past the last pixel throws.
  uint32_t at(int x, int y) const { return pixels.at(y * width + x); }
};
bool read_png(const std::string& path, Image& out);

struct Wav {
  int rate = 0;
  std::vector<int16_t> samples;
};
bool read_wav(const std::string& path, Wav& out);

std::vector<uint8_t> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<uint8_t>& data);
void write_text(const std::string& path, const std::string& text);
bool exists(const std::string& path);
// The text lines of a file, without their line ends (none for a missing file).
std::vector<std::string> lines_of(const std::string& path);

// A line of a capture's programs.txt: the machine time, then what happened, "start <file>
// <arguments>" for every program the chain starts and "end <file> <status>" (or "end <file> not
// started") for its end.
struct ProgramEvent {
  double seconds = 0;
  std::string event;  // "start kx1.ovl 1", "end kx1.ovl 0", ...
};
std::vector<ProgramEvent> program_log(const std::string& capture_dir);
// The lines without their machine times.
std::vector<std::string> program_events(const std::string& capture_dir);
// The programs the chain started, in order, as "<file> <arguments>".
std::vector<std::string> programs_started(const std::string& capture_dir);

// Make this test process a private headless machine with the virtual clock (once).
void start_virtual_machine();

}  // namespace testkit
