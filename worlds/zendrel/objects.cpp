// Zendrel's creatures and boss: the world's engine::update_world_objects. For every slot in
// turn the behaviour of its kind, the common removal of whatever has left the screen (never the
// boss's strike), then the engine's contact step.
//
//   kind 1  rider (flathead): comes aboard a platform out of sight and rides it in, now and
//           then rearing up with a croak
//   kind 2  gloop: rises from the swamp floor, spits once at the player and sinks back
//   kind 3  its spit, flying at the player
//   kind 4  boss: the swamp witch, who cannot be beaten by force; she talks when the player
//           presses the identify key beside her, her second talk gives the screen clear and
//           writes the end scene's code, her third leaves the exit pick-up; shooting at her
//           only brings her strike
//   kind 5  her strike, sweeping down and to her left while her timer runs
//
// The creature pictures face left as stored: a facing of +2 draws them so, -2 mirrored.
#include "worlds/zendrel/objects.h"

#include "common/picture_files.h"
#include "common/services.h"
#include "common/sound_file_player.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/world_operations.h"
#include "platform/dos/keys.h"

namespace zendrel {
namespace {

constexpr int16_t RIDER_ENTRY_ABOVE = 80;
constexpr int16_t RIDER_REAR_ABOVE = 97;
constexpr int16_t RIDER_REAR_FRAMES = 20;
constexpr int16_t RIDER_ON_PLATFORM_X = 5;  // x = platform x + 5
constexpr int16_t RIDER_SINK_PX = 10;       // its feet 10 rows into the platform
constexpr int16_t RIDER_HIT_POINTS_STEP = 20;
constexpr int16_t GLOOP_ENTRY_ABOVE = 96;
constexpr int16_t GLOOP_RISE_PX = 3;
constexpr int16_t GLOOP_UP_FRAMES = 10;
constexpr int16_t GLOOP_HIT_POINTS_STEP = 2;
constexpr int16_t SPIT_BEHIND_PX = 20;
constexpr int16_t SPIT_SPEED_STEP = 9;      // dx = -9 x facing: 18 px a frame at the player
constexpr int16_t SPIT_HIT_POINTS_STEP = 5;
constexpr int16_t BOSS_HIT_POINTS = 10000;
constexpr int16_t BOSS_X = 260;
constexpr int16_t BOSS_FEET_ROW = 120;
constexpr int16_t BOSS_TALKING_IMAGE = 6;
constexpr int16_t BOSS_STRIKE_FRAMES = 5;
constexpr int16_t TALK_NEAR_X = 160;        // the player must stand beyond this column
constexpr int16_t STRIKE_HIT_POINTS = 1000;
constexpr int16_t STRIKE_START_DX = -40, STRIKE_START_DY = 45;

int16_t scenery_slots() {
  const int16_t n = engine::level().config.scenery_count;
  return n < engine::MAX_SCENERY_OBJECTS ? n : static_cast<int16_t>(engine::MAX_SCENERY_OBJECTS);
}
bool platform_slot(int16_t k) { return k >= 1 && k <= scenery_slots(); }
// A platform's size is its current image's; 0 for an image outside the stage's set.
int16_t platform_width(int16_t k) {
  const engine::LevelState& l = engine::level();
  const int16_t image = l.scenery[k].image;
  return image <= l.config.scenery_images ? engine::set_width(l.scenery_set, image) : 0;
}
int16_t platform_height(int16_t k) {
  const engine::LevelState& l = engine::level();
  const int16_t image = l.scenery[k].image;
  return image <= l.config.scenery_images ? engine::set_height(l.scenery_set, image) : 0;
}

// Platform k lies off the window: ahead of the player beyond the edge he faces, or above it.
bool platform_off_window(int16_t k) {
  const engine::LevelState& l = engine::level();
  const engine::SceneryObject& s = l.scenery[k];
  const blit::Viewport& v = l.viewport;
  return (l.player.facing > 0 && s.x > v.right) ||
         (l.player.facing < 0 && s.x + platform_width(k) < v.left) ||
         s.y + platform_height(k) < v.top;
}

void update_rider(engine::LevelObject& o) {
  const engine::LevelState& l = engine::level();
  if (!o.active) {
    // One value past the count (only rand() = 32767 gives it) names no platform.
    const int16_t k = static_cast<int16_t>(game::random_upto(l.config.scenery_count) + 1);
    if (platform_slot(k) && l.scenery[k].active && platform_off_window(k) &&
        game::random_percent() > RIDER_ENTRY_ABOVE) {
      o.active = 1;
      o.hit_points = static_cast<int16_t>(RIDER_HIT_POINTS_STEP * engine::level_difficulty());
      o.facing = 2;
      o.host = k;
      o.frame = o.first_frame;
      o.state = engine::OBJECT_ALIVE;
    }
    if (!o.active) return;
  }
  if (o.timer <= 0 && game::random_percent() > RIDER_REAR_ABOVE) o.timer = RIDER_REAR_FRAMES;
  if (o.timer > 0) {
    --o.timer;
    switch (o.timer) {
      case 10: o.frame = static_cast<int16_t>(o.first_frame + 3); break;
      case 9: o.frame = static_cast<int16_t>(o.first_frame + 2); break;
      case 8:
        o.frame = static_cast<int16_t>(o.first_frame + 1);
        if (o.state == engine::OBJECT_ALIVE) engine::play_sample_named("sf65");
        break;
      case 7: o.frame = static_cast<int16_t>(o.first_frame + 2); break;
      case 6: o.frame = static_cast<int16_t>(o.first_frame + 3); break;
      case 5:
        // Whatever its state was: an exploding or collected rider comes back to life.
        o.frame = o.first_frame;
        o.state = engine::OBJECT_ALIVE;
        break;
      default: break;
    }
  }
  if (!platform_slot(o.host)) {
    engine::free_object_slot(o);
    return;
  }
  const engine::SceneryObject& host = l.scenery[o.host];
  o.x = static_cast<int16_t>(host.x + RIDER_ON_PLATFORM_X);
  o.y = o.state == engine::OBJECT_ALIVE
            ? static_cast<int16_t>(host.y - engine::frame_height(o) + RIDER_SINK_PX)
            : static_cast<int16_t>(host.y - engine::frame_height(o) / 2 + RIDER_SINK_PX);
  // It vanishes with its platform, even as a pick-up.
  if (!host.active) engine::free_object_slot(o);
}

void launch_spit(const engine::LevelObject& gloop, int16_t slot) {
  if (slot > engine::MAX_OBJECTS) return;
  // Into the next slot whatever it held: a spit still in flight starts again here.
  engine::LevelObject& s = engine::level().objects[slot];
  s.active = 1;
  s.x = static_cast<int16_t>(gloop.x - SPIT_BEHIND_PX);
  s.y = gloop.y;
  s.frame = s.first_frame;
  s.facing = gloop.facing;
  s.hit_points = static_cast<int16_t>(SPIT_HIT_POINTS_STEP * engine::level_difficulty());
  s.state = engine::OBJECT_ALIVE;
  s.dx = static_cast<int16_t>(-SPIT_SPEED_STEP * gloop.facing);
  if (gloop.state == engine::OBJECT_ALIVE) engine::play_sample_named("sf72");
}

void update_gloop(int16_t slot) {
  engine::LevelState& l = engine::level();
  engine::LevelObject& o = l.objects[slot];
  const blit::Viewport& v = l.viewport;
  if (!o.active) {
    if (game::random_percent() <= GLOOP_ENTRY_ABOVE) return;
    o.x = static_cast<int16_t>(v.left + game::random_upto(static_cast<int16_t>(v.right - v.left)));
    o.y = static_cast<int16_t>(v.bottom + 2);  // below the floor line
    o.timer = 0;
    o.hit_points = static_cast<int16_t>(GLOOP_HIT_POINTS_STEP * engine::level_difficulty());
    o.active = 1;
    o.state = engine::OBJECT_ALIVE;
    o.dx = -GLOOP_RISE_PX;
    o.facing = o.x > l.player.x ? 2 : -2;  // facing the player
    o.frame = o.first_frame;
  }
  if (o.timer == 0) {
    // Rising (and, once its time is up, sinking back: its bottom never clears the line again).
    o.y += o.dx;
    if (o.y + engine::frame_height(o) < v.bottom) o.timer = GLOOP_UP_FRAMES;
    return;
  }
  --o.timer;
  switch (o.timer) {
    case 9: o.frame = static_cast<int16_t>(o.first_frame + 1); break;
    case 8: o.frame = static_cast<int16_t>(o.first_frame + 2); break;
    case 7: o.frame = static_cast<int16_t>(o.first_frame + 3); break;
    case 6: o.frame = static_cast<int16_t>(o.first_frame + 2); break;
    case 5: launch_spit(o, static_cast<int16_t>(slot + 1)); break;
    case 4: o.frame = static_cast<int16_t>(o.first_frame + 1); break;
    case 3:
      o.frame = o.first_frame;
      o.dx = GLOOP_RISE_PX;
      break;
    default: break;
  }
  if (o.timer > 1) o.y = static_cast<int16_t>(v.bottom - engine::frame_height(o));
}

void update_spit(engine::LevelObject& o) {
  if (o.active) o.x += o.dx;
}

void talk(engine::LevelObject& boss) {
  engine::LevelState& l = engine::level();
  const char* library = l.config.object_library;
  auto show = [library](const char* picture) {
    draw::show_picture(library, picture, TALK_X, TALK_Y);
    svc::wait_key();
  };
  ++boss.dx;  // the talk counter
  if (boss.dx == 1) {
    for (const char* picture : FIRST_TALK) show(picture);
  } else if (boss.dx == 2) {
    show(SECOND_TALK);
    boss.frame = BOSS_TALKING_IMAGE;
    game::ProgressRecord& r = l.record;
    r.has_screen_clear = 1;
    r.screen_clear_charge = 1;
    r.stage_code = game::STAGE_WORLD6_END;
    r.pod(11) = 1;
  } else {
    show(THIRD_TALK);
    boss.hit_points = 0;
    boss.state = engine::PICKUP_EXIT;
  }
}

void update_boss(int16_t slot) {
  engine::LevelState& l = engine::level();
  engine::LevelObject& o = l.objects[slot];
  engine::LevelObject* strike = slot < engine::MAX_OBJECTS ? &l.objects[slot + 1] : nullptr;
  if (!o.active) {
    o.active = 1;
    o.state = engine::OBJECT_ALIVE;
    o.hit_points = BOSS_HIT_POINTS;
    o.facing = 2;
    o.x = BOSS_X;
    o.frame = o.first_frame;
    o.dy = 0;
    o.timer = 0;
    o.dx = 0;
    o.y = static_cast<int16_t>(BOSS_FEET_ROW - engine::frame_height(o));
    return;
  }
  if (o.state == engine::PICKUP_EXIT) {
    engine::drop_pod_to_floor(o);
    return;
  }
  if (o.state >= 4) return;
  if (o.timer > 0) {
    // Her strike goes on moving.
    --o.timer;
    return;
  }
  // 1. The strike of her last frames is gone.
  if (strike) engine::free_object_slot(*strike);
  // 2. After the second talk: her voice, and the game stands still while it lasts.
  if (o.frame == BOSS_TALKING_IMAGE) svc::play_sound_file(BOSS_SOUND);
  // 3. Her first frame again.
  o.frame = o.first_frame;
  // 4. The identify key with the player beside her.
  if (l.last_key == dos::SCAN_F5 && l.player.x > TALK_NEAR_X) talk(o);
  // 5. A shot out brings her strike (also in the frame of a talk: then image 6 is gone).
  if (l.shot.active && strike) {
    o.timer = BOSS_STRIKE_FRAMES;
    o.frame = o.last_frame;
    strike->active = 1;
    strike->state = engine::OBJECT_ALIVE;
    strike->hit_points = STRIKE_HIT_POINTS;
    strike->frame = strike->first_frame;
    strike->x = static_cast<int16_t>(o.x + STRIKE_START_DX);
    strike->facing = 2;
    strike->y = static_cast<int16_t>(o.y + STRIKE_START_DY);
  }
  // 6. She stands with her feet on row 120.
  o.y = static_cast<int16_t>(BOSS_FEET_ROW - engine::frame_height(o));
}

// The strike sweeps down and to the left of her in three steps, and starts again.
void update_boss_strike(int16_t slot) {
  engine::LevelState& l = engine::level();
  engine::LevelObject& o = l.objects[slot];
  if (!o.active || slot < 2) return;
  const engine::LevelObject& boss = l.objects[slot - 1];
  ++o.frame;
  if (o.frame == 4) {
    o.x = static_cast<int16_t>(boss.x - 90);
    o.y = static_cast<int16_t>(boss.y + 55);
  } else if (o.frame == 5) {
    o.x = static_cast<int16_t>(boss.x - 125);
    o.y = static_cast<int16_t>(boss.y + 100);
  } else if (o.frame == 6) {
    o.frame = o.first_frame;
    o.x = static_cast<int16_t>(boss.x + STRIKE_START_DX);
    o.y = static_cast<int16_t>(boss.y + STRIKE_START_DY);
  }
}

}  // namespace

void update_object(int16_t slot) {
  engine::LevelObject& o = engine::level().objects[slot];
  switch (o.kind) {
    case RIDER: update_rider(o); break;
    case GLOOP: update_gloop(slot); break;
    case SPIT: update_spit(o); break;
    case BOSS: update_boss(slot); break;
    case BOSS_STRIKE:
      update_boss_strike(slot);
      return;  // never removed
    default: break;
  }
  // Whatever has left the screen is freed.
  engine::free_if_off_screen(o);
}

}  // namespace zendrel

void engine::update_world_objects() { engine::update_objects_with(zendrel::update_object); }
