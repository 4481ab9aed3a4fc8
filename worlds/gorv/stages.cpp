// World 7 part 3's stages: gorv's run_world_stages. The landscape stage is a row of 41 rooms
// with regenerating walkers and floating hearts; a walk-in door (further right the harder the
// game) leads to the robot's hall. The robot's end brings the escape craft and the game's
// closing, which ends the program itself. Esc on either stage ends the program with the record
// as it stands, so the launcher starts this program again.
#include "worlds/gorv/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/gorv/objects.h"

namespace engine {
namespace {

constexpr const char* BOSS_LIBRARY = "./w7-boss3.kvd";
constexpr const char* BOSS_IMAGE = "w7-bk3e.pcx";
constexpr StageSets LANDSCAPE_SETS{
    .landscape_library = "./w7-lscp3.kvd",
    .background_image = "w7-bk3.pcx",
    .scenery_prefix = "flscp",
    .scenery_images = 1,
    .scenery_count = 5,
    .background_prefix = "blscp",
    .background_images = 1,
    .background_count = 2,
    .object_library = "./w7-enem3.kvd",
    .object_prefix = "reg",
    .object_frames = 17,
    .object_count = 6,
    .door_library = MISC_LIBRARY,
    .door_prefix = "spec",
    .door_images = 3,
    .door_count = 1,
};
// The hall's scenery set has no slots: its five pictures are the closing's.
constexpr StageSets BOSS_SETS{
    .landscape_library = BOSS_LIBRARY,
    .background_image = BOSS_IMAGE,
    .scenery_prefix = "belmar",
    .scenery_images = 5,
    .scenery_count = 0,
    .object_library = BOSS_LIBRARY,
    .object_prefix = "gorv",
    .object_frames = 9,
    .object_count = 6,
};

constexpr int16_t LAST_COLUMN = 40;
constexpr int16_t START_COLUMN = 2;
constexpr int16_t DOOR_COLUMN_STEP = 5;  // 5 x difficulty
constexpr int16_t WALKER_HIT_POINTS = 10;
constexpr int16_t CRAFT_HIT_POINTS = 1000;
constexpr int16_t ROBOT_HIT_POINTS = 500;

void set_row(int16_t slot, int16_t kind, int16_t first, int16_t last, const char* info,
             int16_t hit_points) {
  set_object_row(slot, kind, first, last, info);
  LevelObject& o = level().objects[slot];
  o.hit_points = hit_points;
  o.active = 0;
}

}  // namespace

int16_t gorv_door_column(int16_t difficulty) {
  return static_cast<int16_t>(DOOR_COLUMN_STEP * difficulty);
}

void configure_gorv_landscape_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts.
  set_stage_sets(LANDSCAPE_SETS);
  c.ground_line = 0;
  c.image_extension = IMAGE_EXTENSION;
  // (2, 3: the border's palette and the border, in run_landscape_stage.)
  // 4. The start near the left end of the row; no goal room, door 1 to the right.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = START_COLUMN, .row = 0, .last_column = LAST_COLUMN, .last_row = 0,
             .goal_column = NO_ROOM, .goal_row = NO_ROOM};
  set_door_row(1, gorv_door_column(clamped_difficulty(l.record)), 0);
  // 5. (The floor is left as it is: the plain drawing never sinks the hero.)
  l.player.jump_height = 7;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point starts at its bottom left.
  set_play_window(GORV_LANDSCAPE_WINDOW);
  // 7. Where platforms and backdrop pieces enter.
  c.scenery_y_range = 190;
  c.scenery_y_base = 5;
  c.background_y_range = 100;
  c.background_y_base = 5;
  // 8. Two walkers, two hearts, the walkers' shots; the rest is set when each comes in.
  clear_object_rows();
  for (int16_t s = 1; s <= 2; ++s) {
    set_row(s, GORV_WALKER, GORV_WALK_FIRST, GORV_WALK_LAST, "regener.pcx", WALKER_HIT_POINTS);
    set_row(static_cast<int16_t>(s + 2), GORV_HEART, GORV_HEART_FIRST, GORV_HEART_LAST,
            "heart.pcx", 1);
    set_row(static_cast<int16_t>(s + 4), GORV_SHOT, GORV_SHOT_FRAME, GORV_SHOT_FRAME, nullptr, 1);
  }
  for (int16_t s = 1; s <= 6; ++s) l.objects[s].timer = 0;
  // 9.
  set_scenery_surfaces_plain(c.scenery_count);
}

void configure_gorv_boss_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; the floor, the extension and the scenery ranges stay as they were.
  set_stage_sets(BOSS_SETS);
  // 2. The window first: no border, the picture fills the screen down to its bottom row.
  set_play_window(GORV_BOSS_WINDOW);
  c.background_y_range = 0;
  c.background_y_base = 0;
  // (3: the screen, in run_boss_stage.)
  // 4. One room, no goal.
  start_in_one_room();
  // 5. The craft, the robot and its four missiles, all waiting.
  set_row(1, GORV_CRAFT, 8, 9, nullptr, CRAFT_HIT_POINTS);
  set_row(2, GORV_ROBOT, 1, 6, "gorvmek.pcx", ROBOT_HIT_POINTS);
  l.objects[2].timer = 0;
  l.objects[2].facing = 2;
  for (int16_t s = 3; s <= 6; ++s) set_row(s, GORV_MISSILE, 7, 7, nullptr, 1);
}

namespace {

int16_t run_landscape_stage() {
  configure_gorv_landscape_stage();
  // 2, 3, 10. The border's palette (the landscape is drawn in it), the border and the buffers.
  show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
  // 11 to 14: only Esc beams the hero out.
  begin_stage();
  const int16_t result = run_stage_loop();
  end_stage(result == 0);
  return result;
}

void run_boss_stage() {
  configure_gorv_boss_stage();
  // 3, 6. The hall's palette, and the picture itself in place of the border; the buffers.
  show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  // 7.
  level().stage_result = 0;
  run_stage();  // Esc: the record as it stands; the closing ends the program from inside
}

}  // namespace

void run_world_stages() {
  if (run_landscape_stage() != 1) return;
  run_boss_stage();
}

}  // namespace engine
