/*
 * Lets tests run programs as child processes and read what they leave behind. run_program writes
 * the key script, builds the child's environment, spawns it and polls until it ends or its time is
 * up, then gathers output and resource use. program_log parses the capture directory's
 * programs.txt, and program_events and programs_started pick from its list. copy_game links
 * executable files to the originals, so write_file and write_text remove a link before they write.
 * start_virtual_machine, by contrast, starts a machine inside the test process itself.
 */
#include "tests/support/private_machine.h"
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "format/png.h"
#include "platform/machine/machine.h"

extern char** environ;

namespace testkit {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "kvd-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in 0.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  if (!mkdtemp(buffer.data())) std::abort();
  path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all reports failure without throwing a filesystem error, which must
  // not leave a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

RunResult run_program(const std::string& program, const RunOptions& options) {
  RunResult result;
  std::string key_file;
  if (!options.keys.empty()) {
    key_file = options.directory + "/.keys";
    write_text(key_file, options.keys);
  }
  std::string output_file = options.directory + "/.output";
  // The child starts a machine of its own: nothing of this process's machine is inherited.
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "KVD_", 4) == 0) continue;
    env_strings.push_back(*e);
  }
  env_strings.push_back("KVD_VIDEO=none");
  env_strings.push_back(std::string("KVD_CLOCK=") + (options.virtual_clock ? "virtual" : "real"));
  if (!key_file.empty()) env_strings.push_back("KVD_KEYS=" + key_file);
  if (!options.capture_dir.empty()) env_strings.push_back("KVD_CAPTURE=" + options.capture_dir);
  for (const auto& [k, v] : options.env) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  // These pointers lead into env_strings, which must not grow or go away before the spawn. The
  // same holds for argv and arg_strings.
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> arg_strings{program};
  arg_strings.insert(arg_strings.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out the actions in the order they are added. Descriptor 1 must be open
  // before it is duplicated to 2, and the shared descriptor keeps output and errors in one file in
  // the order written. Input from /dev/null ends at once, so a read can't block.
  posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string path = options.directory + "/" + program;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // A program that can't be started gives the default RunResult, with no output read.
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  struct rusage usage {};
  bool watching = static_cast<bool>(options.watch);
  for (;;) {
    // WNOHANG makes wait4 return 0 while the child still runs, which leaves room for the watch and
    // the timeout between polls 2 ms apart.
    pid_t r = wait4(pid, &status, WNOHANG, &usage);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    // The watch is called at each poll until it returns true, and not again after that.
    if (watching && options.watch(pid)) watching = false;
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited > options.timeout_seconds) {
      kill(pid, SIGKILL);
      // The second wait blocks until the killed child is collected, which fills in status and
      // usage and leaves no zombie.
      wait4(pid, &status, 0, &usage);
      break;
    }
    usleep(2000);
  }
  result.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  result.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.max_rss_kb = usage.ru_maxrss;
  // A death by signal is reported as 128 plus its number, so a run killed at the timeout gives 128
  // + 9 = 137.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto bytes = read_file(output_file);
  result.output.assign(bytes.begin(), bytes.end());
  std::remove(output_file.c_str());
  if (!key_file.empty()) std::remove(key_file.c_str());
  return result;
}

void copy_from_game(const std::string& name, const std::string& directory,
                    const std::string& game_directory) {
  fs::copy_file(fs::path(game_directory) / name, fs::path(directory) / name,
                fs::copy_options::overwrite_existing);
}

// Keys are 0.1 s apart and Enter follows the last: typed(2, "ab") gives the lines "2 a", "2.1 b"
// and "2.2 Enter".
std::string typed(double at, const std::string& text) {
  std::ostringstream out;
  for (char c : text) {
    out << at << " " << c << "\n";
    at += 0.1;
  }
  out << at << " Enter\n";
  return out.str();
}

std::string game_directory_of(const std::string& program) {
  const bool ega = program.size() > 4 && program.compare(program.size() - 4, 4, ".ega") == 0;
  return ega ? KVD_GAME_EGA_DIR : KVD_GAME_DIR;
}

// The edition is a global, so nested scopes must end in reverse order for each to restore the
// right value.
EditionScope::EditionScope(game::Edition edition) : before_(game::program_edition) {
  game::program_edition = edition;
}

EditionScope::~EditionScope() { game::program_edition = before_; }

