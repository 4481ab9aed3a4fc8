// Tobrik's object: the world's engine::update_world_objects. There are no creatures. The salt
// gun lies on the floor at the screen's left from the stage's first frame, and from that frame on
// the record holds the gun, 20 salt shots and the next stage code, whether the hero picks it up
// (the exit pick-up: the end picture follows) or leaves with Esc. The 16-colour edition places
// nothing at all.
#include "worlds/tobrik/objects.h"

#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/world_operations.h"

namespace tobrik {
namespace {

// Placed once: the room never scrolls, so it never leaves the screen, and touching it ends the
// program. It keeps its one hit point, so the contact step draws its own picture, not the pod.
void update_salt_gun(engine::LevelObject& o) {
  if (o.active) return;
  engine::LevelState& l = engine::level();
  o.active = 1;
  o.state = engine::PICKUP_EXIT;
  o.frame = 1;
  o.x = SALT_GUN_X;
  o.y = static_cast<int16_t>(l.viewport.bottom - SALT_GUN_ABOVE_BOTTOM - frame_height(o));
  l.record.has_salt_gun = 1;
  l.record.salt_shots = SALT_SHOTS;
  ++l.record.stage_code;  // from whatever it was
}

}  // namespace

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  if (o.kind == SALT_GUN) update_salt_gun(o);
  free_if_off_screen(o);
}

}  // namespace tobrik

void engine::update_world_objects() {
  // The 16-colour edition places nothing: the cave stays empty, the salt gun is not granted
  // and the stage code stays as it was, so after Esc the launcher starts this world again.
  if (game::ega()) return;
  engine::update_objects_with(tobrik::update_object);
}
