// What the program tests of the 16-colour edition's worlds share: the record of a game arriving
// at a world, a run of its ".ega" program whose captures are kept, and the checks of a stage's
// screen (at most 16 colours; the border under the landscape's palette; a room picture).
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace ega_test {

constexpr double SAME = 0.98;  // share of pixels that must equal a picture's
// Ends a run whose script did not lead where it should.
inline std::string safety(int at) {
  return std::to_string(at) + " Esc\n" + std::to_string(at + 1) + " F10\n";
}

// A game arriving at `stage`: energy 150 of 150, bombs and salt shots with their weapons, the
// jets, difficulty 1, pod 1 and a mark in the reserved word.
inline game::ProgressRecord arriving_record(int16_t stage) {
  game::ProgressRecord r{};
  r.bombs = r.salt_shots = 20;
  r.energy = r.energy_max = 150;
  r.stage_code = stage;
  r.has_bombs = r.has_salt_gun = r.has_jets = 1;
  r.difficulty = 1;
  r.reserved = 0x1234;
  r.pod(1) = 1;
  return r;
}

class EgaRun : public testkit::ProgramRun {
 public:
  explicit EgaRun(const std::string& program, int16_t stage) : ProgramRun(program) {
    write_record(arriving_record(stage));
  }
  void keep(const std::string& name) const {
    keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures-ega");
  }
};

inline size_t colour_count(const testkit::Image& screen) {
  return std::set<uint32_t>(screen.pixels.begin(), screen.pixels.end()).size();
}

// The share of the border's rows above the play window (below the bars) that show the border
// under the landscape's palette.
inline double border_share(const testkit::Image& screen, const std::string& landscape_library,
                           const std::string& background) {
  const testkit::Image border =
      testkit::render_picture("misc.gxl", "brdr1.pcx", landscape_library, background);
  return testkit::rows_matching(screen, border, 20, 29);
}

// The number of colours in the play window (a blank or a lost picture shows one or two).
inline size_t window_colour_count(const testkit::Image& screen) {
  std::set<uint32_t> colours;
  for (int y = 30; y <= 170; ++y) {
    for (int x = 30; x <= 289; ++x) colours.insert(screen.at(x, y));
  }
  return colours.size();
}

}  // namespace ega_test
