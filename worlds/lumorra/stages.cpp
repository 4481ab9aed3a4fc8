// World 5's stages: world 5's run_world_stages. The landscape stage (one row of 41 rooms of
// marsh under the border, with fliers, lurkers and stumps to stand on) ends in a goal room
// that lies further to the right the higher the difficulty; the boss stage follows on one
// screen, and the boss's death leaves the exit pick-up. Esc on either stage ends the program
// with the record as it stands.
#include "worlds/lumorra/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/lumorra/objects.h"

namespace engine {
namespace {

constexpr const char* BOSS_LIBRARY = "./w5-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w5-bk1e.pcx";
constexpr StageSets LANDSCAPE_SETS{
    .landscape_library = "./w5-lscp.kvd",
    .background_image = "w5-bk1.pcx",
    .scenery_prefix = "flscp",
    .scenery_images = 1,
    .scenery_count = 4,
    .object_library = "./w5-enem1.kvd",
    .object_prefix = "enemy",
    .object_frames = 6,
    .object_count = 2,
};
constexpr StageSets BOSS_SETS{
    .landscape_library = BOSS_LIBRARY,
    .background_image = BOSS_IMAGE,
    .object_library = BOSS_LIBRARY,
    .object_prefix = "drac",
    .object_frames = 7,
    .object_count = 3,
    .end_image = "w5-end.pcx",
};

constexpr int16_t LANDSCAPE_LAST_COLUMN = 40;
constexpr int16_t FLIER_START_HIT_POINTS = 2;

}  // namespace

int16_t world5_goal_column(int16_t difficulty) {
  return static_cast<int16_t>(5 * difficulty + 10);
}

void configure_world5_landscape() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts.
  set_stage_sets(LANDSCAPE_SETS);
  c.ground_line = 0;
  c.image_extension = IMAGE_EXTENSION;
  // (2, 3: the screen, in run_landscape_stage.)
  // 4. The start, and one row of rooms with the goal by the difficulty.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = WORLD5_START_COLUMN, .row = 0, .last_column = LANDSCAPE_LAST_COLUMN,
             .last_row = 0, .goal_column = world5_goal_column(clamped_difficulty(l.record)),
             .goal_row = 0};
  // 5. The floor sinks nobody here.
  l.player.jump_height = 7;
  c.floor_safe = 0;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point starts at its bottom left.
  set_play_window(WORLD5_LANDSCAPE_WINDOW);
  // 7. Stumps enter with their bottom edge 150..170.
  c.scenery_y_range = 20;
  c.scenery_y_base = 150;
  // 8. The creatures' rows.
  clear_object_rows();
  set_object_row(1, W5_FLIER, 1, 3, "sting.pcx");
  l.objects[1].hit_points = FLIER_START_HIT_POINTS;
  set_object_row(2, W5_LURKER, 4, 6, "sticky.pcx");
  // 9. The stump is plain ground.
  set_scenery_surfaces_plain(c.scenery_images);
  // No bomb lying from before.
  l.bomb.active = 0;
}

void configure_world5_boss() {
  LevelState& l = level();
  // 1. Names and counts; the floor, the extension and the scenery ranges stay as they were.
  set_stage_sets(BOSS_SETS);
  // 2. The window: no border, the picture fills the screen down to its bottom row.
  set_play_window(WORLD5_BOSS_WINDOW);
  // 4. One room, no goal.
  start_in_one_room();
  // 5. The boss, its spit and its thread, all free with 1 hit point.
  clear_object_rows();
  set_object_row(1, W5_BOSS, 1, 4, "drachnid.pcx");
  set_object_row(2, W5_SPIT, 5, 5, nullptr);
  set_object_row(3, W5_THREAD, 6, 6, nullptr);
  l.stage_result = 0;
}

namespace {

int16_t run_landscape_stage() {
  configure_world5_landscape();
  // 2, 3, 10. The border's palette, under which the landscape is drawn, the border and the buffers.
  show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
  return run_stage();  // 11 to 14
}

void run_boss_stage() {
  configure_world5_boss();
  // 3. The lair's palette, and the picture itself in place of the border; the buffers.
  show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  // As a rule the exit pick-up ends the program from inside; Esc returns here.
  run_stage();
}

}  // namespace

void run_world_stages() {
  if (run_landscape_stage() != 1) return;  // left with Esc: world 5 runs again
  run_boss_stage();
}

}  // namespace engine
