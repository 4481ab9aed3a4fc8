// World 1's stage: world 1's run_world_stages. One landscape stage, a single row of 41 rooms
// with no goal room and two walk-in doors. Esc ends the program with the stage code as it was
// (world 1 runs again); a door, the goal code or the demo's time-out lead to the ship-computer
// scene, then the beam-out and the record with stage code 3.
#include "worlds/halvenor/stages.h"

#include "common/services.h"
#include "common/sound_file_player.h"
#include "engine/beam.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/player_movement.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "engine/world_operations.h"
#include "platform/dos/timing.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/halvenor/objects.h"

namespace engine {
namespace {

constexpr StageSets LANDSCAPE_SETS{
    .landscape_library = WORLD1_LANDSCAPE_LIBRARY,
    .background_image = WORLD1_BACKGROUND,
    .scenery_prefix = "flscp",
    .scenery_images = 1,
    .scenery_count = 2,
    .background_prefix = "blscp",
    .background_images = 7,
    .background_count = 6,
    .object_library = "./w1-enemy.kvd",
    .object_prefix = "enem",
    .object_frames = 5,
    .object_count = 2,  // the fliers; raised to 3 for the guard
    .door_library = MISC_LIBRARY,
    .door_prefix = DOOR_PREFIX,
    .door_images = DOOR_IMAGES,
    .door_count = 2,
};
constexpr int16_t START_COLUMN = 20;

// The creatures' rows at set-up: free, timer 0, facing as stored, and their set-up hit points
// (replaced when a creature appears).
constexpr int16_t FLIER_SET_UP_HIT_POINTS = 2, GUARD_SET_UP_HIT_POINTS = 5;
constexpr int16_t GUARD_SLOT = 3;

void set_creature_row(int16_t slot, int16_t kind, int16_t first, int16_t last, const char* info,
                      int16_t hit_points) {
  LevelObject& o = level().objects[slot];
  set_object_row(slot, kind, first, last, info);
  o.active = 0;
  o.timer = 0;
  o.facing = 2;
  o.hit_points = hit_points;
}

// The ship-computer scene's pieces.
constexpr blit::Viewport WHOLE_SCREEN{.left = 0, .right = 319, .top = 0, .bottom = 199, .wrap_x = 0,
                                      .wrap_y = 0};
constexpr int16_t SCENE_START_X = 5, SCENE_START_Y = 100;
constexpr int16_t SCENE_WALK_STEPS = 17, SCENE_LIFT_STEPS = 5;
constexpr unsigned SCENE_STEP_MS = 300;
constexpr unsigned SCENE_AFTER_LIFT_S = 10, SCENE_LAST_LOOK_S = 5;
constexpr const char* SHIP_LOG_LIBRARY = "w1-lscp.kvd";  // the pages are shown through this name
constexpr const char* SHIP_COMPUTER_VOICE = "computer";

void show_computer_room(const char* library) {
  svc::set_mode_and_palette(kit::DISPLAY_TYPE_VGA, WORLD1_LANDSCAPE_LIBRARY, WORLD1_COMPUTER_ROOM);
  svc::kit_result = kit::pcx_show_library_image(library, WORLD1_COMPUTER_ROOM, 0, 0, 0);
}

// One scene frame: the room, the step, the hero, then the pause.
void scene_frame(void (*step)()) {
  draw_background();
  step();
  draw_player_and_present();
  dos::pause_ms(SCENE_STEP_MS);
}

void show_ship_log_page(int16_t n) {
  char name[IMAGE_NAME_MAX + 1], digits[IMAGE_NAME_MAX + 1];
  build_image_name(name, digits, "shiplog", n, IMAGE_EXTENSION);
  svc::set_mode_and_palette(kit::DISPLAY_TYPE_VGA, WORLD1_LANDSCAPE_LIBRARY, name);
  svc::kit_result = kit::pcx_show_library_image(SHIP_LOG_LIBRARY, name, 0, 0, 0);
  svc::play_sound_file(SHIP_COMPUTER_VOICE);
  svc::flush_keyboard();
  svc::wait_key();
}

}  // namespace

void configure_world1_landscape() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts.
  set_stage_sets(LANDSCAPE_SETS);
  c.ground_line = 0;
  c.image_extension = IMAGE_EXTENSION;
  // (2, 3: the screen, in run_world_stages.)
  // 4. The start in the middle of the row; no goal room: the doors are the way on.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = {.column = START_COLUMN, .row = 0, .last_column = WORLD1_LAST_COLUMN, .last_row = 0,
             .goal_column = NO_ROOM, .goal_row = NO_ROOM};
  // 5.
  l.player.jump_height = 7;
  c.floor_safe = 1;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point starts at its bottom left.
  set_play_window(WORLD1_LANDSCAPE_WINDOW);
  // 7. Where scenery and backdrop pieces enter.
  c.scenery_y_range = 190;
  c.scenery_y_base = 5;
  c.background_y_range = 75;
  c.background_y_base = 35;
  // 8. The fliers' rows, then one more slot for the guard.
  clear_object_rows();
  for (int16_t s = 1; s <= 2; ++s)
    set_creature_row(s, W1_FLIER, 1, W1_FLIER_FRAMES, "floatie.pcx", FLIER_SET_UP_HIT_POINTS);
  c.object_count = GUARD_SLOT;
  level().objects[GUARD_SLOT].state = OBJECT_ALIVE;
  set_creature_row(GUARD_SLOT, W1_GUARD, W1_GUARD_FRAME, 8, "hotdog.pcx", GUARD_SET_UP_HIT_POINTS);
  // 9. No scenery image is a conveyor here: every platform is plain.
  set_scenery_surfaces_plain(c.scenery_count);
  // The doors, closed and not yet placed.
  set_door_row(1, WORLD1_DOOR1_COLUMN, 0);
  set_door_row(2, WORLD1_DOOR2_COLUMN, 0);
}

