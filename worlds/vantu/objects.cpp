// Vantu's creatures and boss: the world's engine::update_world_objects. For every slot in turn
// the behaviour of its kind, the removal of whatever has left the screen (never the robot),
// then the engine's contact step.
//
//   kind 1  walker: comes in at the window's edge the hero faces, walks at him, now and then
//           stops, rears up and fires one shot, and stands until the shot has gone
//   kind 2  the walker's shot (slot 3 is walker 1's, slot 4 walker 2's): 20 px a frame
//   kind 5  the robot: walks to and fro on its tracks, pauses and launches its missile when
//           it faces the way the hero does; its death (nine explosion frames, at once) fills
//           the hero's energy to 250, sets varnoks' code and leaves the exit pod
//   kind 6  the homing missile, one at a time
//
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/vantu/objects.h"

#include "common/services.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"

namespace vantu {
namespace {

constexpr int16_t WALKER_CHANCE = 96;       // a random 0..100 above this brings a walker in
constexpr int16_t WALKER_HIT_POINTS = 30;   // x difficulty
constexpr int16_t WALK_LIMIT = 3;           // walk ticks between images
constexpr int16_t FEET_ABOVE_BOTTOM_PX = 2;
constexpr int16_t ATTACK_CHANCE = 97;
constexpr int16_t ATTACK_TIMER = 30;
constexpr int16_t SHOT_TIMER = 10;          // the attack fires when its timer comes to 10
constexpr int16_t SHOT_HIT_POINTS = 5;      // x difficulty
constexpr int16_t SHOT_RISE_PX = 25, SHOT_REACH_PX = 20;
constexpr int16_t SHOT_SPEED_SCALE = 10;    // x facing: 20 px a frame
constexpr int16_t ROBOT_START_X = 250;
constexpr int16_t ROBOT_HIT_POINTS = 40, ROBOT_BASE_HIT_POINTS = 50;  // 40 x difficulty + 50
constexpr int16_t ROBOT_ENTRY_PAUSE = 20;
constexpr int16_t ROBOT_STEP_PX = 2;
constexpr int16_t ROBOT_PAUSE_CHANCE = 95;
constexpr int16_t ROBOT_PAUSE_LIMIT = 30;
constexpr int16_t MISSILE_RISE_PX = 20;
constexpr int16_t MISSILE_HIT_POINTS = 10;  // x difficulty
constexpr int16_t MISSILE_STEP_X = 20, MISSILE_STEP_Y = 5;
constexpr int16_t MISSILE_MARGIN_PX = 20;   // freed this close to the window's sides
constexpr int16_t DEATH_ROUNDS = 3;
constexpr int16_t DEATH_SHAKE_PX = 5;

engine::LevelObject* slot_object(int16_t slot) {
  return slot >= 1 && slot <= engine::MAX_OBJECTS ? &engine::level().objects[slot] : nullptr;
}

// Walk images 1..4; whatever image the walker left off at (the shot's 7) walks on at 1.
int16_t next_walk_frame(int16_t frame) {
  const int16_t next = static_cast<int16_t>(frame + 1);
  return next > WALK_LAST || next < WALK_FIRST ? WALK_FIRST : next;
}

void launch_shot(const engine::LevelObject& walker, engine::LevelObject& shot) {
  shot.active = 1;
  shot.state = engine::OBJECT_ALIVE;
  shot.hit_points = static_cast<int16_t>(SHOT_HIT_POINTS * engine::level_difficulty());
  shot.facing = walker.facing;
  shot.frame = SHOT_FRAME;
  shot.y = static_cast<int16_t>(walker.y + SHOT_RISE_PX);
  shot.x = static_cast<int16_t>(walker.facing < 0 ? walker.x + SHOT_REACH_PX
                                                  : walker.x - SHOT_REACH_PX);
}

void update_walker(int16_t slot, engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    // It comes in at the edge the hero faces and walks at him; nothing else this frame.
    if (game::random_percent() > WALKER_CHANCE) {
      o.dx = static_cast<int16_t>(-l.player.facing);
      o.timer = 0;
      if (o.dx > 0) {
        o.facing = -2;
        o.x = v.left;
      } else {
        o.facing = 2;
        o.x = v.right;
      }
      o.active = 1;
      o.hit_points = static_cast<int16_t>(WALKER_HIT_POINTS * engine::level_difficulty());
      o.frame = WALK_FIRST;
      o.state = engine::OBJECT_ALIVE;
      o.first_frame = 0;  // the walk counter
      o.last_frame = WALK_LIMIT;
    }
    return;
  }
  engine::LevelObject* shot = slot_object(static_cast<int16_t>(slot + SHOT_SLOT_OFFSET));
  // While its shot flies it stands.
  if (shot && shot->active) return;
  if (o.timer <= 0) {
    o.x += o.dx;
    o.y = static_cast<int16_t>(v.bottom - FEET_ABOVE_BOTTOM_PX - frame_height(o));
    if (o.x + frame_width(o) < 1 || o.x > engine::SCREEN_LAST_X) o.active = 0;
    ++o.first_frame;
    if (o.first_frame >= o.last_frame) {
      o.first_frame = 0;
      o.frame = next_walk_frame(o.frame);
    }
    if (game::random_percent() > ATTACK_CHANCE) {
      o.timer = ATTACK_TIMER;
      o.frame = 5;
    }
    return;
  }
  // The attack; an exploding walker goes on with it, a pick-up is frozen.
  if (o.state >= engine::PICKUP_ENERGY) return;
  --o.timer;
  switch (o.timer) {
    case 27:
      o.frame = 1;
      if (o.state == engine::OBJECT_ALIVE) engine::play_sample_named("sf44");
      break;
    case 26: o.frame = 6; break;
    case 25: o.frame = 1; break;
    case 24: o.frame = 5; break;
    case SHOT_TIMER:
      o.frame = 7;
      if (shot) launch_shot(o, *shot);
      break;
    default: break;
  }
  o.y = static_cast<int16_t>(v.bottom - FEET_ABOVE_BOTTOM_PX - frame_height(o));
}

void update_shot(engine::LevelObject& o) {
  // Only the removal test ends it.
  if (o.active) o.x -= SHOT_SPEED_SCALE * o.facing;
}

// Three rounds of explosion images 1..3 over the robot, nothing else moving, then the gifts and
// the exit pod in its place.
void kill_robot(engine::LevelObject& o) {
  engine::LevelState& l = engine::level();
  // The play window reaches the top of the screen for the rest of the stage.
  l.viewport.top = 0;
  l.viewport.wrap_y = 0;
  svc::flush_keyboard();
  for (int16_t round = 0; round < DEATH_ROUNDS; ++round) {
    o.x += game::random_upto(DEATH_SHAKE_PX) - DEATH_SHAKE_PX;
    engine::play_sample_named("sf36l");
    for (int16_t e = 1; e <= 3; ++e) {
      engine::draw_background();
      engine::draw_set_image_centred(l.explosion_set, e, o.x, o.y, o.facing);
      engine::draw_player_and_present();
    }
  }
  // Above the energy bar's maximum: the next energy pick-up brings it down to it.
  l.record.energy = ENERGY_AT_DEATH;
  l.record.stage_code = game::STAGE_WORLD7_PART1;
  o.state = engine::PICKUP_EXIT;
}

void launch_missile(const engine::LevelObject& robot, engine::LevelObject& m) {
  m.active = 1;
  m.frame = m.first_frame;
  m.x = robot.x;
  m.y = static_cast<int16_t>(robot.y + MISSILE_RISE_PX);
  m.hit_points = static_cast<int16_t>(MISSILE_HIT_POINTS * engine::level_difficulty());
  m.facing = engine::level().player.facing;
  m.state = engine::OBJECT_ALIVE;
}

// The robot comes in on the floor after a pause, then walks to and fro between the window's
// sides, now and then pausing with a whine and launching its missile. Gorv's robot comes in and
// walks the same way (worlds/gorv/objects.cpp); only its missiles and its end differ.
void update_robot(int16_t slot, engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  if (!o.active) {
    enter_on_floor(o, ROBOT_START_X,
                   static_cast<int16_t>(ROBOT_HIT_POINTS * engine::level_difficulty() +
                                        ROBOT_BASE_HIT_POINTS),
                   -ROBOT_STEP_PX, ROBOT_ENTRY_PAUSE);
  } else if (o.active == 1 && o.state < engine::PICKUP_ENERGY) {
    if (o.timer != 0) {
      --o.timer;
    } else {
      o.x += o.dx;
      advance_frame_cycle(o);
      turn_at_window_sides(o, ROBOT_STEP_PX);
      if (game::random_percent() > ROBOT_PAUSE_CHANCE) {
        o.timer = game::random_upto(ROBOT_PAUSE_LIMIT);
        engine::play_sample_named("sf54a");
        // One missile at a time, and only while the robot faces the way the hero does.
        engine::LevelObject* m = slot_object(static_cast<int16_t>(slot + 1));
        if (m && !m->active && o.facing == l.player.facing) launch_missile(o, *m);
      }
    }
  } else if (o.state == engine::PICKUP_EXIT) {
    drop_pod_to_floor(o);
  }
  // The death comes before the contact step can start the engine's explosion.
  if (o.hit_points <= 0 && o.state < engine::PICKUP_ENERGY) kill_robot(o);
}

void update_missile(engine::LevelObject& o) {
  if (o.active != 1) return;
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  o.x = static_cast<int16_t>(o.x > l.player.x ? o.x - MISSILE_STEP_X : o.x + MISSILE_STEP_X);
  o.y = static_cast<int16_t>(o.y > l.player.y ? o.y - MISSILE_STEP_Y : o.y + MISSILE_STEP_Y);
  if (o.x + frame_width(o) > v.right - MISSILE_MARGIN_PX || o.x < v.left + MISSILE_MARGIN_PX ||
      o.y < v.top || o.y + frame_height(o) > v.bottom) {
    free_object_slot(o);
  }
}

}  // namespace

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case WALKER: update_walker(slot, o); break;
    case SHOT: update_shot(o); break;
    case ROBOT: update_robot(slot, o); break;
    case MISSILE: update_missile(o); break;
    default: break;
  }
  if (o.kind != ROBOT) engine::free_if_off_screen(o);
}

}  // namespace vantu

void engine::update_world_objects() { engine::update_objects_with(vantu::update_object); }
