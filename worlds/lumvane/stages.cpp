// World 4's stages: world 4's run_world_stages. The landscape stage (one row of 41 rooms
// under rain, three parallax strips drifting by, whirlwinds, a cloud carrier and its hopper)
// ends in a goal room further along by the difficulty; the boss stage follows, and the boss's
// death leaves the exit pick-up. Esc on either stage ends the program with the record as it
// stands.
#include "worlds/lumvane/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/lumvane/objects.h"

namespace engine {
namespace {

constexpr const char* BOSS_LIBRARY = "./w4-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w4-bk1e.pcx";
constexpr StageSets LANDSCAPE_SETS{
    .landscape_library = "./w4-lscp1.kvd",
    .background_image = "w4-bk1.pcx",
    .scenery_prefix = "flscp",  // no platforms on this stage
    .scenery_images = 0,
    .scenery_count = 0,
    .background_prefix = "blscp",
    .background_images = 3,
    .background_count = 3,
    .object_library = "./w4-enem1.kvd",
    .object_prefix = "enem",
    .object_frames = 16,
    .object_count = 19,
};
constexpr StageSets BOSS_SETS{
    .landscape_library = BOSS_LIBRARY,
    .background_image = BOSS_IMAGE,
    .object_library = BOSS_LIBRARY,
    .object_prefix = "boss",
    .object_frames = 9,
    .object_count = 1,
};

constexpr int16_t LANDSCAPE_START_COLUMN = 2, LANDSCAPE_LAST_COLUMN = 40;
constexpr int16_t GOAL_COLUMN_BASE = 10, GOAL_COLUMN_STEP = 5;  // column 5 x difficulty + 10
// The entry ranges world 3's layer would read; the strips never do.
constexpr int16_t BACKGROUND_Y_RANGE = 190, BACKGROUND_Y_BASE = 5;

}  // namespace

void configure_world4_landscape() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; the floor is never safe here, so the strips drift.
  set_stage_sets(LANDSCAPE_SETS);
  c.ground_line = 1;
  c.floor_safe = 0;
  c.image_extension = IMAGE_EXTENSION;
  c.background_y_range = BACKGROUND_Y_RANGE;
  c.background_y_base = BACKGROUND_Y_BASE;
  // (2, 3: the screen, in run_landscape_stage.)
  // 4. The start, one row of rooms, the goal by the difficulty.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = LANDSCAPE_START_COLUMN, .row = 0, .last_column = LANDSCAPE_LAST_COLUMN,
             .last_row = 0,
             .goal_column = static_cast<int16_t>(GOAL_COLUMN_STEP * clamped_difficulty(l.record) +
                                                 GOAL_COLUMN_BASE),
             .goal_row = 0};
  l.player.jump_height = 7;
  l.bar_segment = pc::vga_memory();
  // 5. The window; the wrap point starts at its bottom left.
  set_play_window(WORLD4_LANDSCAPE_WINDOW);
  // 6. The strips' rows (the layer places and moves them).
  for (int i = 1; i <= 3; ++i) l.background_objects[i].y = WORLD4_STRIP_Y[i];
  // 7. The creatures' rows, every slot free first.
  clear_object_rows();
  for (int16_t s = 1; s <= c.object_count; ++s) l.objects[s].timer = 0;
  set_object_row(WORLD4_STRIKE_SLOT, WORLD4_STRIKE, 11, 13, nullptr);
  set_object_row(WORLD4_WHIRLWIND_SLOT, WORLD4_WHIRLWIND, 1, 1, "whirl.pcx");
  set_object_row(WORLD4_CARRIER_SLOT, WORLD4_CARRIER, 10, 10, nullptr);
  set_object_row(WORLD4_HOPPER_SLOT, WORLD4_HOPPER, 6, 9, "cloudhop.pcx");
  for (int16_t s = WORLD4_FIRST_RAINDROP_SLOT; s <= WORLD4_LAST_RAINDROP_SLOT; ++s)
    set_object_row(s, WORLD4_RAINDROP, 14, 15, nullptr);
  set_object_row(WORLD4_BOMBS_ITEM_SLOT, WORLD4_BOMBS_ITEM, 16, 16, nullptr);
  // 8. No bomb is out.
  l.bomb.active = 0;
}

void configure_world4_boss() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; no ground line, the floor stays unsafe.
  set_stage_sets(BOSS_SETS);
  c.ground_line = 0;
  c.floor_safe = 0;
  // 2. The window: no border, the picture fills the screen down to its bottom row.
  set_play_window(WORLD4_BOSS_WINDOW);
  // (3: the screen, in run_boss_stage.)
  // 4. One room, no goal.
  start_in_one_room();
  // 5. The boss's row; the rest is set when it comes to life.
  LevelObject& boss = l.objects[1];
  boss.active = 0;
  boss.timer = 0;
  boss.state = OBJECT_ALIVE;
  boss.facing = 2;
  set_object_row(1, WORLD4_BOSS, 1, 6, "mistor.pcx");
}

namespace {

int16_t run_landscape_stage() {
  configure_world4_landscape();
  // 2, 3, 10. The border's palette, the border and the buffers.
  show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
  level().stage_result = 0;
  return run_stage();
}

void run_boss_stage() {
  configure_world4_boss();
  // 3. The boss background's palette, and the picture itself in place of the border; the buffers.
  show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  // The result of the landscape (1) must not end this stage at its first frame.
  level().stage_result = 0;
  run_stage();
}

}  // namespace

void run_world_stages() {
  if (run_landscape_stage() != 1) return;  // left with Esc: the program ends
  run_boss_stage();
}

}  // namespace engine
