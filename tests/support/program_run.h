// A program of the game run headless in the virtual clock in a scratch copy of the whole game
// directory (so that the programs it starts run too), with a key script and captures: the
// progress file written before, the files and captures read after.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/test_support.h"

namespace testkit {

class ProgramRun {
 public:
  // `program`: the program file started, e.g. "quesdale.ovl".
  explicit ProgramRun(std::string program);

  void write_record(const game::ProgressRecord& r, const char* name = "misc2.kvd");
  // Runs the program with the script (times on the machine clock) and the arguments; the
  // captures of the run before are cleared.
  RunResult run(const std::string& keys, std::vector<std::string> args = {},
                std::vector<std::pair<std::string, std::string>> env = {});

  bool has_file(const char* name) const { return exists(dir_.file(name)); }
  std::vector<uint8_t> bytes_of(const char* name) const { return read_file(dir_.file(name)); }
  game::ProgressRecord record_of(const char* name = "misc2.kvd") const;

  // A snap (or "final") of the last run.
  Image capture(const std::string& name) const;
  std::string capture_path(const std::string& name) const { return capture_.file(name + ".png"); }
  // Another file of the last run's captures ("programs.txt", "final.txt", "speaker.wav").
  std::string capture_file(const std::string& name) const { return capture_.file(name); }
  const std::string& capture_directory() const { return capture_.path(); }
  const std::string& directory() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }

  // Keeps a capture of the last run in `folder` (a test's build folder) as <name>.png.
  void keep_capture(const std::string& name, const std::string& folder) const;

 private:
  std::string program_;
  ScratchDir dir_;
  ScratchDir capture_;
};

}  // namespace testkit
