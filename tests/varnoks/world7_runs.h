// What the tests of world 7's three programs share: the record of a new game arriving at one of
// them, the screen's pixels, and the room map's dots.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"

namespace world7_test {

// A new game's record at stage code `code`: energy 100 of 100, the difficulty, pod 1; with
// `screen_clear` the screen clear owned and charged.
inline game::ProgressRecord arriving_record(int16_t code, int16_t difficulty,
                                            bool screen_clear = false) {
  game::ProgressRecord r{};
  r.energy = 100;
  r.energy_max = 100;
  r.stage_code = code;
  r.difficulty = difficulty;
  r.reserved = 4242;
  r.pods[0] = 1;
  if (screen_clear) {
    r.has_screen_clear = 1;
    r.screen_clear_charge = 1;
  }
  return r;
}

inline uint32_t pixel(const testkit::Image& i, int x, int y) { return i.pixels.at(y * i.width + x); }

// The pixels of the rectangle (inclusive) that show `rgb`.
inline std::vector<std::pair<int, int>> pixels_of(const testkit::Image& i, uint32_t rgb, int x0,
                                                  int y0, int x1, int y1) {
  std::vector<std::pair<int, int>> out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (pixel(i, x, y) == rgb) out.emplace_back(x, y);
  return out;
}

// The room map's door and player dots, under the border's palette.
inline uint32_t door_dot() { return testkit::palette_rgb("misc.kvd", "brdr1.pcx", 97); }
inline uint32_t player_dot() { return testkit::palette_rgb("misc.kvd", "brdr1.pcx", 155); }

// Ends a run whose script did not lead where it should.
inline const std::string SAFETY = "150 Esc\n151 F10\n";

}  // namespace world7_test
