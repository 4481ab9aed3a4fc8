// What the tests of quesdale.ovl share: the program run in a scratch copy of the game
// directory (testkit::ProgramRun), and a progress file of a new game at stage code 5.
#pragma once

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace quesdale_test {

// The record of a new game on its way to world 3: energy 100 of 100, difficulty 1, pod 1.
game::ProgressRecord new_game_at_world3();

class QuesdaleRun : public testkit::ProgramRun {
 public:
  QuesdaleRun() : ProgramRun("quesdale.ovl") {}
  // Keeps a capture of the last run in the test's build folder (captures/<name>.png).
  void keep_capture(const std::string& name) const {
    ProgramRun::keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures");
  }
};

using testkit::palette_rgb;
using testkit::render_picture;
using testkit::rows_matching;

}  // namespace quesdale_test
