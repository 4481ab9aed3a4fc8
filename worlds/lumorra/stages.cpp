// Lumorra's stages: the landscape (one row of 41 rooms of marsh under the border, with fliers,
// lurkers and stumps to stand on) ends in a goal room that lies further to the right the
// higher the difficulty; the boss stage follows on one screen, and the boss's death leaves the
// exit pick-up. Esc on either stage ends the program with the record as it stands.
#include "worlds/lumorra/stages.h"

#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"

namespace lumorra {
namespace {

constexpr int16_t LANDSCAPE_START_COLUMN = 2, LANDSCAPE_LAST_COLUMN = 40;
constexpr int16_t GOAL_COLUMN_BASE = 10, GOAL_COLUMN_STEP = 5;

int16_t run_landscape_stage() {
  engine::configure_stage(LANDSCAPE);
  // The border's palette, under which the landscape is drawn, the border and the buffers.
  engine::show_stage_in_border(engine::MISC_LIBRARY, engine::BORDER_IMAGE);
  return engine::run_stage();
}

void run_boss_stage() {
  set_up_boss_stage();
  // The lair's palette, and the picture itself in place of the border; the buffers.
  engine::show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  // As a rule the exit pick-up ends the program from inside; Esc returns here.
  engine::run_stage();
}

}  // namespace

engine::RoomGrid landscape_rooms(int16_t difficulty) {
  return {.column = LANDSCAPE_START_COLUMN,
          .row = 0,
          .last_column = LANDSCAPE_LAST_COLUMN,
          .last_row = 0,
          .goal_column = static_cast<int16_t>(GOAL_COLUMN_STEP * difficulty + GOAL_COLUMN_BASE),
          .goal_row = 0};
}

void set_up_boss_stage() {
  engine::configure_stage(BOSS_STAGE);
  // The landscape's result (1, its goal) must not end the boss stage at its first frame.
  engine::level().stage_result = 0;
}

}  // namespace lumorra

void engine::run_world_stages() {
  if (lumorra::run_landscape_stage() != 1) return;  // left with Esc: world 5 runs again
  lumorra::run_boss_stage();
}
