/*
 * Paints the energy and ammunition bars from the counts in the level record and plays out the
 * death that a spent energy leads to. update_energy_bar doubles as the life check: positive energy
 * is drawn and the call returns, anything lower goes into die(), which does not come back. The
 * pose frames used there run the scenery and the world objects as they go, so the level keeps
 * moving while the hero falls.
 */
#include "engine/status_bars.h"

#include "common/blitter.h"
#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"
#include "platform/dos/timing.h"

namespace engine {
namespace {

constexpr int SCREEN_WIDTH = 320;

// Both row bounds are inclusive. x is in pixels and words counts pixel pairs, so 3 words colour 6
// pixels per row.
void fill_bar_rows(int16_t first_row, int16_t last_row, int16_t x, uint16_t value,
                   uint16_t words) {
  for (int row = first_row; row <= last_row; ++row) {
    svc::fill_words(level().bar_segment, static_cast<uint16_t>(row * SCREEN_WIDTH + x), value,
                    words);
  }
}

void draw_ammo_bar(int16_t count, int16_t x, uint16_t colour_word) {
  if (count < 2) return;
  // A damaged record may hold any count; the bar never runs past its track (the most a
  // record can carry is AMMO_MAX).
  if (count > AMMO_MAX) count = AMMO_MAX;
  // Blanking one word more than is coloured wipes the end of a bar that was one word longer: going
  // from 6 to 5, 3 words are cleared and 2 coloured.
  fill_bar_rows(AMMO_BAR_TOP, AMMO_BAR_LAST_ROW, x, 0, static_cast<uint16_t>(count / 2 + 1));
  fill_bar_rows(AMMO_BAR_TOP, AMMO_BAR_LAST_ROW, x, colour_word, static_cast<uint16_t>(count / 2));
}

[[noreturn]] void die() {
  LevelState& l = level();
  fill_bar_rows(ENERGY_BAR_TOP, ENERGY_BAR_LAST_ROW, BAR_X, 0, DEATH_BAR_CLEAR_WORDS);
  play_player_pose_frames(POSE_HIT_2, 3);
  play_player_pose_frames(POSE_DEAD, 1);
  dos::pause_seconds(DEATH_PAUSE_SECONDS);
  // The energy must be set before the progress is written, so that the record carries it: an
  // energy_max of 90 at difficulty 3 stores 30.
  free_player_images();
  // A damaged record may hold any difficulty; only the division is kept to 1..5.
  l.record.energy = static_cast<int16_t>(l.record.energy_max / clamped_difficulty(l.record));
  free_images_and_write_progress();
  free_level_samples();
  end_level_program(0);
}

}  // namespace

void draw_ammo_bars() {
  const ProgressRecord& r = level().record;
  draw_ammo_bar(r.bombs, BAR_X, BOMB_BAR_WORD);
  draw_ammo_bar(r.salt_shots, SALT_BAR_X, SALT_BAR_WORD);
  draw_ammo_bar(r.missiles, MISSILE_BAR_X, MISSILE_BAR_WORD);
}

int16_t update_energy_bar() {
  const int16_t energy = level().record.energy;
  if (energy > 0) {
    // The whole track is cleared first, so a drop of any size leaves no remnant. Energy 101 gives
    // 50 words, and energy 1 gives an empty bar although the player still lives.
    fill_bar_rows(ENERGY_BAR_TOP, ENERGY_BAR_LAST_ROW, BAR_X, 0, ENERGY_BAR_CLEAR_WORDS);
    // Nor does the energy bar run past its track, whatever a damaged record holds.
    const int16_t words = energy / 2 < ENERGY_BAR_CLEAR_WORDS ? energy / 2 : ENERGY_BAR_CLEAR_WORDS;
    fill_bar_rows(ENERGY_BAR_TOP, ENERGY_BAR_LAST_ROW, BAR_X, ENERGY_BAR_WORD,
                  static_cast<uint16_t>(words));
    return 0;
  }
  die();
}

int16_t play_player_pose_frames(int16_t pose, int16_t count) {
  LevelState& l = level();
  for (int16_t frame = 0; frame < count; ++frame) {
    draw_background();
    svc::flush_keyboard();
    update_scenery();
    svc::flush_keyboard();
    update_world_objects();
    svc::flush_keyboard();
    PlayerState& p = l.player;
    // Set after the world updates, so the pose and height drawn are these whatever the updates
    // left in the player; x is kept from them.
    p.pose = pose;
    p.y = static_cast<int16_t>(l.viewport.bottom - 2 - pose_height(pose));
    draw_set_image(l.player_set, pose, p.x, p.y, p.facing);
    blit::present_rect(l.viewport.left, l.viewport.top, l.viewport.left, l.viewport.top,
                       l.viewport.right, static_cast<int16_t>(l.viewport.bottom - 1));
    svc::flush_keyboard();
  }
  return 0;
}

}  // namespace engine
