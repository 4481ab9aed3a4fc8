// Lumvane's creatures and boss: the world's engine::update_world_objects. For every slot in
// turn the behaviour of its kind, the common removal of whatever has left the screen, then the
// engine's contact step.
//
//   kind 1  whirlwind: crosses the floor, flipping every frame; now and then it stands and
//           flares up, tangible only while it flares
//   kind 2  carrier: an intangible cloud along the top that drops the hopper
//   kind 3  hopper: carried a few frames, then falls, bounces off the floor and rises away
//   kind 4  strike: a harmless flash of lightning near the top
//   kind 5  rain: drops falling diagonally to the left, splashing on the floor; while the
//           whirlwind's slot holds a pick-up, new drops carry it
//   kind 6  boss: hovers, dissolving and re-forming, drops to the floor, walks at the player,
//           rises again; its death leaves the exit pick-up with Lumorra's code and rewards
//   kind 7  the bomb weapon, floating in room column 1 while the player has no bombs
//
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/lumvane/objects.h"

#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/world_operations.h"

namespace lumvane {
namespace {

constexpr int16_t ENTRY_ABOVE = 96;        // whirlwind, carrier, strike: r% > 96 brings it in
constexpr int16_t FLARE_ABOVE = 95;        // the whirlwind's flare, the carrier's drop
constexpr int16_t RAIN_ABOVE = 50;
constexpr int16_t WHIRL_SPREAD = 20;       // dx = random 0..20 - 10
constexpr int16_t WHIRL_FLARE_FRAMES = 20;
constexpr int16_t FLOOR_GAP_PX = 2;        // feet 2 px above the window's bottom
constexpr int16_t CARRIER_BELOW_TOP_PX = 25;
constexpr int16_t CARRIER_SPEED_PX = 2;
constexpr int16_t HOPPER_BESIDE_PX = 10;   // carried 10 px beside the carrier
constexpr int16_t HOPPER_CARRIED_FRAMES = 10;
constexpr int16_t HOPPER_FALL_PX = 10;
constexpr int16_t HOPPER_DRIFT_PX = 2;
constexpr int16_t HOPPER_BOUNCE_DY = -20;
constexpr int16_t STRIKE_Y = 50;
constexpr int16_t STRIKE_FRAMES = 10;
constexpr int16_t RAIN_LEFT_TIMES = 4;     // x = random 0..right + 4 x left
constexpr int16_t RAIN_STEP_PX = 10;
constexpr int16_t RAIN_SPLASH_ABOVE_PX = 5;
constexpr int16_t RAIN_HIT_POINTS = 2;
constexpr int16_t BOSS_HOME_X = 155, BOSS_HOME_Y = 90;
constexpr int16_t BOSS_FIRST_HOVER = 30;
constexpr int16_t BOSS_DESCENDING = 110;   // dx above 100: descending 10 px a frame
constexpr int16_t BOSS_MODE_LIMIT = 100;
constexpr int16_t BOSS_WALK_PX = 5;
constexpr int16_t BOSS_FLOOR_WAIT = 10;    // it waits until eleven frames after the descent began
constexpr int16_t BOSS_HOVER = 100;
constexpr int16_t BOSS_EDGE_PX = 2;
constexpr int16_t BOSS_RISE_STOP_PX = 5;   // at y < top + 5 it hovers again
constexpr int16_t BOSS_HIT_POINTS_BASE = 50, BOSS_HIT_POINTS_STEP = 20;
constexpr int16_t BOMBS_ITEM_BELOW_TOP_PX = 5;
constexpr int16_t REWARD_BOMBS = 20, REWARD_ENERGY = 150;

int16_t floor_y(const engine::LevelObject& o) {
  return static_cast<int16_t>(engine::level().viewport.bottom - FLOOR_GAP_PX -
                              engine::frame_height(o));
}

void update_whirlwind(engine::LevelObject& o) {
  const blit::Viewport& v = engine::level().viewport;
  if (!o.active) {
    if (game::random_percent() <= ENTRY_ABOVE) return;
    o.dx = static_cast<int16_t>(game::random_upto(WHIRL_SPREAD) - WHIRL_SPREAD / 2);
    if (o.dx > 0) {
      o.x = v.left;
      o.facing = -2;
    } else {
      o.x = v.right;  // with dx 0 it stays there
      o.facing = 2;
    }
    o.active = 1;
    o.hit_points = static_cast<int16_t>(3 * engine::level_difficulty());
    o.timer = 0;
    o.frame = o.first_frame;
    o.state = engine::OBJECT_INTANGIBLE;
    o.y = floor_y(o);
    // It travels in the same frame.
  }
  if (o.timer == 0) {
    o.x += o.dx;
    o.facing = static_cast<int16_t>(-o.facing);
    if (game::random_percent() > FLARE_ABOVE) {
      o.timer = WHIRL_FLARE_FRAMES;
      o.frame = static_cast<int16_t>(o.last_frame + 1);
    }
    return;
  }
  // The flare, standing still: tangible from timer 10 to 2. The state is written at 10 and at
  // 1 whatever it was, so an exploding or collected whirlwind can come back to life.
  --o.timer;
  switch (o.timer) {
    case 10:
      o.frame = static_cast<int16_t>(o.last_frame + 2);
      o.state = engine::OBJECT_ALIVE;
      engine::play_sample_named("sf60a");
      break;
    case 9: o.frame = static_cast<int16_t>(o.last_frame + 3); break;
    case 8: o.frame = static_cast<int16_t>(o.last_frame + 4); break;
    case 7: o.frame = static_cast<int16_t>(o.last_frame + 3); break;
    case 6: o.frame = static_cast<int16_t>(o.last_frame + 2); break;
    case 5: o.frame = static_cast<int16_t>(o.last_frame + 1); break;
    case 1:
      o.frame = o.first_frame;
      o.state = engine::OBJECT_INTANGIBLE;
      break;
    default: break;
  }
  o.y = floor_y(o);
}

void update_carrier(int16_t slot) {
  engine::LevelState& l = engine::level();
  engine::LevelObject& o = l.objects[slot];
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    if (game::random_percent() <= ENTRY_ABOVE) return;
    // At the edge the player faces, flying toward the other.
    if (l.player.facing < 0) {
      o.x = v.left;
      o.facing = -2;
      o.dx = CARRIER_SPEED_PX;
    } else {
      o.x = v.right;
      o.facing = 2;
      o.dx = -CARRIER_SPEED_PX;
    }
    o.timer = 0;
    o.active = 1;
    o.hit_points = 1;
    o.frame = o.first_frame;
    o.state = engine::OBJECT_INTANGIBLE;
    o.y = static_cast<int16_t>(v.top + CARRIER_BELOW_TOP_PX);
    return;
  }
  o.x += o.dx;
  if (slot >= engine::MAX_OBJECTS) return;
  engine::LevelObject& next = l.objects[slot + 1];
  if (game::random_percent() > FLARE_ABOVE && !next.active) {
    next.timer = HOPPER_CARRIED_FRAMES;
    next.active = 1;
    if (o.dx < 0) {
      next.facing = 2;
      next.x = static_cast<int16_t>(o.x - HOPPER_BESIDE_PX);
    } else {
      next.facing = -2;
      next.x = static_cast<int16_t>(o.x + HOPPER_BESIDE_PX);
    }
    next.hit_points = engine::level_difficulty();
    next.frame = next.first_frame;
    next.state = engine::OBJECT_ALIVE;
    next.y = static_cast<int16_t>(o.y - 2);
    next.dx = HOPPER_FALL_PX;
  }
}

void update_hopper(int16_t slot) {
  engine::LevelState& l = engine::level();
  engine::LevelObject& o = l.objects[slot];
  if (!o.active || slot < 2) return;
  if (o.timer > 0) {
    // Carried beside the slot before it (which has already moved in this frame).
    const engine::LevelObject& carrier = l.objects[slot - 1];
    --o.timer;
    switch (o.timer) {
      case 4:
        o.frame = static_cast<int16_t>(o.first_frame + 2);
        o.y -= HOPPER_FALL_PX;
        break;
      case 3: o.frame = static_cast<int16_t>(o.first_frame + 1); break;
      case 2: o.frame = static_cast<int16_t>(o.first_frame + 3); break;
      case 1: o.frame = static_cast<int16_t>(o.first_frame + 2); break;
      default: break;
    }
    const int16_t side = o.facing < 0 ? 1 : -1;
    o.x = static_cast<int16_t>(carrier.x + side * HOPPER_BESIDE_PX);
    if (o.timer < 3) {
      o.x = static_cast<int16_t>(carrier.x + side * (HOPPER_BESIDE_PX + 5 * o.timer));
    }
    if (o.timer == 2) o.y -= HOPPER_FALL_PX;
    return;
  }
  // Free: it keeps the carrier's direction, falls, bounces off the floor and rises away.
  o.x += (o.facing < 0 ? HOPPER_DRIFT_PX : -HOPPER_DRIFT_PX);
  o.y += o.dx;
  if (o.dx < 0) o.frame = static_cast<int16_t>(o.first_frame + 3);
  if (o.y > floor_y(o)) {
    o.dx = HOPPER_BOUNCE_DY;
    o.y = floor_y(o);
    o.frame = static_cast<int16_t>(o.first_frame + 1);
    if (o.state == engine::OBJECT_ALIVE) engine::play_sample_named("sf8");
  }
}

void update_strike(engine::LevelObject& o) {
  const blit::Viewport& v = engine::level().viewport;
  if (!o.active) {
    if (game::random_percent() <= ENTRY_ABOVE) return;
    o.active = 1;
    o.state = engine::OBJECT_INTANGIBLE;
    o.frame = o.first_frame;
    o.x = static_cast<int16_t>(v.left + game::random_upto(static_cast<int16_t>(v.right - v.left)));
    o.y = STRIKE_Y;
    o.facing = 2;
    o.timer = STRIKE_FRAMES;
    return;
  }
  if (o.timer == 0) {
    o.active = 0;
    return;
  }
  --o.timer;
  switch (o.timer) {
    case 8: o.facing = -2; break;
    case 7: o.frame = static_cast<int16_t>(o.first_frame + 1); break;
    case 6: o.facing = 2; break;
    case 5: o.frame = static_cast<int16_t>(o.first_frame + 2); break;
    case 4:
      o.facing = -2;
      o.frame = static_cast<int16_t>(o.first_frame + 2);
      break;
    case 3: o.frame = static_cast<int16_t>(o.first_frame + 1); break;
    case 2:
      o.facing = 2;
      o.frame = static_cast<int16_t>(o.first_frame + 1);
      break;
    case 1: o.frame = o.first_frame; break;
    default: break;
  }
}

void update_raindrop(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    if (game::random_percent() <= RAIN_ABOVE) return;
    o.active = 1;
    // A drop started while the whirlwind's slot holds a pick-up carries that pick-up.
    const int16_t whirl_state = l.objects[WHIRLWIND_SLOT].state;
    o.state = whirl_state > 3 ? whirl_state : static_cast<int16_t>(engine::OBJECT_INTANGIBLE);
    o.frame = o.first_frame;
    // 120..410 in the landscape's window: a drop beyond 319 is removed at once.
    o.x = static_cast<int16_t>(game::random_upto(v.right) + RAIN_LEFT_TIMES * v.left);
    o.hit_points = RAIN_HIT_POINTS;
    o.y = v.top;
    o.facing = 2;
    return;
  }
  o.x -= RAIN_STEP_PX;
  o.y += RAIN_STEP_PX;
  if (o.y + frame_height(o) > v.bottom - RAIN_SPLASH_ABOVE_PX) {
    ++o.frame;
    if (o.frame <= o.last_frame) {
      o.y = floor_y(o);  // the splash, for one frame
    } else {
      free_object_slot(o);
    }
  }
}

