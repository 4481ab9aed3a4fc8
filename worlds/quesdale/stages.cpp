// World 3's stages: world 3's run_world_stages. The landscape stage (41 x 21 rooms of ice
// floes, riders, a thrower, a leaper and the jets pick-up) ends in a goal room whose row
// depends on the difficulty; the boss stage follows, and the boss's death leaves the exit
// pick-up. Esc on either stage ends the program with the record as it stands.
#include "common/services.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/quesdale/objects.h"
#include "worlds/quesdale/stages.h"

namespace engine {
namespace {

constexpr const char* BOSS_LIBRARY = "./w3-boss.kvd";
constexpr const char* BOSS_IMAGE = "w3-bkb.pcx";
constexpr StageSets LANDSCAPE_SETS{
    .landscape_library = "./w3-lscp.kvd",
    .background_image = "w3-bk1.pcx",
    .scenery_prefix = "sprite",
    .scenery_images = 3,
    .scenery_count = 9,
    .object_library = "./w3-enem1.kvd",
    .object_prefix = "enem",
    .object_frames = 14,
    .object_count = 7,
};
constexpr StageSets BOSS_SETS{
    .landscape_library = BOSS_LIBRARY,
    .background_image = BOSS_IMAGE,
    .object_library = BOSS_LIBRARY,
    .object_prefix = "icem",
    .object_frames = 11,
    .object_count = 1,
    .end_image = "w3-end.pcx",
};
constexpr const char* IMAGE_EXTENSION = ".pcx";

constexpr int16_t LANDSCAPE_LAST_COLUMN = 40, LANDSCAPE_LAST_ROW = 20;
constexpr int16_t START_COLUMN = 20, START_ROW = 10;
constexpr int16_t GOAL_ROW_BASE = 21, GOAL_ROW_STEP = 4;  // row 21 - 4 x difficulty

}  // namespace

void configure_landscape_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts.
  set_stage_sets(LANDSCAPE_SETS);
  c.ground_line = 0;
  c.image_extension = IMAGE_EXTENSION;
  // (2, 3: the screen, in set_up_landscape_stage.)
  // 4. The start and the rooms; the goal's column is random, its row by the difficulty.
  l.player.x = 135;
  l.player.y = 50;
  RoomGrid& g = l.rooms;
  g.column = START_COLUMN;
  g.row = START_ROW;
  g.last_column = LANDSCAPE_LAST_COLUMN;
  g.last_row = LANDSCAPE_LAST_ROW;
  g.goal_column = static_cast<int16_t>(random_upto(static_cast<int16_t>(g.last_column - 1)) + 1);
  g.goal_row = static_cast<int16_t>(GOAL_ROW_BASE - GOAL_ROW_STEP * clamped_difficulty(l.record));
  // 5. The floor never sinks the player in this program, on either stage.
  l.player.jump_height = 7;
  c.floor_safe = 1;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point starts at its bottom left.
  set_play_window(WORLD3_LANDSCAPE_WINDOW);
  // 7. Where scenery and backdrop pieces enter.
  c.background_y_range = 50;
  c.background_y_base = 50;
  c.scenery_y_range = 190;
  c.scenery_y_base = 5;
  // 8. The creatures' rows.
  clear_object_rows();
  for (int16_t s = 1; s <= 4; ++s) set_object_row(s, WORLD3_RIDER, 1, 1, "pincer.pcx");
  set_object_row(5, WORLD3_THROWER, 2, 11, "neander.pcx");
  set_object_row(6, WORLD3_LEAPER, 12, 13, "icecat.pcx");
  set_object_row(7, WORLD3_JETS, 14, 14, nullptr);
  l.objects[7].dy = 0;
  // 9.
  set_scenery_surfaces_plain(c.scenery_count);
}

void set_up_landscape_stage() {
  configure_landscape_stage();
  // 2, 3, 10. The landscape's palette, the border around the play window and the buffers.
  const StageConfig& c = level().config;
  show_stage_in_border(c.landscape_library, c.background_image);
}

namespace {

int16_t run_landscape_stage() {
  set_up_landscape_stage();
  return run_stage();  // 11 to 14
}

}  // namespace

void configure_boss_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; the floor, the extension and the scenery ranges stay as they were.
  set_stage_sets(BOSS_SETS);
  // 2. The window first: no border, the picture fills the screen down to its bottom row (its
  // scroll margin is step 4's).
  set_play_window(WORLD3_BOSS_WINDOW);
  c.background_y_range = 0;
  c.background_y_base = 0;
  // (3: the screen, in run_boss_stage.)
  // 4. One room, no goal.
  start_in_one_room();
  // 5. The boss's row; the rest is set when it comes to life.
  l.objects[1].active = 0;
  set_object_row(1, WORLD3_BOSS, 1, 4, "iceman.pcx");
}

namespace {

void run_boss_stage() {
  configure_boss_stage();
  // 3, 6. The boss background's palette, the picture itself in place of the border, the buffers.
  show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  // 7.
  level().stage_result = 0;
  run_stage();  // its result is not looked at
}

}  // namespace

void run_world_stages() {
  if (run_landscape_stage() != 1) return;  // left with Esc: the program ends
  run_boss_stage();
}

}  // namespace engine
