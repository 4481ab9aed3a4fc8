// Halvenor's creatures: the world's engine::update_world_objects. For every slot in turn the
// behaviour of its kind, the common removal of whatever has left the screen, then the engine's
// contact step.
//
//   kind 2  flier (slots 1, 2): crosses the play window at a steady speed and height, entering
//           at the side it flies from; never mirrored, no animation
//   kind 3  guard (slot 3): runs to and fro along the floor, but only while the player is in a
//           door's room column; anywhere else it stands where the view leaves it
//
// Quirks kept: a free flier slot goes on adding its last dx to x (and may hum) until x leaves
// 0..319; a pick-up a flier leaves drifts on at its dx; the guard's bounds treat its x (a
// centre) as its left edge; the guard's pick-up runs to and fro like the guard, silently.
#include "worlds/halvenor/objects.h"

#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/world_operations.h"

namespace halvenor {
namespace {

constexpr int16_t FLIER_APPEAR_RANGE = 50, FLIER_APPEAR_ABOVE = 48;  // about one in 50 a frame
constexpr int16_t FLIER_SPEED_RANGE = 10, FLIER_SPEED_OFFSET = 5;   // dx -5..5, never 0
constexpr int16_t FLIER_RIGHT_ENTRY_X = 315, FLIER_LEFT_ENTRY_X = 5;
constexpr int16_t FLIER_HUM_ABOVE = 98;  // about one chance in 100 a frame
constexpr int16_t GUARD_HIT_POINTS_PER_DIFFICULTY = 10;
constexpr int16_t GUARD_SPEED_PX = 5;
constexpr int16_t GUARD_FEET_ABOVE_BOTTOM = 3;
constexpr int16_t GUARD_TURN_MARGIN = 5;
constexpr int16_t FACES_LEFT_AS_STORED = 2, MIRRORED = -2;

void update_flier(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  // A flier appears in a free slot.
  if (!o.active && game::random_upto(FLIER_APPEAR_RANGE) > FLIER_APPEAR_ABOVE) {
    o.active = 1;
    o.hit_points = engine::level_difficulty();
    o.state = engine::OBJECT_ALIVE;
    // 1 + a number 0..4: the 4 that only rand() = 32767 gives counts as 3 (frame 4, not the
    // guard's picture).
    const int16_t pick = game::random_upto(FLIER_FRAMES);
    o.frame = static_cast<int16_t>(1 + (pick < FLIER_FRAMES - 1 ? pick : FLIER_FRAMES - 1));
    do {
      o.dx = static_cast<int16_t>(game::random_upto(FLIER_SPEED_RANGE) - FLIER_SPEED_OFFSET);
    } while (o.dx == 0);
    o.x = o.dx < 0 ? FLIER_RIGHT_ENTRY_X : FLIER_LEFT_ENTRY_X;
    o.y = static_cast<int16_t>(
        v.top + game::random_upto(static_cast<int16_t>(v.bottom - frame_height(o) - v.top)));
  }
  // Active or not, it drifts on; past either screen edge the slot is free again.
  o.x += o.dx;
  if (o.x > engine::SCREEN_LAST_X || o.x < 0) free_object_slot(o);
  // A live flier, or a free slot, hums now and then.
  if (o.state == engine::OBJECT_ALIVE && game::random_upto(100) > FLIER_HUM_ABOVE) {
    engine::play_sample_named("sf54b");
  }
}

bool in_a_door_column() {
  const engine::LevelState& l = engine::level();
  return l.rooms.column == l.doors[1].room_column || l.rooms.column == l.doors[2].room_column;
}

void update_guard(engine::LevelObject& o) {
  if (!in_a_door_column()) return;  // it stands still, moved only by the view's scroll steps
  const blit::Viewport& v = engine::level().viewport;
  // On the first frame in a door column it comes in at the screen's right edge.
  if (!o.active) {
    o.active = 1;
    o.state = engine::OBJECT_ALIVE;
    o.hit_points =
        static_cast<int16_t>(GUARD_HIT_POINTS_PER_DIFFICULTY * engine::level_difficulty());
    o.frame = o.first_frame;
    o.x = engine::SCREEN_LAST_X;
    o.y = static_cast<int16_t>(v.bottom - GUARD_FEET_ABOVE_BOTTOM - frame_height(o));
    o.dx = -GUARD_SPEED_PX;
  }
  // It faces the way it runs; the picture faces left as stored.
  o.facing = o.dx < 0 ? FACES_LEFT_AS_STORED : MIRRORED;
  o.x += o.dx;
  // It turns at the window's sides, barking when alive.
  const int16_t w = frame_width(o);
  if (o.x + w > v.right - GUARD_TURN_MARGIN) {
    o.x = static_cast<int16_t>(v.right - GUARD_TURN_MARGIN - w);
    o.dx = -GUARD_SPEED_PX;
    if (o.state == engine::OBJECT_ALIVE) engine::play_sample_named("sf83");
  }
  if (o.x < v.left + GUARD_TURN_MARGIN) {
    o.x = static_cast<int16_t>(v.left + GUARD_TURN_MARGIN);
    o.dx = GUARD_SPEED_PX;
    if (o.state == engine::OBJECT_ALIVE) engine::play_sample_named("sf83");
  }
}

}  // namespace

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case FLIER:
      update_flier(o);
      break;
    case GUARD:
      update_guard(o);
      break;
    default:
      break;
  }
  free_if_off_screen(o);
}

}  // namespace halvenor

void engine::update_world_objects() { engine::update_objects_with(halvenor::update_object); }