// Nine explosion frames over the boss, then the exit pick-up with Lumorra's code, the bombs,
// a larger energy tank and pods 4 to 6.
void kill_boss(engine::LevelObject& o) {
  engine::LevelState& l = engine::level();
  // The play window reaches the top of the screen for the rest of the stage.
  l.viewport.top = 0;
  l.viewport.wrap_y = 0;
  play_boss_explosion_rounds(o, false);
  o.state = engine::PICKUP_EXIT;
  game::ProgressRecord& r = l.record;
  r.stage_code = game::STAGE_WORLD5;
  r.has_bombs = 1;
  r.bombs = REWARD_BOMBS;
  r.energy_max = REWARD_ENERGY;
  r.energy = REWARD_ENERGY;
  for (int k = 4; k <= 6; ++k) r.pod(k) = 1;
}

// Hovering: dissolving through images 1..6 while it jumps about (timers 5..0), re-forming
// through 6..1 while it moves toward its home (timers 99..94), still in between.
void hover_boss(engine::LevelObject& o) {
  const blit::Viewport& v = engine::level().viewport;
  --o.timer;
  if (o.timer == 0) {
    o.dx = BOSS_DESCENDING;
    o.dy = 0;
  }
  if (o.timer < 6) {
    o.frame = static_cast<int16_t>(6 - o.timer);
    o.y += game::random_upto(50) - 50;
    o.x += game::random_upto(40) - 20;
    if (o.y < v.top + 2) o.y = static_cast<int16_t>(v.top + 2);
    const int16_t w = static_cast<int16_t>(frame_width(o) / 2);
    if (o.x + w > v.right - BOSS_EDGE_PX) {
      o.x = static_cast<int16_t>(v.right - BOSS_EDGE_PX - w);
    } else if (o.x - w < v.left + BOSS_EDGE_PX) {
      o.x = static_cast<int16_t>(v.left + BOSS_EDGE_PX + w);
    }
    engine::play_sample_named("sf57a");
  } else if (o.timer >= 94 && o.timer <= 99) {
    o.frame = static_cast<int16_t>(o.timer - 93);
    o.y += (o.y > BOSS_HOME_Y ? -10 : 10);
    if (o.x > BOSS_HOME_X) {
      o.x -= game::random_upto(10);
    } else {
      o.x += game::random_upto(10);
    }
    engine::play_sample_named("sf57a");
  }
}

