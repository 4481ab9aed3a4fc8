// Quesdale's stages: the landscape (41 x 21 rooms of ice floes, riders, a thrower, a leaper and
// the jets pick-up) ends in a goal room whose row depends on the difficulty; the boss stage
// follows, and the boss's death leaves the exit pick-up. Esc on either stage ends the program
// with the record as it stands.
#include "worlds/quesdale/stages.h"

#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"

namespace quesdale {
namespace {

constexpr int16_t LANDSCAPE_LAST_COLUMN = 40, LANDSCAPE_LAST_ROW = 20;
constexpr int16_t START_COLUMN = 20, START_ROW = 10;
constexpr int16_t GOAL_ROW_BASE = 21, GOAL_ROW_STEP = 4;

int16_t run_landscape_stage() {
  set_up_landscape_stage();
  return engine::run_stage();
}

void run_boss_stage() {
  engine::configure_stage(BOSS_STAGE);
  // The cave's palette, the picture itself in place of the border, the buffers.
  engine::show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  engine::level().stage_result = 0;
  engine::run_stage();  // its result is not looked at
}

}  // namespace

engine::RoomGrid landscape_rooms(int16_t difficulty) {
  return {.column = START_COLUMN,
          .row = START_ROW,
          .last_column = LANDSCAPE_LAST_COLUMN,
          .last_row = LANDSCAPE_LAST_ROW,
          .goal_column = static_cast<int16_t>(engine::random_upto(LANDSCAPE_LAST_COLUMN - 1) + 1),
          .goal_row = static_cast<int16_t>(GOAL_ROW_BASE - GOAL_ROW_STEP * difficulty)};
}

void set_up_landscape_stage() {
  engine::configure_stage(LANDSCAPE);
  // The landscape's own palette, the border around the play window and the buffers.
  engine::show_stage_in_border(LANDSCAPE.sets.landscape_library, LANDSCAPE.sets.background_image);
}

}  // namespace quesdale

void engine::run_world_stages() {
  if (quesdale::run_landscape_stage() != 1) return;  // left with Esc: the program ends
  quesdale::run_boss_stage();
}
