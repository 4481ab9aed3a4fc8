// Gorv's stages: the landscape stage is a row of 41 rooms with regenerating walkers and
// floating hearts; a walk-in door (further right the harder the game) leads to the robot's
// hall. The robot's end brings the escape craft and the game's closing, which ends the program
// itself. Esc on either stage ends the program with the record as it stands, so the launcher
// starts this program again.
#include "worlds/gorv/stages.h"

#include "engine/stage_setup.h"
#include "engine/world_operations.h"

void engine::run_world_stages() {
  engine::set_up_stage(gorv::landscape());
  if (engine::run_door_stage() != 1) return;
  engine::set_up_stage(gorv::boss_stage());
  engine::run_stage();  // Esc: the record as it stands; the closing ends the program from inside
}