void update_boss(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    o.active = 1;
    o.state = engine::OBJECT_ALIVE;
    o.frame = o.first_frame;
    o.x = BOSS_HOME_X;
    o.y = BOSS_HOME_Y;
    o.facing = 2;
    o.timer = BOSS_FIRST_HOVER;
    o.dx = BOSS_DESCENDING;
    o.hit_points = static_cast<int16_t>(BOSS_HIT_POINTS_STEP * engine::level_difficulty() +
                                        BOSS_HIT_POINTS_BASE);
  } else if (o.state == engine::PICKUP_EXIT) {
    drop_pod_to_floor(o);
  } else if (o.state < 4) {
    if (o.timer > 0) {
      hover_boss(o);
    } else if (o.dx > BOSS_MODE_LIMIT) {
      // Descending, then waiting on the floor; it turns toward the player on landing.
      o.y += o.dx - BOSS_MODE_LIMIT;
      o.frame = static_cast<int16_t>(o.first_frame + 6);
      ++o.dy;
      if (o.y + frame_height(o) > v.bottom - 2) {
        if (o.dy > BOSS_FLOOR_WAIT) {
          if (o.x > l.player.x) {
            o.dx = -BOSS_WALK_PX;
            o.facing = 2;
          } else {
            o.dx = BOSS_WALK_PX;
            o.facing = -2;
          }
        }
        o.frame = static_cast<int16_t>(o.first_frame + 7);
        o.y = floor_y(o);
      }
    } else if (o.dx >= -BOSS_MODE_LIMIT) {
      // Walking, until its edge nears a side of the window.
      o.x += o.dx;
      o.frame = o.last_frame;
      o.y = floor_y(o);
      const int16_t w = static_cast<int16_t>(frame_width(o) / 2);
      if (o.x + w > v.right - BOSS_EDGE_PX || o.x - w < v.left + BOSS_EDGE_PX) {
        o.dx = -BOSS_DESCENDING;
      }
    } else {
      // Rising to the top, where it hovers again.
      o.y += o.dx + BOSS_MODE_LIMIT;
      o.frame = o.last_frame;
      if (o.y < v.top + BOSS_RISE_STOP_PX) o.timer = BOSS_HOVER;
    }
  }
  // Whatever brought its hit points down, it dies in its next update; the engine's own
  // explosion and drop never run for it.
  if (o.hit_points <= 0 && o.state < 4) kill_boss(o);
}

void update_bombs_item(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  if (!o.active && l.rooms.column == 1 && !l.record.has_bombs) {
    o.active = 1;
    o.state = engine::PICKUP_BOMB_WEAPON;
    o.frame = o.first_frame;
    o.x = 0;
    o.y = static_cast<int16_t>(l.viewport.top + BOMBS_ITEM_BELOW_TOP_PX);
  }
}

}  // namespace

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case WHIRLWIND: update_whirlwind(o); break;
    case CARRIER: update_carrier(slot); break;
    case HOPPER: update_hopper(slot); break;
    case STRIKE: update_strike(o); break;
    case RAINDROP: update_raindrop(o); break;
    case BOSS: update_boss(o); break;
    case BOMBS_ITEM: update_bombs_item(o); break;
    default: break;
  }
  // Whatever has left the screen is freed.
  engine::free_if_off_screen(o);
}

}  // namespace lumvane

void engine::update_world_objects() { engine::update_objects_with(lumvane::update_object); }
