// Quesdale's creatures and boss: the world's engine::update_world_objects. For every slot in turn the
// behaviour of its kind, the common removal of whatever has left the screen, then the engine's
// contact step.
//
//   kind 1  rider (pincer): rides a platform and jitters along it; room rows below 15
//   kind 3  leaper (ice cat): waits on a platform entering the view, then leaps across it in
//           an arc; room rows above 10
//   kind 4  thrower: paces a platform and now and then throws (an animation only); rows above 15
//   kind 5  boss: walks the floor, pauses and strikes; dies in nine explosion frames and turns
//           into the exit pick-up, which falls to the floor
//   kind 6  the jets pick-up, in column 1 of the bottom room row while the jets are not owned
//
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/quesdale/objects.h"

#include "common/blitter.h"
#include "common/services.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/stage_setup.h"
#include "engine/world_operations.h"

namespace quesdale {
namespace {

constexpr int16_t RIDER_LOWEST_ROW = 16;    // riders come to life below room row 15
constexpr int16_t LEAPER_ROW_LIMIT = 10;    // leapers above room row 10
constexpr int16_t THROWER_ROW_LIMIT = 15;   // throwers above room row 15
constexpr int16_t RIDER_RIGHT_SLACK_PX = 10;
constexpr int16_t LEAPER_SPEED_PX = 15;
constexpr int16_t LEAPER_START_DY = 5;
constexpr int16_t LEAPER_GRAVITY = 2;
constexpr int16_t LEAPER_WAIT_FRAMES = 50;
constexpr int16_t LEAPER_RAISE_PX = 10;     // the leaper's feet stand this far into its platform
constexpr int16_t THROWER_TURN_PX = 5;
constexpr int16_t THROWER_FEET_PX = 5;
constexpr int16_t THROW_FRAMES = 20;
constexpr int16_t BOSS_START_X = 160;
constexpr int16_t BOSS_WALK_TIMER = 4;
constexpr int16_t BOSS_STEP_PX = 2;
constexpr int16_t BOSS_PAUSE_LIMIT = 30;    // a pause lasts a random 0..30 frames
constexpr int16_t BOSS_STRIKE_TIMER = 9;    // images 7..11 for timer 9..5, "sf75a" at 9
constexpr int16_t JETS_ABOVE_FLOOR_PX = 50;

// A platform's size is its current image's.
int16_t platform_width(int16_t slot) { return engine::set_width(engine::level().scenery_set, engine::level().scenery[slot].image); }
int16_t platform_height(int16_t slot) {
  return engine::set_height(engine::level().scenery_set, engine::level().scenery[slot].image);
}

bool platform_slot(int16_t slot) {
  return slot >= 1 && slot <= engine::level().config.scenery_count && slot <= engine::MAX_SCENERY_OBJECTS;
}
bool platform_active(int16_t slot) { return platform_slot(slot) && engine::level().scenery[slot].active; }

bool platform_wholly_in_window(int16_t slot) {
  const engine::SceneryObject& s = engine::level().scenery[slot];
  const blit::Viewport& v = engine::level().viewport;
  return !(s.x < v.left || s.y < v.top || s.x + platform_width(slot) > v.right ||
           s.y + platform_height(slot) > v.bottom);
}

void update_rider(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  if (!o.active) {
    if (game::random_percent() > 98 && l.rooms.row >= RIDER_LOWEST_ROW) {
      const int16_t host = game::random_upto(l.config.scenery_count);
      if (platform_active(host) && !platform_wholly_in_window(host)) {
        o.active = 1;
        o.dx = 2;
        o.hit_points = static_cast<int16_t>(2 * engine::level_difficulty());
        o.host = host;
        o.facing = 2;
        o.frame = o.first_frame;
        o.state = engine::OBJECT_ALIVE;
      }
    }
    // A rider that came to life is placed on its platform in the same frame.
    if (!o.active) return;
  }
  if (!platform_slot(o.host)) {
    free_object_slot(o);
    return;
  }
  const engine::SceneryObject& host = l.scenery[o.host];
  o.dx += (game::random_upto(3) - 1) * 2;
  if (o.dx > platform_width(o.host) - RIDER_RIGHT_SLACK_PX) {
    o.dx = static_cast<int16_t>(platform_width(o.host) - RIDER_RIGHT_SLACK_PX);
  } else if (o.dx < -(frame_width(o) / 2)) {
    o.dx = static_cast<int16_t>(-(frame_width(o) / 2));
  }
  o.facing = o.dx < 0 ? 2 : -2;
  o.x = static_cast<int16_t>(host.x + o.dx);
  // Computed in floating point and truncated.
  o.y = static_cast<int16_t>(
      static_cast<int>(host.y - static_cast<double>(frame_height(o)) / 1.5));
  if (game::random_percent() > 97 && o.state == engine::OBJECT_ALIVE) {
    svc::play_sample_if_idle(engine::sample_named("sf43"));
  }
  if (!host.active) free_object_slot(o);
}

void update_leaper(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    const int16_t host = game::random_upto(l.config.scenery_count);
    if (platform_active(host) && l.rooms.row < LEAPER_ROW_LIMIT) {
      const engine::SceneryObject& p = l.scenery[host];
      if (p.x < v.left || p.y < v.top || p.x + platform_width(host) > v.right) {
        o.active = 1;
        if (p.x > v.right) {
          o.dx = -LEAPER_SPEED_PX;
          o.facing = 2;
        } else {
          o.dx = LEAPER_SPEED_PX;
          o.facing = -2;
        }
        o.hit_points = static_cast<int16_t>(15 * engine::level_difficulty());
        o.host = host;
        o.frame = o.first_frame;
        o.state = engine::OBJECT_ALIVE;
        o.timer = LEAPER_WAIT_FRAMES;
        o.dy = LEAPER_START_DY;
        // Half the platform's height across, as the game has it.
        o.x = static_cast<int16_t>(p.x + platform_height(host) / 2);
        o.y = static_cast<int16_t>(p.y - frame_height(o) + LEAPER_RAISE_PX);
      }
    }
    return;
  }
  if (!platform_slot(o.host)) {
    free_object_slot(o);
    return;
  }
  const engine::SceneryObject& host = l.scenery[o.host];
  if (o.timer == 0) {
    // The leap: an arc.
    o.x += o.dx;
    o.y += o.dy;
    o.dy += LEAPER_GRAVITY;
  } else {
    --o.timer;
    if (o.timer == 1) {
      o.frame = static_cast<int16_t>(o.first_frame + 1);
      if (o.state == engine::OBJECT_ALIVE) svc::play_sample_if_idle(engine::sample_named("sf78b"));
    }
    // It rides its platform while it waits.
    o.x = static_cast<int16_t>(host.x + platform_height(o.host) / 2);
    o.y = static_cast<int16_t>(host.y - frame_height(o) + LEAPER_RAISE_PX);
  }
  // Also in mid-leap.
  if (!host.active) free_object_slot(o);
}

// The throw's images by the timer after its decrement (offsets from the first frame).
int16_t throw_image_offset(int16_t timer) {
  switch (timer) {
    case 12: return 5;
    case 11: return 6;
    case 10: return 7;
    case 9: return 8;
    case 8: return 9;
    case 7: return 8;
    case 6: return 7;
    case 5: return 6;
    case 4: return 5;
    default: return -1;  // the frame stays
  }
}

void update_thrower(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    const int16_t host =
        static_cast<int16_t>(1 + game::random_upto(static_cast<int16_t>(l.config.scenery_count - 1)));
    if (platform_active(host) && l.rooms.row < THROWER_ROW_LIMIT) {
      const engine::SceneryObject& p = l.scenery[host];
      if (p.x > v.right || p.x + platform_width(host) < v.left ||
          p.y + platform_height(host) < v.top) {
        o.active = 1;
        o.dx = 2;
        o.hit_points = static_cast<int16_t>(10 * engine::level_difficulty());
        o.facing = -2;
        o.dy = 2;
        o.host = host;
        o.frame = o.first_frame;
        o.state = engine::OBJECT_ALIVE;
      }
    }
  } else if (platform_slot(o.host)) {
    const engine::SceneryObject& host = l.scenery[o.host];
    if (o.timer < 4) {
      // Pacing to and fro on the platform.
      o.x = static_cast<int16_t>(host.x + o.dx);
      if (o.x < host.x - THROWER_TURN_PX) {
        o.dy = 2;
        o.facing = -2;
      }
      if (o.x > host.x + platform_width(o.host) - THROWER_TURN_PX) {
        o.dy = -2;
        o.facing = 2;
      }
      o.dx += o.dy;
      ++o.timer;
      if (o.timer > 3) {
        ++o.frame;
        if (o.frame > o.first_frame + 3) o.frame = o.first_frame;
        o.timer = 0;
      }
      if (game::random_percent() > 97) {
        o.timer = THROW_FRAMES;
        o.frame = static_cast<int16_t>(o.first_frame + 4);
      }
    } else {
      o.x = static_cast<int16_t>(host.x + o.dx);
      --o.timer;
      const int16_t offset = throw_image_offset(o.timer);
      if (offset >= 0) o.frame = static_cast<int16_t>(o.first_frame + offset);
      if (o.timer == 8 && o.state == engine::OBJECT_ALIVE) svc::play_sample_if_idle(engine::sample_named("sf67"));
    }
  }
  // Every frame while active, also the one it comes to life in.
  if (!o.active) return;
  if (!platform_slot(o.host)) {
    free_object_slot(o);
    return;
  }
  const engine::SceneryObject& host = l.scenery[o.host];
  if (o.state == engine::OBJECT_ALIVE) {
    o.y = static_cast<int16_t>(host.y + THROWER_FEET_PX - frame_height(o));
  } else {
    o.y = static_cast<int16_t>(host.y - frame_height(o) / 2);
  }
  if (!host.active) free_object_slot(o);
}

