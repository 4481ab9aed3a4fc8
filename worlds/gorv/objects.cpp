// Gorv's creatures, boss and escape craft: the world's engine::update_world_objects. For every
// slot in turn the behaviour of its kind, the removal of whatever has left the screen (never
// the craft), then the engine's contact step.
//
//   kind 1  regenerating walker: comes in at the edge the hero faces, walks at him, shoots
//           when he is in front of it, strikes now and then, and when worn down to 6 hit
//           points or fewer curls up and grows back to 10
//   kind 7  the walker's shot (slot 5 is walker 1's, slot 6 walker 2's): 20 px a frame
//   kind 2  heart: floats across the window from either side
//   kind 5  the robot: walks to and fro, launches homing missiles into slots 3..6 when it
//           faces the way the hero does; once the engine has blown it up it is marked gone
//           and the hall opens up to row 8
//   kind 6  homing missile
//   kind 3  the escape craft: once the robot has gone it comes down through the open roof,
//           lands and drives off to the right; when it reaches the window's right edge the
//           game's closing begins
//
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/gorv/objects.h"

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/picture_files.h"
#include "common/edition.h"
#include "common/services.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"

namespace gorv {
namespace {

constexpr int16_t WALKER_CHANCE = 96;
constexpr int16_t WALKER_HIT_POINTS = 20;     // x difficulty
constexpr int16_t WALK_LIMIT = 3;
constexpr int16_t FEET_ABOVE_BOTTOM_PX = 2;
constexpr int16_t SHOT_CHANCE = 95;
constexpr int16_t SHOT_HIT_POINTS = 10;       // x difficulty
constexpr int16_t SHOT_BACK_PX = 20, SHOT_DROP_PX = 28;
constexpr int16_t SHOT_SPEED_SCALE = 10;      // x facing: 20 px a frame
constexpr int16_t ATTACK_CHANCE = 97;
constexpr int16_t ATTACK_TIMER = 30;
constexpr int16_t ATTACK_FIRST_FRAME = 5;
constexpr int16_t WORN_DOWN_BELOW = 7;        // fewer hit points than this: it regenerates
constexpr int16_t REGENERATION_TIMER = 70;
constexpr int16_t REGENERATION_FIRST_FRAME = 9;
constexpr int16_t REGENERATED_HIT_POINTS = 10;  // whatever the difficulty
constexpr int16_t REGENERATED_TIMER = 10;     // it ends with the attack's last ten frames
constexpr int16_t HEART_CHANCE = 48;          // a random 0..50 above this
constexpr int16_t HEART_SPEED_RANGE = 10, HEART_SPEED_OFFSET = 5;
constexpr int16_t HEART_RIGHT_START = 315, HEART_LEFT_START = 5;
constexpr int16_t ROBOT_START_X = 250;
constexpr int16_t ROBOT_HIT_POINTS = 50, ROBOT_BASE_HIT_POINTS = 50;  // 50 x difficulty + 50
constexpr int16_t ROBOT_ENTRY_PAUSE = 20;
constexpr int16_t ROBOT_STEP_PX = 2;
constexpr int16_t ROBOT_MISSILE_CHANCE = 50;
constexpr int16_t ROBOT_MISSILES = 4;         // slots robot + 1 .. robot + 4
constexpr int16_t ROBOT_PAUSE_CHANCE = 90;
constexpr int16_t ROBOT_PAUSE_LIMIT = 30;
constexpr int16_t MISSILE_RISE_PX = 20;
constexpr int16_t MISSILE_HIT_POINTS = 5;     // x difficulty
constexpr int16_t MISSILE_STEP_X = 20, MISSILE_STEP_Y = 5;
constexpr int16_t MISSILE_MARGIN_PX = 25;
constexpr int16_t OPEN_HALL_TOP = 8;          // the window's top once the robot has gone
constexpr int16_t CRAFT_SLOT_OF_ROBOT = 1;    // the robot's slot is the craft's next one
constexpr int16_t CRAFT_START_X = 168, CRAFT_START_Y = 14;
constexpr int16_t CRAFT_HIT_POINTS = 1000;
constexpr int16_t CRAFT_DESCENT_PX = 10;
constexpr int16_t CRAFT_DRIVE_PX = 3;
constexpr int16_t CRAFT_BLINK_AFTER = 15, CRAFT_BLINK_RESTART = 10;  // every 6 landed frames
constexpr int16_t CRAFT_FIRST_FRAME = 8, CRAFT_SECOND_FRAME = 9;
constexpr int16_t ROOF_X = 106, ROOF_Y = 8;

engine::LevelObject* slot_object(int16_t slot) {
  return slot >= 1 && slot <= engine::MAX_OBJECTS ? &engine::level().objects[slot] : nullptr;
}

int16_t floor_top(const engine::LevelObject& o) {
  return static_cast<int16_t>(engine::level().viewport.bottom - FEET_ABOVE_BOTTOM_PX -
                              frame_height(o));
}

// Walk images 1..4; whatever image the walker left off at (an attack and a regeneration both
// end on 6) walks on at 1.
int16_t next_walk_frame(int16_t frame) {
  const int16_t next = static_cast<int16_t>(frame + 1);
  return next > WALK_LAST || next < WALK_FIRST ? WALK_FIRST : next;
}

bool faces_player(const engine::LevelObject& o) {
  const int16_t px = engine::level().player.x;
  return (o.facing > 0 && o.x > px) || (o.facing < 0 && o.x < px);
}

void fire_shot(const engine::LevelObject& walker, engine::LevelObject& shot) {
  // A shot still in flight starts again from the walker.
  shot.active = 1;
  shot.state = engine::OBJECT_ALIVE;
  shot.hit_points = static_cast<int16_t>(SHOT_HIT_POINTS * engine::level_difficulty());
  shot.frame = shot.first_frame;
  shot.facing = walker.facing;
  shot.x = static_cast<int16_t>(walker.x - SHOT_BACK_PX);
  shot.y = static_cast<int16_t>(walker.y + SHOT_DROP_PX);
}

// The regeneration and the attack by the timer after its decrement (0: the image stays).
struct Phase {
  int16_t timer, frame;
};
constexpr Phase PHASES[] = {
    {68, 10}, {66, 11}, {64, 12}, {62, 13},                        // curling up
    {52, 14}, {50, 13}, {48, 12}, {46, 11}, {44, 10}, {42, 9},     // and back
    {40, ATTACK_FIRST_FRAME},                                      // grown back
    {8, 6}, {7, 7}, {6, 8}, {5, 7}, {4, 6},                        // the strike
};
constexpr int16_t REGENERATED_AT = 40;

void update_walker(int16_t slot, engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  // A free slot: a walker may come in, walking against the hero's facing.
  if (!o.active && game::random_percent() > WALKER_CHANCE) {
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
  if (o.timer <= 0) {
    // The walk step, free slot or not, whatever its state.
    o.x += o.dx;
    o.y = floor_top(o);
    if (o.x + frame_width(o) < 1 || o.x > engine::SCREEN_LAST_X) o.active = 0;
    ++o.first_frame;
    if (o.first_frame >= o.last_frame) {
      o.first_frame = 0;
      o.frame = next_walk_frame(o.frame);
    }
    if (game::random_percent() > SHOT_CHANCE && faces_player(o)) {
      if (engine::LevelObject* shot = slot_object(static_cast<int16_t>(slot + SHOT_SLOT_OFFSET))) {
        fire_shot(o, *shot);
      }
    }
    if (game::random_percent() > ATTACK_CHANCE) {
      o.timer = ATTACK_TIMER;
      o.frame = ATTACK_FIRST_FRAME;
    }
    if (o.hit_points < WORN_DOWN_BELOW) {
      o.timer = REGENERATION_TIMER;
      o.frame = REGENERATION_FIRST_FRAME;
      if (o.state == engine::OBJECT_ALIVE) engine::play_sample_named("sf50");
    }
    return;
  }
  // The phase step: it stands and can be shot meanwhile.
  --o.timer;
  if (o.state != engine::OBJECT_ALIVE) return;
  for (const Phase& p : PHASES) {
    if (p.timer != o.timer) continue;
    o.frame = p.frame;
    if (p.timer == REGENERATED_AT) {
      o.hit_points = REGENERATED_HIT_POINTS;
      o.timer = REGENERATED_TIMER;
    }
    break;
  }
  o.y = floor_top(o);
}

void update_shot(engine::LevelObject& o) {
  if (o.active != 1) return;
  const blit::Viewport& v = engine::level().viewport;
  o.x -= SHOT_SPEED_SCALE * o.facing;
  if (o.x > v.right || o.x < v.left) free_object_slot(o);
}

void update_heart(engine::LevelObject& o) {
  const blit::Viewport& v = engine::level().viewport;
  if (!o.active) {
    if (game::random_upto(50) <= HEART_CHANCE) return;
    o.active = 1;
    o.hit_points = engine::level_difficulty();
    o.state = engine::OBJECT_ALIVE;
    o.frame = o.first_frame;
    do {
      o.dx = static_cast<int16_t>(game::random_upto(HEART_SPEED_RANGE) - HEART_SPEED_OFFSET);
    } while (o.dx == 0);
    o.x = o.dx < 0 ? HEART_RIGHT_START : HEART_LEFT_START;
    o.y = static_cast<int16_t>(
        v.top + game::random_upto(static_cast<int16_t>(v.bottom - frame_height(o) - v.top)));
    return;
  }
  advance_frame_cycle(o);
  o.x += o.dx;
  if (o.x > engine::SCREEN_LAST_X || o.x < 0) free_object_slot(o);
}

void launch_missile(int16_t robot_slot, const engine::LevelObject& robot) {
  // The first free one of the four, or the first of them again when all four fly.
  int16_t chosen = static_cast<int16_t>(robot_slot + 1);
  for (int16_t s = static_cast<int16_t>(robot_slot + 1); s <= robot_slot + ROBOT_MISSILES; ++s) {
    const engine::LevelObject* m = slot_object(s);
    if (m && !m->active) {
      chosen = s;
      break;
    }
  }
  engine::LevelObject* m = slot_object(chosen);
  const engine::PlayerState& p = engine::level().player;
  if (!m || robot.facing != p.facing) return;
  m->active = 1;
  m->frame = m->first_frame;
  m->x = robot.x;
  m->y = static_cast<int16_t>(robot.y + MISSILE_RISE_PX);
  m->hit_points = static_cast<int16_t>(MISSILE_HIT_POINTS * engine::level_difficulty());
  m->facing = p.facing;
  m->state = engine::OBJECT_ALIVE;
}

// It comes in and walks as vantu's robot does; its four missiles and its end are its own.
void update_robot(int16_t slot, engine::LevelObject& o) {
  engine::LevelState& l = engine::level();
  if (!o.active) {
    enter_on_floor(o, ROBOT_START_X,
                   static_cast<int16_t>(ROBOT_HIT_POINTS * engine::level_difficulty() +
                                        ROBOT_BASE_HIT_POINTS),
                   -ROBOT_STEP_PX, ROBOT_ENTRY_PAUSE);
  } else if (o.active == 1 && o.state < engine::PICKUP_ENERGY) {
    // Alive, or exploding: it goes on walking and launching.
    if (o.timer != 0) {
      --o.timer;
    } else {
      o.x += o.dx;
      advance_frame_cycle(o);
      turn_at_window_sides(o, ROBOT_STEP_PX);
      if (game::random_percent() > ROBOT_MISSILE_CHANCE) launch_missile(slot, o);
      if (game::random_percent() > ROBOT_PAUSE_CHANCE) {
        o.timer = game::random_upto(ROBOT_PAUSE_LIMIT);
        engine::play_sample_named("sf50");
      }
      o.y = floor_top(o);
    }
  }
  // Once the engine has blown it up and left its drop, the drop is taken away before it is
  // drawn or collected, and the hall opens up to row 8. The 16-colour edition shows the opened
  // hall as a background of its own from now on, instead of the roof drawn over it each frame.
  if (o.hit_points <= 0 && o.state >= engine::PICKUP_ENERGY) {
    o.active = ROBOT_GONE;
    o.hit_points = 1;
    if (game::ega()) replace_background(OPEN_HALL_BACKGROUND);
    engine::draw_background();
    l.viewport.top = OPEN_HALL_TOP;
    l.viewport.wrap_y = OPEN_HALL_TOP;
  }
}

void update_missile(engine::LevelObject& o) {
  if (o.active != 1) return;
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  if (o.x > l.player.x) {
    o.x -= MISSILE_STEP_X;
    o.facing = 2;
  } else {
    o.x += MISSILE_STEP_X;
    o.facing = -2;
  }
  o.y = static_cast<int16_t>(o.y > l.player.y ? o.y - MISSILE_STEP_Y : o.y + MISSILE_STEP_Y);
  if (o.x + frame_width(o) > v.right - MISSILE_MARGIN_PX || o.x < v.left + MISSILE_MARGIN_PX ||
      o.y < v.top || o.y + frame_height(o) > v.bottom) {
    free_object_slot(o);
  }
}

void update_craft(int16_t slot, engine::LevelObject& o) {
  const engine::LevelObject* robot =
      slot_object(static_cast<int16_t>(slot + CRAFT_SLOT_OF_ROBOT));
  if (!robot || robot->active != ROBOT_GONE) return;
  const blit::Viewport& v = engine::level().viewport;
  if (!o.active) {
    o.frame = o.first_frame;
    o.active = 1;
    o.state = engine::OBJECT_INTANGIBLE;
    o.x = CRAFT_START_X;
    o.y = CRAFT_START_Y;
    o.hit_points = CRAFT_HIT_POINTS;
    o.facing = 2;
    o.dx = 0;  // its landed frames
  }
  // One step a frame: down through the roof, then along the floor to the right.
  if (o.y < v.bottom - frame_height(o)) {
    o.y += CRAFT_DESCENT_PX;
  } else {
    ++o.dx;
    if (o.dx > CRAFT_BLINK_AFTER) {
      o.dx = CRAFT_BLINK_RESTART;
      o.frame = o.frame == CRAFT_FIRST_FRAME ? CRAFT_SECOND_FRAME : CRAFT_FIRST_FRAME;
    }
    o.y = static_cast<int16_t>(v.bottom - frame_height(o));
    if (o.x < v.right) o.x += CRAFT_DRIVE_PX;
    if (o.x >= v.right) run_closing_sequence();
  }
  draw_open_roof();
}

}  // namespace

void replace_background(const char* picture) {
  engine::LevelState& l = engine::level();
  draw::load_into_buffer(l.config.landscape_library, picture, l.background_buffer);
}

void draw_open_roof() {
  if (game::ega()) return;  // the open hall's background shows it
  const engine::LevelState& l = engine::level();
  const engine::ImageSet<engine::MAX_SCENERY_IMAGES>& s = l.scenery_set;
  const int16_t w = s.width[ROOF_PICTURE], h = s.height[ROOF_PICTURE];
  if (s.image[ROOF_PICTURE] == nullptr || w <= 0 || h <= 0) return;
  draw::opaque(s.image[ROOF_PICTURE], 0, 0, ROOF_X, ROOF_Y, static_cast<int16_t>(w + ROOF_X - 2),
               static_cast<int16_t>(h + ROOF_Y - 1), w);
}

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case WALKER: update_walker(slot, o); break;
    case SHOT: update_shot(o); break;
    case HEART: update_heart(o); break;
    case ROBOT: update_robot(slot, o); break;
    case MISSILE: update_missile(o); break;
    case CRAFT: update_craft(slot, o); break;
    default: break;
  }
  if (o.kind != CRAFT) engine::free_if_off_screen(o);
}

}  // namespace gorv

void engine::update_world_objects() { engine::update_objects_with(gorv::update_object); }
