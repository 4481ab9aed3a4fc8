// The game's closing, inside the last frame of the craft's drive: the hero stands on the hall's
// floor, the three frames of the scene by the hatch play, he walks left to it and kneels; then
// the game-end code is written (through the usual gate, so not in demo mode) and the screen
// goes back to text mode. No beam-out, and the samples stay loaded: the long rest outlasts
// any of them. In the 16-colour edition the hall of the closing is a background of its own,
// and the scene's frames are loaded only now.
#include "common/picture_files.h"
#include "common/blitter.h"
#include "common/drawing.h"
#include "common/edition.h"
#include "engine/image_sets.h"
#include "engine/level_end.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/player_movement.h"
#include "engine/world_operations.h"
#include "platform/dos/timing.h"
#include "common/services.h"
#include "worlds/gorv/objects.h"

namespace gorv {
namespace {

constexpr int16_t HATCH_X = 0, HATCH_Y = 60;
constexpr int16_t SCENE_LEFT = 20;
constexpr unsigned SCENE_FRAME_SECONDS = 2;
constexpr int16_t WALK_STOP_X = 40;   // the hero steps left while he is right of this ...
constexpr int16_t WALK_UNTIL_X = 60;  // ... and walks until he is no further right than this
constexpr int16_t KNEEL_X = 50;
constexpr unsigned REST_SECONDS = 50;

// The open hatch and the open roof over the hall's background, opaque. The 16-colour
// edition's closing background holds both.
void draw_hatch_and_roof() {
  if (game::ega()) return;
  const engine::ImageSet<engine::MAX_SCENERY_IMAGES>& s = engine::level().scenery_set;
  const int16_t hw = s.width[HATCH_PICTURE], hh = s.height[HATCH_PICTURE];
  if (s.image[HATCH_PICTURE] != nullptr && hw > 0 && hh > 0) {
    draw::opaque(s.image[HATCH_PICTURE], 0, 0, HATCH_X, HATCH_Y, static_cast<int16_t>(hw - 4),
                 static_cast<int16_t>(hh + HATCH_Y - 1), hw);
  }
  draw_open_roof();
}

// The hall as the closing draws it: the background, the open hatch, the open roof, and scene
// picture k at the left standing on the floor (keyed, unclipped); then the hero and the window.
void draw_closing_frame(int16_t k) {
  engine::LevelState& l = engine::level();
  const engine::ImageSet<engine::MAX_SCENERY_IMAGES>& s = l.scenery_set;
  const blit::Viewport& v = l.viewport;
  engine::draw_background();
  draw_hatch_and_roof();
  const int16_t w = s.width[k], h = s.height[k];
  if (s.image[k] != nullptr && w > 0 && h > 0) {
    draw::sprite_unclipped(s.image[k], w, h - 1, SCENE_LEFT, v.bottom - h, w, 1, 2);
  }
  engine::draw_player_and_present();
}

// Text mode and the end of the program, after the record: the game is over.
[[noreturn]] void end_game_in_text_mode() {
  engine::LevelState& l = engine::level();
  l.record.stage_code = game::STAGE_GAME_END;
  engine::free_player_images();
  engine::free_images_and_write_progress();
  draw::text_mode();
  engine::end_level_program(0);
}

}  // namespace

void prepare_closing_hall() {
  if (!game::ega()) return;  // the stage loaded the closing's pictures with its sets
  engine::LevelState& l = engine::level();
  replace_background(CLOSING_BACKGROUND);
  char name[engine::IMAGE_NAME_MAX + 1], digits[engine::IMAGE_NAME_MAX + 1];
  for (int16_t n = 1; n <= CLOSING_FRAMES; ++n) {
    engine::build_image_name(name, digits, CLOSING_PREFIX, n, l.config.image_extension);
    engine::load_set_image(l.scenery_set, n, l.config.landscape_library, name);
  }
  // Counted in the set, so they are freed with it at the end.
  l.config.scenery_images = CLOSING_FRAMES;
}

void run_closing_sequence() {
  engine::LevelState& l = engine::level();
  engine::PlayerState& p = l.player;
  const blit::Viewport& v = l.viewport;
  // The hero stands on the floor, facing the hatch, out of every sequence.
  p.pose = engine::POSE_STAND;
  p.jumping = 0;
  p.fire_phase = 0;
  p.jets = 0;
  p.crouch_phase = 0;
  p.y = static_cast<int16_t>(v.bottom - engine::pose_height(p.pose));
  p.facing = -2;
  prepare_closing_hall();
  // The scene's three frames.
  for (int16_t k = 1; k <= CLOSING_FRAMES; ++k) {
    draw_closing_frame(k);
    dos::pause_seconds(SCENE_FRAME_SECONDS);
  }
  // He walks to the hatch ...
  do {
    if (p.x > WALK_STOP_X) engine::step_player_left();
    draw_closing_frame(CLOSING_FRAMES);
  } while (p.x > WALK_UNTIL_X);
  // ... and kneels there.
  p.pose = engine::POSE_CROUCHED;
  p.x = KNEEL_X;
  p.y = static_cast<int16_t>(v.bottom - engine::pose_height(p.pose));
  draw_closing_frame(CLOSING_FRAMES);
  dos::pause_seconds(REST_SECONDS);
  // The game is over: its code written, text mode, the program's end.
  end_game_in_text_mode();
}

}  // namespace gorv
