// World 7 part 2's stages: vantu's run_world_stages. The landscape stage starts near the right
// end of a row of 41 rooms; a walk-in door further left (nearer the start the harder the game)
// leads to the robot's hall. Esc on either stage ends the program with the record as it stands,
// so the launcher starts this program again; the robot's death leads back to part 1.
#include "worlds/vantu/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/vantu/objects.h"

namespace engine {
namespace {

constexpr const char* BOSS_LIBRARY = "./w7-boss2.kvd";
constexpr const char* BOSS_IMAGE = "w7-bk2e.pcx";
constexpr StageSets LANDSCAPE_SETS{
    .landscape_library = "./w7-lscp2.kvd",
    .background_image = "w7-bk2.pcx",
    .scenery_prefix = "flscp",
    .scenery_images = 1,
    .scenery_count = 5,
    .background_prefix = "blscp",
    .background_images = 2,
    .background_count = 3,
    .object_library = "./w7-enem2.kvd",
    .object_prefix = "vantu",
    .object_frames = 8,
    .object_count = 4,
    .door_library = MISC_LIBRARY,
    .door_prefix = "spec",
    .door_images = 3,
    .door_count = 1,
};
constexpr StageSets BOSS_SETS{
    .landscape_library = BOSS_LIBRARY,
    .background_image = BOSS_IMAGE,
    .object_library = BOSS_LIBRARY,
    .object_prefix = "tex",
    .object_frames = 3,
    .object_count = 2,
};

constexpr int16_t LAST_COLUMN = 40;
constexpr int16_t START_COLUMN = 37;
constexpr int16_t DOOR_COLUMN_BASE = 30, DOOR_COLUMN_STEP = 6;  // 30 - 6 x difficulty
constexpr int16_t WALKER_HIT_POINTS = 5;
constexpr int16_t ROBOT_HIT_POINTS = 100;

}  // namespace

int16_t vantu_door_column(int16_t difficulty) {
  return static_cast<int16_t>(DOOR_COLUMN_BASE - DOOR_COLUMN_STEP * difficulty);
}

void configure_vantu_landscape_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts.
  set_stage_sets(LANDSCAPE_SETS);
  c.ground_line = 0;
  c.image_extension = IMAGE_EXTENSION;
  // (2, 3: the border's palette and the border, in run_landscape_stage.)
  // 4. The start near the right end of the row; no goal room, door 1 to the left.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = START_COLUMN, .row = 0, .last_column = LAST_COLUMN, .last_row = 0,
             .goal_column = NO_ROOM, .goal_row = NO_ROOM};
  set_door_row(1, vantu_door_column(clamped_difficulty(l.record)), 0);
  // 5.
  l.player.jump_height = 7;
  c.floor_safe = 1;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point starts at its bottom left.
  set_play_window(VANTU_LANDSCAPE_WINDOW);
  // 7. Where platforms and backdrop pieces enter.
  c.scenery_y_range = 190;
  c.scenery_y_base = 5;
  c.background_y_range = 100;
  c.background_y_base = 5;
  // 8. Two walkers and their shots; the rest is set when each comes in or fires.
  clear_object_rows();
  for (int16_t s = 1; s <= 4; ++s) {
    set_object_row(s, s <= 2 ? VANTU_WALKER : VANTU_SHOT, VANTU_WALK_FIRST, VANTU_WALK_LAST,
                   "vantu.pcx");
    l.objects[s].hit_points = WALKER_HIT_POINTS;
    l.objects[s].timer = 0;
  }
  // 9.
  set_scenery_surfaces_plain(c.scenery_count);
}

void configure_vantu_boss_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; the floor, the extension and the scenery ranges stay as they were.
  set_stage_sets(BOSS_SETS);
  // 2. The window first: no border, the picture fills the screen down to its bottom row.
  set_play_window(VANTU_BOSS_WINDOW);
  c.background_y_range = 0;
  c.background_y_base = 0;
  // (3: the screen, in run_boss_stage.)
  // 4. One room, no goal.
  start_in_one_room();
  // 5. The robot and its missile, both waiting; the rest is set when they come in.
  set_object_row(1, VANTU_ROBOT, 1, 2, "texmek.pcx");
  set_object_row(2, VANTU_MISSILE, 3, 3, nullptr);
  l.objects[1].hit_points = ROBOT_HIT_POINTS;
  l.objects[2].hit_points = 1;
  for (int16_t s = 1; s <= 2; ++s) {
    l.objects[s].active = 0;
    l.objects[s].timer = 0;
    l.objects[s].facing = 2;
  }
}

namespace {

int16_t run_landscape_stage() {
  configure_vantu_landscape_stage();
  // 2, 3, 10. The border's palette (the landscape is drawn in it), the border and the buffers.
  show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
  // 11 to 14: after the door the entry has played, after the goal code or the demo's end nothing
  // does; only Esc beams the hero out.
  begin_stage();
  const int16_t result = run_stage_loop();
  end_stage(result == 0);
  return result;
}

void run_boss_stage() {
  configure_vantu_boss_stage();
  // 3, 6. The hall's palette, and the picture itself in place of the border; the buffers.
  show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  // 7.
  level().stage_result = 0;
  run_stage();  // its result is not looked at: Esc, or the robot's pod has ended the program
}

}  // namespace

void run_world_stages() {
  if (run_landscape_stage() != 1) return;
  run_boss_stage();
}

}  // namespace engine
