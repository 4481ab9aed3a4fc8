// Lumvane's stages: the landscape (one row of 41 rooms under rain, three parallax strips
// drifting by, whirlwinds, a cloud carrier and its hopper) ends in a goal room further along
// by the difficulty; the boss stage follows, and the boss's death leaves the exit pick-up. Esc
// on either stage ends the program with the record as it stands.
#include "worlds/lumvane/stages.h"

#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"

namespace lumvane {
namespace {

constexpr int16_t LANDSCAPE_START_COLUMN = 2, LANDSCAPE_LAST_COLUMN = 40;
constexpr int16_t GOAL_COLUMN_BASE = 10, GOAL_COLUMN_STEP = 5;

int16_t run_landscape_stage() {
  engine::configure_stage(LANDSCAPE);
  // The border's palette, under which the landscape is drawn, the border and the buffers.
  engine::show_stage_in_border(engine::MISC_LIBRARY, engine::BORDER_IMAGE);
  engine::level().stage_result = 0;
  return engine::run_stage();
}

void run_boss_stage() {
  engine::configure_stage(BOSS_STAGE);
  // The boss background's palette, and the picture itself in place of the border; the buffers.
  engine::show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  // The result of the landscape (1) must not end this stage at its first frame.
  engine::level().stage_result = 0;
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

}  // namespace lumvane

void engine::run_world_stages() {
  if (lumvane::run_landscape_stage() != 1) return;  // left with Esc: the program ends
  lumvane::run_boss_stage();
}
