// Kethmor's creatures and boss: the world's engine::update_world_objects. For every slot in
// turn the behaviour of its kind, the removal of whatever but the snake has left the screen,
// then the engine's contact step.
//
//   kind 1  leaper: crouches on the floor for 20 frames turning to and fro, then leaps off
//           upward out of the window
//   kind 2  snake: fire cannot wear it down (9999 hit points); it creeps right while the player
//           stands at the ledge's right end, until it falls into the pit past x 120, which
//           leaves the exit pick-up and the rewards; it spits at the player's height
//   kind 3  spit: waits at its launch point, takes aim, then flies right at 20 px a frame
//
// The snake works on the slot after its own for its spit. The snake's slot also watches the
// player: feet sinking below the ledge mean he falls into the pit, which ends the stage.
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/kethmor/objects.h"

#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"

namespace kethmor {
namespace {

constexpr int16_t LEAPER_ENTRY_ABOVE = 90;  // about one chance in 11 a frame
constexpr int16_t LEAPER_CROUCH_FRAMES = 20;
constexpr int16_t LEAPER_RISE_PX = 20;
constexpr int16_t LEAPER_DRIFT_SPREAD = 20;  // x += 0..20 - 10 a frame of the leap
constexpr int16_t FEET_ABOVE_BOTTOM_PX = 2;

constexpr int16_t SNAKE_HIT_POINTS = 9999;  // shots are useless against it
constexpr int16_t SNAKE_START_X = -25;
constexpr int16_t SNAKE_SPIT_ABOVE = 96;
constexpr int16_t SNAKE_ATTACK_FRAMES = 20;
constexpr int16_t SNAKE_LAUNCH_TIMER = 5;
constexpr int16_t SNAKE_FALL_PX = 10;
constexpr int16_t LURE_SLACK_PX = 2;        // at the walk clamp or at most 1 px short of it
constexpr int16_t POD_RISE_PX = 5;
constexpr int16_t POD_RISE_UNTIL_Y = 100;
constexpr int16_t POD_FLOAT_Y = 75;
constexpr int16_t REWARD_MISSILES = 20;
constexpr int16_t REWARD_ENERGY = 250;

constexpr int16_t SPIT_WAIT_FRAMES = 5;
constexpr int16_t SPIT_AIM_TIMER = 1;
constexpr int16_t SPIT_AIM_JUMP_X = 35;     // aiming, it jumps 35 px forward and 15 down
constexpr int16_t SPIT_AIM_JUMP_Y = 15;
constexpr int16_t SPIT_AIM_FRAMES = 10;     // it reaches the player's height in ten frames
constexpr int16_t SPIT_SPEED_PX = 20;

constexpr int16_t PLAYER_FALL_BELOW_BOTTOM_PX = 7;  // feet below bottom - 7: off the ledge
constexpr int16_t PLAYER_FALL_STEP_PX = 10;

int16_t on_floor_y(const engine::LevelObject& o) {
  return static_cast<int16_t>(engine::level().viewport.bottom - FEET_ABOVE_BOTTOM_PX -
                              engine::frame_height(o));
}

// Turned round: +2 becomes -2 and -2 becomes +2.
void flip(int16_t& facing) { facing = static_cast<int16_t>(-facing); }

bool alive(const engine::LevelObject& o) { return o.state < engine::PICKUP_ENERGY; }

void update_leaper(engine::LevelObject& o) {
  if (!o.active && game::random_percent() > LEAPER_ENTRY_ABOVE) {
    o.active = 1;
    o.hit_points = static_cast<int16_t>(20 * engine::level_difficulty());
    o.facing = 2;
    o.frame = o.first_frame;
    o.state = engine::OBJECT_ALIVE;
    o.x = game::random_upto(engine::SCREEN_LAST_X);
    o.y = on_floor_y(o);
    o.timer = LEAPER_CROUCH_FRAMES;
  }
  // Every frame, also while the slot is free.
  if (o.timer != 0) {
    --o.timer;
    flip(o.facing);
  } else {
    o.frame = o.last_frame;
    flip(o.facing);
    o.y -= LEAPER_RISE_PX;
    o.x += game::random_upto(LEAPER_DRIFT_SPREAD) - LEAPER_DRIFT_SPREAD / 2;
  }
}

// How far the lured snake creeps a frame: 2 px; in the 16-colour edition 1 px.
int16_t snake_creep_px() { return game::by_edition<int16_t>(2, 1); }

// Where the spit is launched, from the snake's top left: (80, 30); in the 16-colour edition
// (70, 20).
struct SpitLaunch {
  int16_t ahead_px;
  int16_t below_px;
};
constexpr SpitLaunch SPIT_LAUNCH_VGA{.ahead_px = 80, .below_px = 30};
constexpr SpitLaunch SPIT_LAUNCH_EGA{.ahead_px = 70, .below_px = 20};

void launch_spit(const engine::LevelObject& snake, engine::LevelObject& spit) {
  spit.active = 1;
  spit.state = engine::OBJECT_ALIVE;
  spit.facing = snake.facing;
  spit.hit_points = static_cast<int16_t>(10 * engine::level_difficulty());
  spit.frame = spit.first_frame;
  const SpitLaunch& from = *game::by_edition(&SPIT_LAUNCH_VGA, &SPIT_LAUNCH_EGA);
  spit.x = static_cast<int16_t>(snake.x + from.ahead_px);
  spit.y = static_cast<int16_t>(snake.y + from.below_px);
  spit.timer = SPIT_WAIT_FRAMES;
  engine::play_sample_named("sf15");
}

// The snake is gone into the pit: the exit pick-up, the rewards and the next stage code.
void snake_fallen(engine::LevelObject& o) {
  game::ProgressRecord& r = engine::level().record;
  o.state = engine::PICKUP_EXIT;
  o.hit_points = 0;
  r.pod(9) = 1;
  r.pod(10) = 1;
  r.has_missiles = 1;
  r.missiles = REWARD_MISSILES;
  r.energy = REWARD_ENERGY;
  r.energy_max = REWARD_ENERGY;
  r.stage_code = game::STAGE_HUB_TO_WORLD7;
}

// Feet below the ledge: the player drops out of sight into the pit, drawn without creatures
// or scenery, and the stage ends.
void fall_into_pit() {
  engine::LevelState& l = engine::level();
  engine::PlayerState& p = l.player;
  const blit::Viewport& v = l.viewport;
  do {
    p.y += PLAYER_FALL_STEP_PX;
    engine::draw_background();
    engine::draw_player_and_present();
  } while (p.y < v.bottom);
  l.stage_result = FELL_OFF_LEDGE;
}

void update_snake(engine::LevelObject& o, int16_t slot) {
  engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  const engine::PlayerState& p = l.player;
  // 1. Its first frame: on the floor, left of the pit and mostly off the screen.
  if (!o.active) {
    o.active = 1;
    o.hit_points = SNAKE_HIT_POINTS;
    o.facing = -2;
    o.frame = o.first_frame;
    o.state = engine::OBJECT_ALIVE;
    o.x = SNAKE_START_X;
    o.y = on_floor_y(o);
    o.timer = 0;
  }
  if (alive(o)) {
    if (o.timer == 0) {
      // 2. Slithering in place, and now and then an attack.
      o.frame = o.frame == o.first_frame ? static_cast<int16_t>(o.first_frame + 1) : o.first_frame;
      if (game::random_percent() > SNAKE_SPIT_ABOVE) o.timer = SNAKE_ATTACK_FRAMES;
    } else {
      // 3. The attack: the spit is launched as the timer reaches 5.
      --o.timer;
      if (o.timer == SNAKE_LAUNCH_TIMER && slot + 1 <= engine::MAX_OBJECTS) {
        launch_spit(o, l.objects[slot + 1]);
      }
      if (o.x <= PIT_EDGE_X) o.y = on_floor_y(o);  // it keeps to the floor
    }
  } else if (o.state == engine::PICKUP_EXIT) {
    // 4. The exit pick-up rises out of the pit and floats.
    if (o.y > POD_RISE_UNTIL_Y) {
      o.y -= POD_RISE_PX;
    } else {
      o.y = POD_FLOAT_Y;
    }
  }
  // 5. The lure: the player at the right walk clamp, or at most 1 px short of it.
  if (p.x > v.right - v.scroll_margin - LURE_SLACK_PX - engine::pose_width(p.pose) && alive(o)) {
    o.x += snake_creep_px();
  }
  // 6. The fall into the pit.
  if (o.x > PIT_EDGE_X && alive(o)) {
    o.y += SNAKE_FALL_PX;
    if (o.y > engine::SCREEN_LAST_Y) snake_fallen(o);
  }
  // 7. The player's fall, whatever the snake's state.
  if (p.y + engine::pose_height(p.pose) > v.bottom - PLAYER_FALL_BELOW_BOTTOM_PX) fall_into_pit();
}

void update_spit(engine::LevelObject& o) {
  if (!o.active) return;
  if (o.timer == 0) {
    // In flight: always to the right, its vertical step kept in dx.
    o.x += SPIT_SPEED_PX;
    o.y += o.dx;
    flip(o.facing);
    return;
  }
  --o.timer;
  if (o.timer == SPIT_AIM_TIMER) {
    // Aimed at the player's height of this moment (the division truncates toward zero).
    o.dx = static_cast<int16_t>((engine::level().player.y - o.y) / SPIT_AIM_FRAMES);
    o.frame = o.last_frame;
    o.x += SPIT_AIM_JUMP_X;
    o.y += SPIT_AIM_JUMP_Y;
  }
}

}  // namespace

void update_object(int16_t slot) {
  if (slot < 1 || slot > engine::MAX_OBJECTS) return;
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case LEAPER: update_leaper(o); break;
    case SNAKE: update_snake(o, slot); break;
    case SPIT: update_spit(o); break;
    default: break;
  }
  // Whatever but the snake is freed when it has left the screen.
  if (o.kind != SNAKE) engine::free_if_off_screen(o);
}

}  // namespace kethmor

void engine::update_world_objects() { engine::update_objects_with(kethmor::update_object); }
