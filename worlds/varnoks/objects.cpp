// Varnoks' creatures: the world's engine::update_world_objects. Slots 1..4 are walkers that
// ride the conveyor platforms: a free slot boards a platform that is still outside the view and
// scrolls in with it, walks to and fro along it (the conveyor does not carry it) and now and
// then stops to strike. They hurt only by touching the hero.
//
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/varnoks/objects.h"

#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"

namespace varnoks {
namespace {

constexpr int16_t BOARDING_CHANCE = 90;  // a random 0..100 above this boards the platform
constexpr int16_t TURN_SLACK_PX = 5;     // it turns this far past either end of the platform
constexpr int16_t STEP_PX = 2;
constexpr int16_t WALK_TICKS = 3;        // the timer counts 0..3 between walk images
constexpr int16_t ATTACK_TIMER = 20;     // an attack counts down from 20 to 3: 17 frames
constexpr int16_t ATTACK_CHANCE = 97;
constexpr int16_t SNARL_CHANCE = 50;     // every second attack, on average, is heard
constexpr int16_t FEET_IN_PLATFORM_PX = 5;
constexpr int16_t HIT_POINTS_PER_DIFFICULTY = 25;

// The scenery slot, when it is one of the stage's.
bool platform_slot(int16_t slot) {
  return slot >= 1 && slot <= engine::level().config.scenery_count &&
         slot <= engine::MAX_SCENERY_OBJECTS;
}
int16_t platform_width(int16_t slot) {
  return engine::set_width(engine::level().scenery_set, engine::level().scenery[slot].image);
}
int16_t platform_height(int16_t slot) {
  return engine::set_height(engine::level().scenery_set, engine::level().scenery[slot].image);
}

// Wholly outside the window to the right, to the left or above it (never below).
bool platform_outside_view(int16_t slot) {
  const engine::SceneryObject& s = engine::level().scenery[slot];
  const blit::Viewport& v = engine::level().viewport;
  return s.x > v.right || s.x + platform_width(slot) < v.left ||
         s.y + platform_height(slot) < v.top;
}

// The walk images run 1..4; whatever image it left off at (an attack ends on 6) walks on at 1.
int16_t next_walk_frame(int16_t frame) {
  const int16_t next = static_cast<int16_t>(frame + 1);
  return next > WALK_LAST || next < WALK_FIRST ? WALK_FIRST : next;
}

// The attack's images by the timer after its decrement; 0 keeps the image.
int16_t attack_frame(int16_t timer) {
  switch (timer) {
    case 10: return 6;
    case 9: return 7;
    case 8: return 8;
    case 7: return 9;
    case 6: return 8;
    case 5: return 7;
    case 4: return 6;
    default: return 0;
  }
}

void board_a_platform(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  // The top value of the formula counts as the last platform, so the host is always one of them.
  const int16_t h = game::random_image(l.config.scenery_count);
  if (!platform_slot(h) || !l.scenery[h].active || !platform_outside_view(h)) return;
  if (game::random_percent() <= BOARDING_CHANCE) return;
  o.active = 1;
  o.host = h;
  o.dx = 0;
  o.dy = -STEP_PX;
  o.facing = 2;
  o.hit_points = static_cast<int16_t>(HIT_POINTS_PER_DIFFICULTY * engine::level_difficulty());
  o.frame = WALK_FIRST;
  o.state = engine::OBJECT_ALIVE;
  // The timer is left as it was: a walker may come in halfway through an attack.
}

void update_walker(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  // Only a free slot boards.
  if (!o.active) board_a_platform(o);
  // Every slot, free or not, walks or strikes on its host (a free slot follows its old one).
  const bool on_platform = platform_slot(o.host);
  const engine::SceneryObject host = on_platform ? l.scenery[o.host] : engine::SceneryObject{};
  const int16_t host_width = on_platform ? platform_width(o.host) : 0;
  if (o.timer <= WALK_TICKS) {
    o.x = static_cast<int16_t>(host.x + o.dx);
    if (o.x < host.x - TURN_SLACK_PX) {
      o.dy = STEP_PX;
      o.facing = -2;
    }
    if (o.x > host.x + host_width - TURN_SLACK_PX) {
      o.dy = -STEP_PX;
      o.facing = 2;
    }
    o.dx += o.dy;
    ++o.timer;
    if (o.timer > WALK_TICKS) {
      o.frame = next_walk_frame(o.frame);
      o.timer = 0;
    }
    if (game::random_percent() > ATTACK_CHANCE) {
      o.timer = ATTACK_TIMER;
      o.frame = ATTACK_FIRST;
      if (game::random_percent() > SNARL_CHANCE && o.state == engine::OBJECT_ALIVE) {
        engine::play_sample_named("sf42");
      }
    }
  } else {
    // The strike: it stays where it stood on the platform.
    o.x = static_cast<int16_t>(host.x + o.dx);
    --o.timer;
    if (const int16_t f = attack_frame(o.timer)) o.frame = f;
  }
  // Alive it stands 5 rows deep in the platform; its explosion and its pick-up sit centred
  // half a picture above the platform's top.
  if (o.state == engine::OBJECT_ALIVE) {
    o.y = static_cast<int16_t>(host.y + FEET_IN_PLATFORM_PX - frame_height(o));
  } else {
    o.y = static_cast<int16_t>(host.y - frame_height(o) / 2);
  }
  // A platform that has left the view takes its walker (or what it dropped) with it.
  if (!host.active) free_object_slot(o);
}

}  // namespace

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  if (o.kind == WALKER) update_walker(o);
  engine::free_if_off_screen(o);
}

}  // namespace varnoks

void engine::update_world_objects() { engine::update_objects_with(varnoks::update_object); }
