// Kethmor's stages: the landscape (one row of 41 rooms of desert under the border, its near
// ground, dunes and ridges as strips, with leapers) ends in a goal room 7 x difficulty columns
// along; the boss stage follows on one screen, the hero on a ledge above the pit and the snake
// on the floor to the left of it. A fall off the ledge ends the boss stage without a beam-out;
// Esc on either stage ends the program with the record as it stands.
#include "worlds/kethmor/stages.h"

#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/world_operations.h"

void kethmor::place_ledge() {
  engine::LevelState& l = engine::level();
  l.scenery[1] = {.active = 1, .x = LEDGE_X, .y = LEDGE_Y, .image = 1};
  l.scenery_surface[1] = engine::SCENERY_PLAIN;
}

void engine::run_world_stages() {
  engine::set_up_stage(kethmor::LANDSCAPE);
  if (engine::run_stage() != 1) return;  // left with Esc: kethmor runs again
  engine::set_up_stage(kethmor::BOSS_STAGE);
  engine::begin_stage();
  const int16_t result = engine::run_stage_loop();
  // A hero fallen into the pit is not beamed out; the record is written either way.
  engine::end_stage(result < kethmor::FELL_OFF_LEDGE);
}
