/*
 * Changes the LevelObject it is handed: frees it, cycles its frame, turns it at the window sides,
 * places it on the floor or plays out a boss's end. Sizes come from the object's current frame in
 * the shared object set, so the frame must be set before a position is worked out from it. Nothing
 * here checks whether a slot is active; that is left to the caller.
 */
#include "engine/object_slots.h"

#include "common/random_numbers.h"
#include "common/services.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"

namespace engine {
namespace {

constexpr int16_t BOSS_DEATH_ROUNDS = 3;
constexpr int16_t BOSS_SHAKE_PX = 5;
constexpr int16_t POD_REST_ABOVE_BOTTOM_PX = 2;

}  // namespace

int16_t frame_width(const LevelObject& o) { return set_width(level().object_set, o.frame); }
int16_t frame_height(const LevelObject& o) { return set_height(level().object_set, o.frame); }

void free_object_slot(LevelObject& o, int16_t state) {
  o.active = 0;
  o.state = state;
  // The contact step explodes any slot at 0 hit points, active or not, so a free one must hold
  // another value.
  o.hit_points = 1;
}

bool has_left_screen(const LevelObject& o) {
  return o.x > SCREEN_LAST_X || o.y > SCREEN_LAST_Y || o.x + frame_width(o) < 0 ||
         o.y + frame_height(o) < 0;
}

void free_if_off_screen(LevelObject& o, int16_t state) {
  if (has_left_screen(o)) free_object_slot(o, state);
}

void advance_frame_cycle(LevelObject& o) {
  ++o.frame;
  if (o.frame > o.last_frame || o.frame < o.first_frame) o.frame = o.first_frame;
}

void turn_at_window_sides(LevelObject& o, int16_t step) {
  const blit::Viewport& v = level().viewport;
  if (o.x - frame_width(o) / 2 < v.left) {
    // Set outright rather than negated, so an object still past the side on the next move keeps
    // heading inward.
    o.dx = step;
    o.facing = -2;
  }
  if (o.x + frame_width(o) / 2 > v.right) {
    o.dx = static_cast<int16_t>(-step);
    o.facing = 2;
  }
}

void play_boss_explosion_rounds(LevelObject& o, bool sound_each_round) {
  LevelState& l = level();
  for (int round = 0; round < BOSS_DEATH_ROUNDS; ++round) {
    // A roll of 2 gives 2 - 5, a shift of 3 pixels left.
    o.x += random_upto(BOSS_SHAKE_PX) - BOSS_SHAKE_PX;
    if (sound_each_round) svc::play_sample_if_idle(sample_named("sf36l"));
    for (int16_t e = 1; e <= 3; ++e) {
      svc::play_sample_if_idle(sample_named("sf36l"));
      draw_background();
      draw_set_image_centred(l.explosion_set, e, o.x, o.y, o.facing);
      draw_player_and_present();
    }
  }
}

void drop_pod_to_floor(LevelObject& o) {
  const LevelState& l = level();
  const int16_t half = static_cast<int16_t>(set_height(l.exit_set, 1) / 2);
  const int16_t rest_y = static_cast<int16_t>(l.viewport.bottom - POD_REST_ABOVE_BOTTOM_PX - half);
  if (o.y < rest_y) {
    o.y += POD_FALL_PX;
    // Stops an overshoot: with rest_y 168, a pod at 166 reaches 171 and is put back to 168.
    if (o.y > rest_y) o.y = rest_y;
  }
}

void enter_on_floor(LevelObject& o, int16_t x, int16_t hit_points, int16_t dx, int16_t timer) {
  o.frame = o.first_frame;
  o.active = 1;
  o.state = OBJECT_ALIVE;
  o.x = x;
  o.y = static_cast<int16_t>(level().viewport.bottom - frame_height(o));
  o.hit_points = hit_points;
  o.facing = 2;
  o.dx = dx;
  o.timer = timer;
}

}  // namespace engine
