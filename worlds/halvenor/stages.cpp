// Halvenor's stage: one landscape stage, a single row of 41 rooms with no goal room and two
// walk-in doors. Esc ends the program with the stage code as it was (halvenor runs again); a
// door, the goal code or the demo's time-out lead to the ship-computer scene, then the beam-out
// and the record with stage code 3.
#include "worlds/halvenor/stages.h"

#include "common/picture_files.h"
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
#include "engine/world_operations.h"
#include "platform/dos/timing.h"

namespace halvenor {
namespace {

// The ship-computer scene's pieces.
constexpr blit::Viewport WHOLE_SCREEN{.left = 0, .right = 319, .top = 0, .bottom = 199,
                                      .wrap_x = 0, .wrap_y = 0};
constexpr int16_t SCENE_START_X = 5, SCENE_START_Y = 100;
constexpr int16_t SCENE_WALK_STEPS = 17, SCENE_LIFT_STEPS = 5;
constexpr unsigned SCENE_STEP_MS = 300;
constexpr unsigned SCENE_AFTER_LIFT_S = 10, SCENE_LAST_LOOK_S = 5;
constexpr const char* SHIP_LOG_LIBRARY = "w1-lscp.kvd";  // the pages are shown through this name
constexpr const char* SHIP_COMPUTER_VOICE = "computer";

void show_computer_room(const char* library) {
  svc::set_mode_and_palette(engine::stage_display_type(), LANDSCAPE_LIBRARY, COMPUTER_ROOM);
  draw::show_picture(library, COMPUTER_ROOM, 0, 0);
}

// One scene frame: the room, the step, the hero, then the pause.
void scene_frame(void (*step)()) {
  engine::draw_background();
  step();
  engine::draw_player_and_present();
  dos::pause_ms(SCENE_STEP_MS);
}

void show_ship_log_page(int16_t n) {
  char name[engine::IMAGE_NAME_MAX + 1], digits[engine::IMAGE_NAME_MAX + 1];
  engine::build_image_name(name, digits, "shiplog", n, engine::IMAGE_EXTENSION);
  svc::set_mode_and_palette(engine::stage_display_type(), LANDSCAPE_LIBRARY, name);
  draw::show_picture(SHIP_LOG_LIBRARY, name, 0, 0);
  svc::play_sound_file(SHIP_COMPUTER_VOICE);
  svc::flush_keyboard();
  svc::wait_key();
}

}  // namespace

void count_in_the_guard() { engine::level().config.object_count = GUARD_SLOT; }

void play_ship_computer_scene() {
  engine::LevelState& l = engine::level();
  engine::PlayerState& p = l.player;
  l.record.stage_code = game::STAGE_WORLD2;
  show_computer_room(LANDSCAPE_LIBRARY);
  // The whole screen is the room; the hero comes in at its left.
  const int16_t margin = l.viewport.scroll_margin;
  l.viewport = WHOLE_SCREEN;
  l.viewport.scroll_margin = margin;
  p.x = SCENE_START_X;
  p.y = SCENE_START_Y;
  l.rooms.column = l.rooms.row = l.rooms.last_column = l.rooms.last_row = 0;
  draw::load_into_buffer(LANDSCAPE_LIBRARY, COMPUTER_ROOM, l.background_buffer);
  // He walks to the lift and rides it up, tumbling.
  for (int16_t i = 0; i < SCENE_WALK_STEPS; ++i) scene_frame(engine::step_player_right);
  for (int16_t i = 0; i < SCENE_LIFT_STEPS; ++i) scene_frame(engine::lift_player_step);
  dos::pause_seconds(SCENE_AFTER_LIFT_S);
  // The ship's log, page by page, each read out and waiting for a key.
  for (int16_t n = 1; n <= SHIP_LOG_PAGES; ++n) show_ship_log_page(n);
  // Back in the room, standing.
  show_computer_room(SHIP_LOG_LIBRARY);
  engine::draw_background();
  p.pose = engine::POSE_STAND;
  engine::draw_player_and_present();
  dos::pause_seconds(SCENE_LAST_LOOK_S);
  engine::free_player_images();
}

}  // namespace halvenor

void engine::run_world_stages() {
  engine::set_up_stage(halvenor::landscape());
  engine::begin_stage();
  if (engine::run_stage_loop() == 0) {
    engine::end_stage(true);  // Esc: the stage code as it was
    return;
  }
  // A door, the goal code or the demo's time-out.
  halvenor::play_ship_computer_scene();
  engine::play_beam_out();
  engine::free_images_and_write_progress();
}
