// Gorv's stages: the landscape stage is a row of 41 rooms with regenerating walkers and
// floating hearts; a walk-in door (further right the harder the game) leads to the robot's
// hall. The robot's end brings the escape craft and the game's closing, which ends the program
// itself. Esc on either stage ends the program with the record as it stands, so the launcher
// starts this program again.
#include "worlds/gorv/stages.h"

#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"

namespace gorv {
namespace {

int16_t run_landscape_stage() {
  engine::configure_stage(LANDSCAPE);
  // The border's palette (the landscape is drawn in it), the border and the buffers.
  engine::show_stage_in_border(engine::MISC_LIBRARY, engine::BORDER_IMAGE);
  // Only Esc beams the hero out.
  engine::begin_stage();
  const int16_t result = engine::run_stage_loop();
  engine::end_stage(result == 0);
  return result;
}

void run_boss_stage() {
  engine::configure_stage(BOSS_STAGE);
  // The hall's palette, and the picture itself in place of the border; the buffers.
  engine::show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  engine::level().stage_result = 0;
  engine::run_stage();  // Esc: the record as it stands; the closing ends the program from inside
}

}  // namespace
}  // namespace gorv

void engine::run_world_stages() {
  if (gorv::run_landscape_stage() != 1) return;
  gorv::run_boss_stage();
}
