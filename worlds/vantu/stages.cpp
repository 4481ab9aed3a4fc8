// Vantu's stages: the landscape stage starts near the right end of a row of 41 rooms; a walk-in
// door further left (nearer the start the harder the game) leads to the robot's hall. Esc on
// either stage ends the program with the record as it stands, so the launcher starts this
// program again; the robot's death leads back to varnoks.
#include "worlds/vantu/stages.h"

#include "engine/stage_setup.h"
#include "engine/world_operations.h"

void engine::run_world_stages() {
  engine::set_up_stage(vantu::landscape());
  if (engine::run_door_stage() != 1) return;
  engine::set_up_stage(vantu::BOSS_STAGE);
  // Its result is not looked at: Esc, or the robot's pod has ended the program.
  engine::run_stage();
}