void copy_game(const std::string& directory, const std::string& game_directory) {
  for (const fs::directory_entry& e : fs::directory_iterator(game_directory)) {
    if (!e.is_regular_file()) continue;
    const fs::path to = fs::path(directory) / e.path().filename();
    // Neither create_symlink nor the plain copy_file accepts an existing target, so the old entry
    // goes first. This also lets a copy be repeated over an earlier one.
    fs::remove(to);
    // The program files are large and never written: a link to each is enough to start it.
    if ((e.status().permissions() & fs::perms::owner_exec) != fs::perms::none) {
      // The link stores the path as given, so game_directory must be absolute for the link to
      // resolve from the scratch directory.
      fs::create_symlink(e.path(), to);
    } else {
      fs::copy_file(e.path(), to);
    }
  }
}

bool read_png(const std::string& path, Image& out) {
  png::RgbImage image;
  // On failure `out` is left untouched.
  if (!png::read_rgb_file(path, image)) return false;
  out.width = image.width;
  out.height = image.height;
  out.pixels = std::move(image.pixels);
  return true;
}

bool read_wav(const std::string& path, Wav& out) {
  auto data = read_file(path);
  // The fields are read at the fixed places of a 44-byte header: the rate at byte 24, the data
  // size at 40 and 16-bit samples from 44.
  if (data.size() < 44 || std::memcmp(data.data(), "RIFF", 4) != 0) return false;
  out.rate = static_cast<int>(data[24] | data[25] << 8 | data[26] << 16 | data[27] << 24);
  uint32_t bytes = data[40] | data[41] << 8 | data[42] << 16 | static_cast<uint32_t>(data[43]) << 24;
  // A size larger than the file is cut to the bytes present. The division below drops an odd last
  // byte, so 101 bytes give 50 samples.
  if (bytes > data.size() - 44) bytes = static_cast<uint32_t>(data.size() - 44);
  out.samples.resize(bytes / 2);
  for (size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = static_cast<int16_t>(data[44 + 2 * i] | data[45 + 2 * i] << 8);
  return true;
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives an empty vector, just as an empty file does.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A scratch game directory links the game's program files: writing a stand-in over one
// replaces the link, never the program it points at.
void unlink_if_link(const std::string& path) {
  std::error_code error;
  // symlink_status looks at the link itself and not at its target, so a link to a missing file is
  // removed too.
  if (fs::is_symlink(fs::symlink_status(path, error))) fs::remove(path, error);
}

void write_file(const std::string& path, const std::vector<uint8_t>& data) {
  unlink_if_link(path);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

void write_text(const std::string& path, const std::string& text) {
  unlink_if_link(path);
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool exists(const std::string& path) { return fs::exists(path); }

std::vector<std::string> lines_of(const std::string& path) {
  const std::vector<uint8_t> bytes = read_file(path);
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  // A last line without a newline is kept, while a final newline adds no empty line: "a\n\nb"
  // gives "a", "" and "b".
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<ProgramEvent> program_log(const std::string& capture_dir) {
  std::vector<ProgramEvent> events;
  for (const std::string& line : lines_of(capture_dir + "/programs.txt")) {
    const size_t space = line.find(' ');
    ProgramEvent e;
    // The line "1.5 start quesdale.ovl" splits at its first space into 1.5 and "start
    // quesdale.ovl". stod throws on a line that doesn't begin with a number, an empty one
    // included.
    e.seconds = std::stod(line.substr(0, space));
    e.event = space == std::string::npos ? "" : line.substr(space + 1);
    events.push_back(e);
  }
  return events;
}

std::vector<std::string> program_events(const std::string& capture_dir) {
  std::vector<std::string> events;
  for (const ProgramEvent& e : program_log(capture_dir)) events.push_back(e.event);
  return events;
}

std::vector<std::string> programs_started(const std::string& capture_dir) {
  static const std::string START = "start ";
  std::vector<std::string> started;
  for (const ProgramEvent& e : program_log(capture_dir))
    if (e.event.rfind(START, 0) == 0) started.push_back(e.event.substr(START.size()));
  return started;
}

void start_virtual_machine() {
  // The flag lasts for the whole process, so suites that call this share one machine and its
  // state.
  static bool started = false;
  if (started) return;
  started = true;
  start_private_machine();
}

}  // namespace testkit
