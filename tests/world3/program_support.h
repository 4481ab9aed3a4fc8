// What the tests of quesdale.ovl share: a scratch game directory with the program, the sound
// player and the game data; a progress file of a new game at stage code 5; the program run
// headless in the virtual clock with a key script and captures; the record read back; a
// library picture rendered as the screen shows it under its own palette.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/test_support.h"

namespace world3_test {

// The record of a new game on its way to world 3: energy 100 of 100, difficulty 1, pod 1.
game::ProgressRecord new_game_at_world3();

class QuesdaleRun {
 public:
  QuesdaleRun();
  void write_record(const game::ProgressRecord& r, const char* name = "misc2.kvd");
  // Runs "quesdale.ovl" with the script (times on the machine clock) and the arguments.
  testkit::RunResult run(const std::string& keys, std::vector<std::string> args = {});
  bool has_file(const char* name) const { return testkit::exists(dir_.file(name)); }
  std::vector<uint8_t> bytes_of(const char* name) const {
    return testkit::read_file(dir_.file(name));
  }
  game::ProgressRecord record_of(const char* name = "misc2.kvd") const;
  // A snap (or "final") of the last run.
  testkit::Image capture(const std::string& name) const;
  std::string capture_path(const std::string& name) const { return capture_.file(name + ".png"); }
  const std::string& directory() const { return dir_.path(); }
  // Keeps a capture of the last run in the test's build folder (captures/<name>.png).
  void keep_capture(const std::string& name) const;

 private:
  testkit::ScratchDir dir_;
  testkit::ScratchDir capture_;
};

// The picture of a library in the game directory as RGB pixels under its own palette, or under
// another picture's (a stage shows its border under the landscape's palette).
testkit::Image render_picture(const std::string& library, const std::string& image,
                              const std::string& palette_library = "",
                              const std::string& palette_image = "");

// Share of the pixels of rows first..last (all columns) that equal the picture's.
double rows_matching(const testkit::Image& screen, const testkit::Image& picture, int first,
                     int last);

// The RGB the screen shows for a colour of the picture's palette.
uint32_t palette_rgb(const std::string& library, const std::string& image, uint8_t colour);

}  // namespace world3_test
