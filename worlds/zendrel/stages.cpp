// World 6's stages: world 6's run_world_stages. The swamp (one row of 41 rooms, platforms
// floating over a floor that drains the hero's energy, riders and gloops) ends in a goal room
// further along by the difficulty; the parallax stage (five rooms walked to the left, the
// strips following the arrow keys, no creatures and a safe floor) follows, then the witch's
// stage. Esc on any stage ends the program with the record as it stands.
#include "worlds/zendrel/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/zendrel/objects.h"

namespace engine {
namespace {

constexpr const char* PARALLAX_LIBRARY = "./w6-lscp2.kvd";
constexpr const char* PARALLAX_IMAGE = "w6-bk2.pcx";
// The second border comes from the shared library by its plain name (the same file).
constexpr const char* SECOND_BORDER_LIBRARY = "misc.kvd";
constexpr const char* BOSS_LIBRARY = "./w6-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w6-bk3.pcx";
constexpr StageSets SWAMP_SETS{
    .landscape_library = "./w6-lscp1.kvd",
    .background_image = "w6-bk1.pcx",
    .scenery_prefix = "flscp",
    .scenery_images = 2,
    .scenery_count = 8,
    .background_prefix = "blscp",
    .background_images = 3,
    .background_count = 3,
    .object_library = "./w6-enem1.kvd",
    .object_prefix = "enem",
    .object_frames = 9,
    .object_count = 3,
};
constexpr StageSets PARALLAX_SETS{
    .landscape_library = PARALLAX_LIBRARY,
    .background_image = PARALLAX_IMAGE,
    .background_prefix = "blscp",
    .background_images = 2,
    .background_count = 2,
};
constexpr StageSets BOSS_SETS{
    .landscape_library = BOSS_LIBRARY,
    .background_image = BOSS_IMAGE,
    .object_library = BOSS_LIBRARY,
    .object_prefix = "wit",
    .object_frames = 6,
    .object_count = 2,
};

constexpr int16_t SWAMP_START_COLUMN = 2, SWAMP_LAST_COLUMN = 40;
constexpr int16_t SWAMP_GOAL_STEP = 7;  // column 7 x difficulty
constexpr int16_t SCENERY_Y_RANGE = 5, SCENERY_Y_BASE = 162;
// The parallax stage starts beyond its last column, so the view never scrolls right there.
constexpr int16_t PARALLAX_START_COLUMN = 25, PARALLAX_LAST_COLUMN = 11, PARALLAX_GOAL_COLUMN = 20;
constexpr int16_t LATER_DEMO_FRAMES = 300;

}  // namespace

void configure_world6_swamp() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; the floor drains.
  set_stage_sets(SWAMP_SETS);
  c.ground_line = 1;
  c.floor_safe = 0;
  c.image_extension = IMAGE_EXTENSION;
  c.scenery_y_range = SCENERY_Y_RANGE;
  c.scenery_y_base = SCENERY_Y_BASE;
  // (2, 3: the screen, in run_swamp_stage.)
  // 4. The start, one row of rooms, the goal by the difficulty.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = SWAMP_START_COLUMN, .row = 0, .last_column = SWAMP_LAST_COLUMN,
             .last_row = 0,
             .goal_column = static_cast<int16_t>(SWAMP_GOAL_STEP * clamped_difficulty(l.record)),
             .goal_row = 0};
  l.player.jump_height = 7;
  l.bar_segment = pc::vga_memory();
  // 5. The window; the wrap point starts at its bottom left.
  set_play_window(WORLD6_SWAMP_WINDOW);
  // 6. Every platform slot free, the strips' rows.
  for (int s = 1; s <= c.scenery_count; ++s) l.scenery[s].active = 0;
  set_scenery_surfaces_plain(c.scenery_images);
  for (int i = 1; i <= 3; ++i) l.background_objects[i].y = WORLD6_SWAMP_STRIP_Y[i];
  // 7. The creatures' rows, every slot free first.
  clear_object_rows();
  for (int16_t s = 1; s <= c.object_count; ++s) l.objects[s].timer = 0;
  set_object_row(1, WORLD6_RIDER, 5, 8, "flathead.pcx");
  set_object_row(2, WORLD6_GLOOP, 1, 4, "gloop.pcx");
  set_object_row(3, WORLD6_SPIT, 9, 9, nullptr);
  // 8. No bomb is out.
  l.bomb.active = 0;
}

void configure_world6_parallax() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts: no platforms, no creatures; the ground line stays set, the floor is
  // safe here and the strips follow the arrow keys.
  set_stage_sets(PARALLAX_SETS);
  c.floor_safe = 1;
  l.demo_length = LATER_DEMO_FRAMES;
  // 4. The start, five rooms to walk to the left.
  l.player.x = 135;
  l.player.y = 80;
  l.rooms = {.column = PARALLAX_START_COLUMN, .row = 0, .last_column = PARALLAX_LAST_COLUMN,
             .last_row = 0, .goal_column = PARALLAX_GOAL_COLUMN, .goal_row = 0};
  l.player.jump_height = 7;
  // 5. The swamp's window and wrap point stay; only the scroll margin changes.
  l.viewport.scroll_margin = 10;
  // 6. The strips' rows; their places (active and x) go on from the swamp's.
  for (int i = 1; i <= 2; ++i) l.background_objects[i].y = WORLD6_PARALLAX_STRIP_Y[i];
}

void configure_world6_boss() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; no ground line, the floor stays safe.
  set_stage_sets(BOSS_SETS);
  c.ground_line = 0;
  l.demo_length = LATER_DEMO_FRAMES;
  // 2. The window: no border.
  set_play_window(WORLD6_BOSS_WINDOW);
  // 4. One room, no goal.
  start_in_one_room();
  // 5. Both slots free (state 0 and 1 hit point too: a slot the swamp left at 0 hit points
  // would show a pick-up for a frame), with their kinds and frames and no description, so the
  // identify key finds nothing.
  clear_object_rows();
  set_object_row(1, WORLD6_BOSS, 1, 2, nullptr);
  set_object_row(2, WORLD6_BOSS_STRIKE, 3, 5, nullptr);
}

namespace {

int16_t run_swamp_stage() {
  configure_world6_swamp();
  // 2, 3, 10. The border's palette, the border and the buffers.
  show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
  level().stage_result = 0;
  return run_stage();
}

int16_t run_parallax_stage() {
  configure_world6_parallax();
  // 2, 3. The landscape's palette, and the border under it.
  svc::set_mode_and_palette(kit::DISPLAY_TYPE_VGA, PARALLAX_LIBRARY, PARALLAX_IMAGE);
  show_stage_picture(SECOND_BORDER_LIBRARY, BORDER_IMAGE);
  create_stage_buffers();
  // The swamp's result (1) must not end this stage at its first frame.
  level().stage_result = 0;
  return run_stage();
}

void run_boss_stage() {
  configure_world6_boss();
  show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  level().stage_result = 0;
  run_stage();
}

}  // namespace

void run_world_stages() {
  if (run_swamp_stage() != 1) return;  // left with Esc: the program ends
  if (run_parallax_stage() != 1) return;
  run_boss_stage();
  svc::flush_keyboard();
}

}  // namespace engine
