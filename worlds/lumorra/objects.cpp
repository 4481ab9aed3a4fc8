// Lumorra's creatures and boss: the world's engine::update_world_objects. For every slot in
// turn the behaviour of its kind, the removal of a flier or lurker that has left the screen,
// then the engine's contact step.
//
//   kind 1  flier (sting): crosses the window at a random speed with a vertical jitter
//   kind 2  lurker (sticky): sits on the floor at the edge the player faces and snaps at him
//   kind 3  boss (drachnid): drops from the top of the window, stops, spits, climbs back and
//           hides above the window; its death turns it into the exit pick-up
//   kind 4  thread: hangs above the boss and follows it; it is the jets pick-up
//   kind 5  spit: launched at 0 hit points, so it bursts at once and flies on as an explosion
//
// The boss works on the two slots after its own: the spit is the next, the thread the one after.
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/lumorra/objects.h"

#include "common/edition.h"
#include "common/services.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"

namespace lumorra {
namespace {

constexpr int16_t FLIER_ENTRY_ABOVE = 96;    // one chance in 33 a frame
constexpr int16_t FLIER_TOP_Y = 25;          // y = 25 + 0..170
constexpr int16_t FLIER_Y_SPREAD = 170;
constexpr int16_t FLIER_SOUND_ABOVE = 96;
constexpr int16_t LURKER_ENTRY_ABOVE = 96;
constexpr int16_t LURKER_REACH_PX = 20;      // the player is near within 20 px of its centre
constexpr int16_t LURKER_SNAP_FRAMES = 6;
constexpr int16_t FEET_ABOVE_BOTTOM_PX = 2;  // creatures on the floor stand 2 px above bottom

constexpr int16_t BOSS_X_BASE = 60;          // x = 60 + 0..190 at each new drop
constexpr int16_t BOSS_X_SPREAD = 190;
constexpr int16_t BOSS_MODE_SPEED_BASE = 100;  // it moves dx - 100 (or dx + 100) px a frame
constexpr int16_t BOSS_FLOOR_MARGIN_PX = 10;   // its bottom past bottom - 10 always stops it
constexpr int16_t BOSS_STOP_ABOVE = 50;        // else one chance in two each frame of the drop
constexpr int16_t BOSS_DROP_AGAIN_ABOVE = 50;
constexpr int16_t BOSS_HIDDEN_Y = -100;
constexpr int16_t BOSS_ATTACK_FRAMES = 20;
constexpr int16_t BOSS_SPIT_TIMER = 15;
constexpr int16_t BOSS_HISS_TIMER = 5;
constexpr int16_t SPIT_SPEED_PER_FACING = 25;  // 50 px a frame
constexpr int16_t SPIT_DROP_SPREAD = 15;       // y += 0..15 a frame
constexpr int16_t THREAD_OVERLAP_PX = 10;      // the thread's bottom 10 px into the boss

// A flier's speed, dx = 0..spread - spread / 2 px a frame: 0..20 - 10; slower in the 16-colour
// edition, 0..10 - 5.
int16_t flier_speed_spread() { return game::by_edition<int16_t>(20, 10); }
// Its jitter, y += 0..spread - spread / 2 a frame: 0..21 - 10; in the 16-colour edition
// 0..11 - 5.
int16_t flier_jitter_spread() { return game::by_edition<int16_t>(21, 11); }
// Where the boss first appears: x = base + 0..190, at 60; in the 16-colour edition at 70 (its
// later drops start at 60 in both).
int16_t boss_first_x_base() { return game::by_edition<int16_t>(60, 70); }

// Where the spit is launched from the boss: x = boss x + ahead x facing, y = boss y + h / 2 +
// below. Ahead of its mouth, 25 px below its middle; in the 16-colour edition from its own x,
// 5 px below its middle.
struct SpitLaunch {
  int16_t ahead_per_facing;
  int16_t below_middle_px;
};
constexpr SpitLaunch SPIT_LAUNCH_VGA{.ahead_per_facing = 8, .below_middle_px = 25};
constexpr SpitLaunch SPIT_LAUNCH_EGA{.ahead_per_facing = 0, .below_middle_px = 5};

// Another slot of the boss's group; null when it lies outside the table.
engine::LevelObject* slot_at(int16_t slot) {
  return (slot >= 1 && slot <= engine::MAX_OBJECTS) ? &engine::level().objects[slot] : nullptr;
}

int16_t on_floor_y(const engine::LevelObject& o) {
  return static_cast<int16_t>(engine::level().viewport.bottom - FEET_ABOVE_BOTTOM_PX -
                              engine::frame_height(o));
}

void update_flier(engine::LevelObject& o) {
  const blit::Viewport& v = engine::level().viewport;
  if (!o.active && game::random_percent() > FLIER_ENTRY_ABOVE) {
    const int16_t spread = flier_speed_spread();
    o.dx = static_cast<int16_t>(game::random_upto(spread) - spread / 2);
    if (o.dx > 0) {
      o.x = v.left;
      o.facing = -2;  // mirrored: looking right
    } else {
      o.x = v.right;
      o.facing = 2;
    }
    o.active = 1;
    o.hit_points = static_cast<int16_t>(5 * engine::level_difficulty());
    o.frame = o.first_frame;
    o.state = engine::OBJECT_ALIVE;
    o.y = static_cast<int16_t>(FLIER_TOP_Y + game::random_upto(FLIER_Y_SPREAD));
  }
  // Every frame, also while the slot is free.
  o.x += o.dx;
  const int16_t jitter = flier_jitter_spread();
  o.y += game::random_upto(jitter) - jitter / 2;
  ++o.frame;
  if (o.frame > o.last_frame) o.frame = o.first_frame;
  // Also before the first flier of the stage: the slot's state is 0 then.
  if (o.state == engine::OBJECT_ALIVE && game::random_percent() > FLIER_SOUND_ABOVE) {
    engine::play_sample_named("sf85a");
  }
}

// The snap's frame by the timer before it counts down (offsets from the first frame; -1 keeps
// the frame).
int16_t snap_frame_offset(int16_t timer) {
  switch (timer) {
    case 5: return 1;
    case 4: return 2;
    case 3: return 1;
    case 2: return 0;
    default: return -1;  // 6 and 1
  }
}

void update_lurker(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  const engine::PlayerState& p = l.player;
  if (!o.active && game::random_percent() > LURKER_ENTRY_ABOVE) {
    // At the edge the player faces; it never moves by itself.
    if (p.facing < 0) {
      o.x = v.left;
      o.facing = -2;
    } else {
      o.x = v.right;
      o.facing = 2;
    }
    o.timer = 0;
    o.active = 1;
    o.hit_points = static_cast<int16_t>(20 * engine::level_difficulty());
    o.frame = o.first_frame;
    o.state = engine::OBJECT_ALIVE;
    o.y = on_floor_y(o);
  }
  // Every frame, also while the slot is free.
  const bool near =
      p.x + engine::pose_width(p.pose) > o.x - LURKER_REACH_PX && o.x + LURKER_REACH_PX > p.x;
  if (o.timer == 0 && near) o.timer = LURKER_SNAP_FRAMES;
  if (o.timer != 0) {
    const int16_t offset = snap_frame_offset(o.timer);
    if (offset >= 0) o.frame = static_cast<int16_t>(o.first_frame + offset);
    if (o.timer == 4 && o.state == engine::OBJECT_ALIVE) engine::play_sample_named("burp1");
    --o.timer;
    o.y = on_floor_y(o);
  }
}

// The boss's place at a new drop: at the top of the window, somewhere across it.
void start_drop(engine::LevelObject& o) {
  o.y = engine::level().viewport.top;
  o.x = static_cast<int16_t>(BOSS_X_BASE + game::random_upto(BOSS_X_SPREAD));
  o.dx = BOSS_DROPPING;
}

void launch_spit(const engine::LevelObject& boss, engine::LevelObject& spit) {
  spit.active = 1;
  spit.state = engine::OBJECT_ALIVE;
  spit.frame = spit.first_frame;
  const SpitLaunch& from = *game::by_edition(&SPIT_LAUNCH_VGA, &SPIT_LAUNCH_EGA);
  spit.x = static_cast<int16_t>(boss.x + from.ahead_per_facing * boss.facing);
  spit.y = static_cast<int16_t>(boss.y + engine::frame_height(boss) / 2 + from.below_middle_px);
  // Launched dead: the contact step bursts it at once.
  spit.hit_points = 0;
  spit.facing = boss.facing;
}

// The attack's poses by the timer before it counts down: offsets from the first frame, -1
// keeping the frame. Four poses, the widest as the spit is launched at 15; the 16-colour
// edition has three, the widest (+2) at the spit.
struct AttackPose {
  int16_t timer;
  int16_t vga_offset;
  int16_t ega_offset;
};
constexpr AttackPose ATTACK_POSES[] = {
    {.timer = 18, .vga_offset = 1, .ega_offset = 1},
    {.timer = 17, .vga_offset = 2, .ega_offset = -1},
    {.timer = 15, .vga_offset = 3, .ega_offset = 2},
    {.timer = 13, .vga_offset = 2, .ega_offset = -1},
    {.timer = 12, .vga_offset = 1, .ega_offset = 1},
    {.timer = 11, .vga_offset = 0, .ega_offset = 0},
    {.timer = 5, .vga_offset = 0, .ega_offset = 0},
};

int16_t attack_frame_offset(int16_t timer) {
  for (const AttackPose& pose : ATTACK_POSES) {
    if (pose.timer == timer) return game::by_edition(pose.vga_offset, pose.ega_offset);
  }
  return -1;
}

// Three rounds of the explosion over the boss, then the exit pick-up with the next stage code
// and pods 7 and 8; the thread goes.
void kill_boss(engine::LevelObject& o, int16_t slot) {
  engine::LevelState& l = engine::level();
  // The play window reaches the top of the screen for the rest of the stage.
  l.viewport.top = 0;
  l.viewport.wrap_y = 0;
  svc::flush_keyboard();
  for (int round = 0; round < 3; ++round) {
    engine::play_sample_named("sf36l");
    for (int16_t e = 1; e <= 3; ++e) {
      engine::draw_background();
      engine::draw_set_image_centred(l.explosion_set, e, o.x, o.y, o.facing);
      engine::draw_player_and_present();
    }
  }
  if (engine::LevelObject* thread = slot_at(static_cast<int16_t>(slot + 2))) {
    engine::free_object_slot(*thread);
  }
  // It keeps its 0 hit points: the contact step draws it as the exit pick-up.
  o.state = engine::PICKUP_EXIT;
  l.record.stage_code = game::STAGE_HUB_TO_WORLD6;
  l.record.pod(7) = 1;
  l.record.pod(8) = 1;
}

void update_boss(engine::LevelObject& o, int16_t slot) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    // Its first frame: nothing else happens in it but the death test.
    o.frame = o.first_frame;
    o.active = 1;
    o.state = engine::OBJECT_ALIVE;
    o.x = static_cast<int16_t>(boss_first_x_base() + game::random_upto(BOSS_X_SPREAD));
    o.y = v.top;
    o.hit_points = static_cast<int16_t>(30 * engine::level_difficulty() + 50);
    o.facing = 2;
    o.dx = BOSS_DROPPING;
    o.timer = 0;
    if (engine::LevelObject* thread = slot_at(static_cast<int16_t>(slot + 2))) {
      thread->active = 1;
      thread->state = engine::PICKUP_JETS;
      thread->frame = thread->first_frame;
    }
  } else if (o.state < engine::PICKUP_ENERGY) {
    if (o.timer == 0) {
      // a. Down or up, 20 px.
      if (o.dx > BOSS_MODE_SPEED_BASE - 1) {
        o.y += o.dx - BOSS_MODE_SPEED_BASE;
      } else if (o.dx < -(BOSS_MODE_SPEED_BASE - 1)) {
        o.y += o.dx + BOSS_MODE_SPEED_BASE;
      }
      // b. A drop stops near the floor, or by chance, to attack facing the player.
      if (o.dx > BOSS_MODE_SPEED_BASE - 1 &&
          (o.y + frame_height(o) > v.bottom - BOSS_FLOOR_MARGIN_PX ||
           game::random_percent() > BOSS_STOP_ABOVE)) {
        o.facing = o.x > l.player.x ? 2 : -2;
        o.dx = BOSS_CLIMBING;
        o.timer = BOSS_ATTACK_FRAMES;
      }
      // c. Climbed out of the window: it drops again, or hides above it.
      if (o.y < v.top) {
        if (game::random_percent() > BOSS_DROP_AGAIN_ABOVE) {
          start_drop(o);
        } else {
          o.y = BOSS_HIDDEN_Y;
        }
      }
    } else {
      // Hanging still: the attack, then the climb (its dx is already the climb's).
      const int16_t offset = attack_frame_offset(o.timer);
      if (offset >= 0) o.frame = static_cast<int16_t>(o.first_frame + offset);
      if (o.timer == BOSS_SPIT_TIMER) {
        if (engine::LevelObject* spit = slot_at(static_cast<int16_t>(slot + 1))) {
          launch_spit(o, *spit);
        }
      }
      if (o.timer == BOSS_HISS_TIMER) engine::play_sample_named("sf77a");
      --o.timer;
    }
  } else if (o.state == engine::PICKUP_EXIT) {
    // The exit pick-up sinks to the floor and rests there.
    drop_pod_to_floor(o);
  }
  if (o.hit_points <= 0 && o.state < engine::PICKUP_ENERGY) kill_boss(o, slot);
}

