/*
 * Runs one game program in a scratch copy of its game directory and reads back what it leaves
 * there. The copy is made once, so files written by one run are there for the next, while the
 * captures are cleared before each run.
 */
#include "tests/support/program_run.h"

#include <filesystem>

namespace testkit {

ProgramRun::ProgramRun(std::string program) : program_(std::move(program)) {
  copy_game(dir_.path(), game_directory_of(program_));
}

void ProgramRun::write_record(const game::ProgressRecord& r, const char* name) {
  std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
  game::record_to_bytes(r, b.data());
  write_file(dir_.file(name), b);
}

RunResult ProgramRun::run(const std::string& keys, std::vector<std::string> args,
                          std::vector<std::pair<std::string, std::string>> env) {
  std::filesystem::remove_all(capture_.path());
  // The directory is made again under the same path, so capture_ still owns it and removes it at
  // the end.
  std::filesystem::create_directory(capture_.path());
  RunOptions o;
  o.directory = dir_.path();
  o.args = std::move(args);
  o.keys = keys;
  o.capture_dir = capture_.path();
  o.env = std::move(env);
  return run_program(program_, o);
}

game::ProgressRecord ProgramRun::record_of(const char* name) const {
  const std::vector<uint8_t> b = bytes_of(name);
  game::ProgressRecord r{};
  game::record_from_bytes(r, b.data(), b.size());
  return r;
}

Image ProgramRun::capture(const std::string& name) const {
  Image image;
  // A capture that can't be read fails the test without ending it, and the caller gets the default
  // image.
  EXPECT_TRUE(read_png(capture_path(name), image)) << "no capture " << name;
  return image;
}

void ProgramRun::keep_capture(const std::string& name, const std::string& folder) const {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(capture_path(name), folder + "/" + name + ".png",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testkit
