// World 8's stages: world 8's run_world_stages. The landscape stage (one row of 41 rooms of
// desert under the border, its near ground, dunes and ridges as strips, with leapers) ends in
// a goal room 7 x difficulty columns along; the boss stage follows on one screen, the hero on a
// ledge above the pit and the snake on the floor to the left of it. A fall off the ledge ends
// the boss stage without a beam-out; Esc on either stage ends the program with the record as
// it stands.
#include "worlds/kethmor/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/kethmor/objects.h"

namespace engine {
namespace {

constexpr const char* BOSS_LIBRARY = "./w8-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w8-bk3.pcx";
constexpr StageSets LANDSCAPE_SETS{
    .landscape_library = "./w8-lscp1.kvd",
    .background_image = "w8-bk1.pcx",
    .scenery_prefix = "flscp",
    .background_prefix = "blscp",
    .background_images = 3,
    .background_count = 3,
    .object_library = "./w8-enem1.kvd",
    .object_prefix = "enem",
    .object_frames = 2,
    .object_count = 3,
};
constexpr StageSets BOSS_SETS{
    .landscape_library = BOSS_LIBRARY,
    .background_image = BOSS_IMAGE,
    .scenery_prefix = "flscp",
    .scenery_images = 1,
    .scenery_count = 1,
    .object_library = BOSS_LIBRARY,
    .object_prefix = "snake",
    .object_frames = 4,
    .object_count = 2,
    .end_image = "w8-end.pcx",
};

constexpr int16_t LANDSCAPE_LAST_COLUMN = 40;
constexpr int16_t SCENERY_ABOVE_BOTTOM_PX = 10;
constexpr int16_t BOSS_DEMO_LENGTH = 300;

}  // namespace

int16_t world8_goal_column(int16_t difficulty) { return static_cast<int16_t>(7 * difficulty); }

void configure_world8_landscape() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; the landscape is drawn down to the near strip's top.
  set_stage_sets(LANDSCAPE_SETS);
  c.ground_line = 1;
  c.floor_safe = 0;
  c.image_extension = IMAGE_EXTENSION;
  c.scenery_y_range = 1;
  c.scenery_y_base = static_cast<int16_t>(WORLD8_LANDSCAPE_WINDOW.bottom - SCENERY_ABOVE_BOTTOM_PX);
  // The strips' heights; the layer sets the rest in its first frame.
  for (int i = 0; i < 3; ++i) l.background_objects[i + 1].y = WORLD8_STRIP_Y[i];
  c.background_y_range = 190;
  c.background_y_base = 5;
  // (2, 3: the screen, in run_landscape_stage.)
  // 4. The start, and one row of rooms with the goal by the difficulty.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = WORLD8_START_COLUMN, .row = 0, .last_column = LANDSCAPE_LAST_COLUMN,
             .last_row = 0, .goal_column = world8_goal_column(clamped_difficulty(l.record)),
             .goal_row = 0};
  l.player.jump_height = 7;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point starts at its bottom left.
  set_play_window(WORLD8_LANDSCAPE_WINDOW);
  // 8. The leapers' rows.
  clear_object_rows();
  for (int16_t s = 1; s <= 3; ++s) {
    set_object_row(s, W8_LEAPER, 1, 2, nullptr);
    l.objects[s].timer = 0;
  }
  // No bomb lying from before.
  l.bomb.active = 0;
}

void configure_world8_boss() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts; the floor flag stays as it was.
  set_stage_sets(BOSS_SETS);
  c.ground_line = 0;
  c.background_y_range = 0;
  c.background_y_base = 0;
  l.demo_length = BOSS_DEMO_LENGTH;
  // The ledge: scenery object 1, plain ground.
  l.scenery[1] = {.active = 1, .x = WORLD8_LEDGE_X, .y = WORLD8_LEDGE_Y, .image = 1};
  l.scenery_surface[1] = SCENERY_PLAIN;
  // 2. The window: no border, the picture fills the screen down to its bottom row.
  set_play_window(WORLD8_BOSS_WINDOW);
  // 4. One room, no goal; the hero comes in above the ledge's left end.
  l.player.x = 185;
  l.player.y = 36;
  l.rooms = ONE_ROOM;
  l.player.jump_height = 6;
  // 5. The snake and its spit.
  clear_object_rows();
  set_object_row(1, W8_SNAKE, 1, 2, "sly.pcx");
  set_object_row(2, W8_SPIT, 3, 4, nullptr);
  l.stage_result = 0;
}

namespace {

int16_t run_landscape_stage() {
  configure_world8_landscape();
  // 2, 3, 10. The border's palette, under which the landscape is drawn, the border and the buffers.
  show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
  return run_stage();  // 11 to 14
}

void run_boss_stage() {
  configure_world8_boss();
  // 3. The canyon's palette, and the picture itself in place of the border; the buffers.
  show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  begin_stage();
  const int16_t result = run_stage_loop();
  // A hero fallen into the pit is not beamed out; the record is written either way.
  end_stage(result < W8_FELL_OFF_LEDGE);
}

}  // namespace

void run_world_stages() {
  if (run_landscape_stage() != 1) return;  // left with Esc: world 8 runs again
  run_boss_stage();
}

}  // namespace engine