// Nine explosion frames over the boss, then the exit pick-up with the next stage code, pods 2
// and 3 and the jets.
void kill_boss(engine::LevelObject& o) {
  engine::LevelState& l = engine::level();
  // The play window reaches the top of the screen for the rest of the stage.
  l.viewport.top = 0;
  l.viewport.wrap_y = 0;
  // This boss also sounds at the start of each round.
  play_boss_explosion_rounds(o, true);
  o.state = engine::PICKUP_EXIT;
  l.record.stage_code = game::STAGE_HUB_TO_WORLD4;
  l.record.pod(2) = 1;
  l.record.pod(3) = 1;
  l.record.has_jets = 1;
}

void update_boss(engine::LevelObject& o) {
  if (!o.active) {
    enter_on_floor(o, BOSS_START_X, static_cast<int16_t>(10 * engine::level_difficulty() + 50),
                   -BOSS_STEP_PX, BOSS_WALK_TIMER);
  } else if (o.state > 3) {
    // The exit pick-up falls to the floor and rests there.
    if (o.state == engine::PICKUP_EXIT) drop_pod_to_floor(o);
  } else if (o.timer < 5) {
    // Walking.
    o.x += o.dx;
    if (o.timer == 0) {
      ++o.frame;
      if (o.frame > o.last_frame) o.frame = o.first_frame;
      o.timer = BOSS_WALK_TIMER;
    } else {
      --o.timer;
    }
    turn_at_window_sides(o, BOSS_STEP_PX);
    if (game::random_percent() > 95) {
      // A pause; one below 5 frames keeps it walking.
      o.timer = game::random_upto(BOSS_PAUSE_LIMIT);
      o.frame = static_cast<int16_t>(o.last_frame + 1);
    }
  } else {
    // Pausing, and the strike in its last five frames.
    if (o.timer < 10) o.frame = static_cast<int16_t>(o.last_frame - o.timer + 12);
    if (o.timer == BOSS_STRIKE_TIMER) svc::play_sample_if_idle(engine::sample_named("sf75a"));
    --o.timer;
  }
  if (o.hit_points < 1 && o.state < 4) kill_boss(o);
}

void update_jets_pickup(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  if (l.rooms.column == 1 && l.rooms.row == l.rooms.last_row && !o.active &&
      !l.record.has_jets) {
    o.active = 1;
    o.frame = o.first_frame;
    o.x = 0;
    o.y = static_cast<int16_t>(l.viewport.bottom - JETS_ABOVE_FLOOR_PX - frame_height(o));
    o.state = engine::PICKUP_JETS;
  }
}

}  // namespace

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case RIDER: update_rider(o); break;
    case LEAPER: update_leaper(o); break;
    case THROWER: update_thrower(o); break;
    case BOSS: update_boss(o); break;
    case JETS: update_jets_pickup(o); break;
    default: break;
  }
  // Whatever has left the screen is freed.
  engine::free_if_off_screen(o);
}


}  // namespace quesdale

void engine::update_world_objects() { engine::update_objects_with(quesdale::update_object); }