// The thread hangs above the boss two slots before it and follows it.
void update_thread(engine::LevelObject& o, int16_t slot) {
  const engine::LevelObject* boss = slot_at(static_cast<int16_t>(slot - 2));
  if (!boss) return;
  o.x = boss->x;
  o.y = static_cast<int16_t>(boss->y + THREAD_OVERLAP_PX - frame_height(o));
}

void update_spit(engine::LevelObject& o) {
  // Every frame, also while the slot is free.
  o.x -= SPIT_SPEED_PER_FACING * o.facing;
  o.y += game::random_upto(SPIT_DROP_SPREAD);
  // The pick-up its burst leaves is freed before it is shown.
  if (o.state > engine::OBJECT_EXPLODING + 2) free_object_slot(o);
}

}  // namespace

void update_object(int16_t slot) {
  if (slot < 1 || slot > engine::MAX_OBJECTS) return;
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case FLIER: update_flier(o); break;
    case LURKER: update_lurker(o); break;
    case BOSS: update_boss(o, slot); break;
    case THREAD: update_thread(o, slot); break;
    case SPIT: update_spit(o); break;
    default: break;
  }
  // Only fliers and lurkers are removed when they leave the screen, and silently.
  if (o.kind == FLIER || o.kind == LURKER) engine::free_if_off_screen(o, FREED_SILENT);
}

}  // namespace lumorra

void engine::update_world_objects() { engine::update_objects_with(lumorra::update_object); }
