// Vantu's stages: the landscape stage starts near the right end of a row of 41 rooms; a walk-in
// door further left (nearer the start the harder the game) leads to the robot's hall. Esc on
// either stage ends the program with the record as it stands, so the launcher starts this
// program again; the robot's death leads back to varnoks.
#include "worlds/vantu/stages.h"

#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"

namespace vantu {
namespace {

int16_t run_landscape_stage() {
  engine::configure_stage(LANDSCAPE);
  // The border's palette (the landscape is drawn in it), the border and the buffers.
  engine::show_stage_in_border(engine::MISC_LIBRARY, engine::BORDER_IMAGE);
  // After the door the entry has played, after the goal code or the demo's end nothing does;
  // only Esc beams the hero out.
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
  // Its result is not looked at: Esc, or the robot's pod has ended the program.
  engine::run_stage();
}

}  // namespace
}  // namespace vantu

void engine::run_world_stages() {
  if (vantu::run_landscape_stage() != 1) return;
  vantu::run_boss_stage();
}
