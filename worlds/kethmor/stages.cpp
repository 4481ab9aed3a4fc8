// Kethmor's stages: the landscape (one row of 41 rooms of desert under the border, its near
// ground, dunes and ridges as strips, with leapers) ends in a goal room 7 x difficulty columns
// along; the boss stage follows on one screen, the hero on a ledge above the pit and the snake
// on the floor to the left of it. A fall off the ledge ends the boss stage without a beam-out;
// Esc on either stage ends the program with the record as it stands.
#include "worlds/kethmor/stages.h"

#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"

namespace kethmor {
namespace {

int16_t run_landscape_stage() {
  engine::configure_stage(LANDSCAPE);
  // The border's palette, under which the landscape is drawn, the border and the buffers.
  engine::show_stage_in_border(engine::MISC_LIBRARY, engine::BORDER_IMAGE);
  return engine::run_stage();
}

void run_boss_stage() {
  set_up_boss_stage();
  // The canyon's palette, and the picture itself in place of the border; the buffers.
  engine::show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  engine::begin_stage();
  const int16_t result = engine::run_stage_loop();
  // A hero fallen into the pit is not beamed out; the record is written either way.
  engine::end_stage(result < FELL_OFF_LEDGE);
}

}  // namespace

void set_up_boss_stage() {
  engine::configure_stage(BOSS_STAGE);
  // The ledge, scenery object 1 of plain ground, lies where the hero comes down; no table
  // field places a scenery object.
  engine::LevelState& l = engine::level();
  l.scenery[1] = {.active = 1, .x = LEDGE_X, .y = LEDGE_Y, .image = 1};
  l.scenery_surface[1] = engine::SCENERY_PLAIN;
  // Its result starts at 0 (the landscape's ended at 1).
  l.stage_result = 0;
}

}  // namespace kethmor

void engine::run_world_stages() {
  if (kethmor::run_landscape_stage() != 1) return;  // left with Esc: kethmor runs again
  kethmor::run_boss_stage();
}
