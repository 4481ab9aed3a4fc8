// World 2's object: world 2's update_world_objects. There are no creatures. The salt gun lies
// on the floor at the screen's left from the stage's first frame, and from that frame on the
// record holds the gun, 20 salt shots and the next stage code, whether the hero picks it up
// (the exit pick-up: the end picture follows) or leaves with Esc.
#include "worlds/tobrik/objects.h"

#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/world_operations.h"

namespace engine {
namespace {

// Placed once: the room never scrolls, so it never leaves the screen, and touching it ends the
// program. It keeps its one hit point, so the contact step draws its own picture, not the pod.
void update_salt_gun(LevelObject& o) {
  if (o.active) return;
  LevelState& l = level();
  o.active = 1;
  o.state = PICKUP_EXIT;
  o.frame = 1;
  o.x = WORLD2_SALT_GUN_X;
  o.y = static_cast<int16_t>(l.viewport.bottom - WORLD2_SALT_GUN_ABOVE_BOTTOM - frame_height(o));
  l.record.has_salt_gun = 1;
  l.record.salt_shots = WORLD2_SALT_SHOTS;
  l.record.stage_code = static_cast<int16_t>(l.record.stage_code + 1);  // from whatever it was
}

}  // namespace

void update_world2_object(int16_t slot) {
  LevelObject& o = level().objects[slot];
  if (o.kind == W2_SALT_GUN) update_salt_gun(o);
  free_if_off_screen(o);
}

void update_world_objects() { update_objects_with(update_world2_object); }

}  // namespace engine
