/*
 * Builds the tests' starting progress record; fields not set here keep their value-initialized
 * defaults.
 */
#include "tests/world3/program_support.h"

namespace world3_test {

game::ProgressRecord new_game_at_world3() {
  game::ProgressRecord r{};
  r.energy = r.energy_max = 100;
  r.stage_code = game::STAGE_WORLD3;
  r.difficulty = 1;
  r.pod(1) = 1;
  return r;
}

}  // namespace world3_test