void play_ship_computer_scene() {
  LevelState& l = level();
  PlayerState& p = l.player;
  // 1, 2.
  l.record.stage_code = STAGE_WORLD2;
  show_computer_room(WORLD1_LANDSCAPE_LIBRARY);
  // 3, 4. The whole screen is the room; the hero comes in at its left.
  const int16_t margin = l.viewport.scroll_margin;
  l.viewport = WHOLE_SCREEN;
  l.viewport.scroll_margin = margin;
  p.x = SCENE_START_X;
  p.y = SCENE_START_Y;
  l.rooms.column = l.rooms.row = l.rooms.last_column = l.rooms.last_row = 0;
  svc::kit_result = kit::pcx_load_library_image(WORLD1_LANDSCAPE_LIBRARY, WORLD1_COMPUTER_ROOM,
                                                l.background_buffer);
  // 5, 6. He walks to the lift and rides it up, tumbling.
  for (int16_t i = 0; i < SCENE_WALK_STEPS; ++i) scene_frame(step_player_right);
  for (int16_t i = 0; i < SCENE_LIFT_STEPS; ++i) scene_frame(lift_player_step);
  dos::pause_seconds(SCENE_AFTER_LIFT_S);
  // 8. The ship's log, page by page, each read out and waiting for a key.
  for (int16_t n = 1; n <= WORLD1_SHIP_LOG_PAGES; ++n) show_ship_log_page(n);
  // 9, 10. Back in the room, standing.
  show_computer_room(SHIP_LOG_LIBRARY);
  draw_background();
  p.pose = POSE_STAND;
  draw_player_and_present();
  dos::pause_seconds(SCENE_LAST_LOOK_S);
  free_player_images();
}

void run_world_stages() {
  configure_world1_landscape();
  // 2, 3, 10. The landscape's palette, and the border around the play window; the buffers.
  show_stage_in_border(WORLD1_LANDSCAPE_LIBRARY, WORLD1_BACKGROUND);
  // 11.
  begin_stage();
  if (run_stage_loop() == 0) {
    end_stage(true);  // Esc: the stage code as it was
    return;
  }
  // A door, the goal code or the demo's time-out.
  play_ship_computer_scene();
  play_beam_out();
  free_images_and_write_progress();
}

}  // namespace engine
