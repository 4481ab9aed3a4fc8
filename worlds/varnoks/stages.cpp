// World 7 part 1's stage: varnoks' run_world_stages. One stage of 41 x 21 rooms whose
// platforms are all conveyors, with two walk-in doors: door 1 in the bottom right room leads
// to world 7 part 2, door 2 near the left edge (higher up the harder the game) to part 3. Esc
// keeps the stage code, so the launcher starts this program again.
#include "worlds/varnoks/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/varnoks/objects.h"

namespace engine {
namespace {

constexpr StageSets STAGE_SETS{
    .landscape_library = "./w7-lscp1.kvd",
    .background_image = "w7-bk1.pcx",
    .scenery_prefix = "w7-flsc",
    .scenery_images = 2,
    .scenery_count = 5,
    .background_prefix = "w7-bls",
    .background_images = 3,
    .background_count = 3,
    .object_library = "./w7-enem1.kvd",
    .object_prefix = "vrn",
    .object_frames = 9,
    .object_count = 4,
    .door_library = MISC_LIBRARY,
    .door_prefix = "spec",
    .door_images = 3,
    .door_count = 2,
};

constexpr int16_t LAST_COLUMN = 40, LAST_ROW = 20;
constexpr int16_t START_COLUMN = 20, START_ROW = 10;
constexpr int16_t DOOR2_COLUMN = 1;
constexpr int16_t DOOR2_ROW_BASE = 11, DOOR2_ROW_STEP = 2;  // row 11 - 2 x difficulty
constexpr int16_t WALKER_HIT_POINTS = 2;

}  // namespace

int16_t varnoks_door2_row(int16_t difficulty) {
  return static_cast<int16_t>(DOOR2_ROW_BASE - DOOR2_ROW_STEP * difficulty);
}

int16_t varnoks_code_after(int16_t stage_result, int16_t code_before) {
  switch (stage_result) {
    case 1: return STAGE_WORLD7_PART2;
    case 2: return STAGE_WORLD7_PART3;
    default: return code_before;
  }
}

void configure_varnoks_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts.
  set_stage_sets(STAGE_SETS);
  c.ground_line = 0;
  c.image_extension = IMAGE_EXTENSION;
  // (2, 3: the border's palette and the border, in set_up_varnoks_stage.)
  // 4. The start and the rooms: no goal room, two doors instead; door 1 in the room next to
  // the bottom right corner, door 2 in column 1, its row by the difficulty.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = START_COLUMN, .row = START_ROW, .last_column = LAST_COLUMN,
             .last_row = LAST_ROW, .goal_column = NO_ROOM, .goal_row = NO_ROOM};
  set_door_row(1, static_cast<int16_t>(LAST_COLUMN - 1), LAST_ROW);
  set_door_row(2, DOOR2_COLUMN, varnoks_door2_row(clamped_difficulty(l.record)));
  // 5.
  l.player.jump_height = 7;
  c.floor_safe = 1;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point starts at its bottom left.
  set_play_window(VARNOKS_WINDOW);
  // 7. Where platforms and backdrop pieces enter.
  c.scenery_y_range = 190;
  c.scenery_y_base = 5;
  c.background_y_range = 190;
  c.background_y_base = 5;
  // 8. The walkers' rows: the rest is set when each boards a platform.
  clear_object_rows();
  for (int16_t s = 1; s <= 4; ++s) {
    set_object_row(s, VARNOKS_WALKER, VARNOKS_WALK_FIRST, VARNOKS_WALK_LAST, "varnok.pcx");
    LevelObject& o = l.objects[s];
    o.hit_points = WALKER_HIT_POINTS;
    o.facing = 2;
    o.timer = 0;
  }
  // 9. Both platform pictures are conveyor belts, turning over every frame.
  for (int16_t i = 1; i <= STAGE_SETS.scenery_images; ++i) l.scenery_surface[i] = SCENERY_CONVEYOR;
}

void set_up_varnoks_stage() {
  configure_varnoks_stage();
  // 2, 3, 10. The border's palette (the landscape is drawn in it), the border and the buffers.
  show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
}

void run_world_stages() {
  set_up_varnoks_stage();
  // 11, 12.
  begin_stage();
  // 13.
  const int16_t result = run_stage_loop();
  // 14. A door has played its entry instead of the beam-out; the goal code and the demo's end
  // leave without either. The code is set before the record is written.
  ProgressRecord& r = level().record;
  r.stage_code = varnoks_code_after(result, r.stage_code);
  end_stage(result == 0);
}

}  // namespace engine
