// Quesdale's stages: the landscape (41 x 21 rooms of ice floes, riders, a thrower, a leaper and
// the jets pick-up) ends in a goal room whose row depends on the difficulty; the boss stage
// follows, and the boss's death leaves the exit pick-up. Esc on either stage ends the program
// with the record as it stands.
#include "worlds/quesdale/stages.h"

#include "engine/stage_setup.h"
#include "engine/world_operations.h"

void engine::run_world_stages() {
  engine::set_up_stage(quesdale::LANDSCAPE);
  if (engine::run_stage() != 1) return;  // left with Esc: the program ends
  engine::set_up_stage(quesdale::BOSS_STAGE);
  engine::run_stage();  // its result is not looked at
}
