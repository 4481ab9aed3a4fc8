// Lumorra's stages: the landscape (one row of 41 rooms of marsh under the border, with fliers,
// lurkers and stumps to stand on) ends in a goal room that lies further to the right the
// higher the difficulty; the boss stage follows on one screen, and the boss's death leaves the
// exit pick-up. Esc on either stage ends the program with the record as it stands.
#include "worlds/lumorra/stages.h"

#include "engine/stage_setup.h"
#include "engine/world_operations.h"

void engine::run_world_stages() {
  engine::set_up_stage(lumorra::LANDSCAPE);
  if (engine::run_stage() != 1) return;  // left with Esc: world 5 runs again
  engine::set_up_stage(lumorra::BOSS_STAGE);
  // As a rule the exit pick-up ends the program from inside; Esc returns here.
  engine::run_stage();
}
