/*
 * Builds a value-initialised progress record and overrides only the fields world 3 starts with.
 */
#include "tests/quesdale/program_support.h"

namespace quesdale_test {

game::ProgressRecord new_game_at_world3() {
  game::ProgressRecord r{};
  r.energy = r.energy_max = 100;
  r.stage_code = game::STAGE_WORLD3;
  r.difficulty = 1;
  r.pod(1) = 1;
  return r;
}

}  // namespace quesdale_test
