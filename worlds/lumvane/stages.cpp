// Lumvane's stages: the landscape (one row of 41 rooms under rain, three parallax strips
// drifting by, whirlwinds, a cloud carrier and its hopper) ends in a goal room further along
// by the difficulty; the boss stage follows, and the boss's death leaves the exit pick-up. Esc
// on either stage ends the program with the record as it stands.
#include "worlds/lumvane/stages.h"

#include "engine/stage_setup.h"
#include "engine/world_operations.h"

void engine::run_world_stages() {
  engine::set_up_stage(lumvane::landscape());
  if (engine::run_stage() != 1) return;  // left with Esc: the program ends
  engine::set_up_stage(lumvane::BOSS_STAGE);
  engine::run_stage();
}
