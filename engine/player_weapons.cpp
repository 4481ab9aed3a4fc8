#include "engine/player_weapons.h"

#include "common/blitter.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "engine/level_state.h"
#include "engine/object_slots.h"
#include "engine/player_movement.h"
#include "engine/sprites.h"
#include "engine/status_bars.h"
#include "platform/dos/timing.h"

namespace engine {
namespace {


// The blast, by the fuse after its decrement (7 down to 0; above 7 the bomb lies): its phase
// and its move. It climbs 110 px and swings from side to side.
struct BlastStep {
  int16_t phase, dx, dy;
};
constexpr int16_t BLAST_LAST_FUSE = 7;  // the blast's first frame, with its sound
constexpr BlastStep BLAST_STEPS[BLAST_LAST_FUSE + 1] = {
    {2, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 20, -10}, {3, -60, -20}, {3, 40, -20}, {2, -60, -30},
    {2, 10, -30},
};

// Explosion image n centred on (x, y), as stored.
void draw_impact(int16_t n, int16_t x, int16_t y) {
  draw_set_image_centred(level().explosion_set, n, x, y, AS_STORED);
}

// Hit points lowered by `damage`, but not below 0.
void wound(LevelObject& o, int16_t damage) {
  o.hit_points = static_cast<int16_t>(o.hit_points > damage ? o.hit_points - damage : 0);
}

// One hit point less, unless there are none.
void wound_once(LevelObject& o) {
  if (o.hit_points != 0) --o.hit_points;
}

void end_shot(ShotState& shot) {
  shot.active = 0;
  shot.started = 0;
  shot.salt = 0;
  shot.missile = 0;
}

// The shot's hit on object o (tested to overlap it), by the object's state and the shot's kind
// as they stand now. Returns true for a missile's hit.
bool hit_object(ShotState& shot, LevelObject& o) {
  if (o.state >= OBJECT_EXPLODING) {  // 1..3: ends silently
    wound_once(o);
    end_shot(shot);
    return false;
  }
  if (shot.salt != 0) {
    wound(o, SALT_DAMAGE);
    shot.salt = SALT_HIT;
    return false;
  }
  if (shot.missile != 0) {
    wound(o, MISSILE_DAMAGE);
    end_shot(shot);
    draw_impact(MISSILE_IMPACT_IMAGE, shot.x, shot.y);
    svc::play_sample_if_idle(sample_named("sf36l"));
    return true;
  }
  wound_once(o);
  shot.started = 0;
  shot.active = 0;
  draw_impact(PLAIN_IMPACT_IMAGE, shot.x, shot.y);
  svc::play_sample_if_idle(sample_named("sf36s"));
  return false;
}

// Ten pixels of the dash straight into the work buffer, without the window's clip; what would
// fall outside the buffer's row is left out.
void draw_dash(int16_t x, int16_t y) {
  if (y < 0 || y >= blit::WORK_HEIGHT) return;
  uint8_t* row = level().work_buffer + blit::IMAGE_HEADER_BYTES + y * blit::WORK_WIDTH;
  for (int c = x; c < x + SHOT_DASH_PIXELS; ++c) {
    if (c >= 0 && c < blit::WORK_WIDTH) row[c] = SHOT_DASH_COLOUR;
  }
}

// A salt or missile picture centred on the shot's x, its top just above the shot's y, turned
// the way the player faces.
template <int N>
void draw_shot_image(const ImageSet<N>& set, int16_t n, const ShotState& shot) {
  if (n < 1 || n > N) return;
  draw_set_image(set, n, static_cast<int16_t>(shot.x - set.width[n] / 2),
                 static_cast<int16_t>(shot.y - SHOT_IMAGE_TOP_OFFSET_PX), level().player.facing);
}

}  // namespace

const FiringRules& firing_rules() { return game::edition_row(FIRING_RULES); }

void step_fire() {
  PlayerState& p = level().player;
  const FiringRules& rules = firing_rules();
  switch (p.fire_phase) {
    case 1:
      if (p.crouch_phase > 0) {
        p.pose = POSE_CROUCHED_FIRE;
      } else if (p.pose == POSE_CROUCH || p.pose == POSE_AIR) {
        p.pose = POSE_AIR_FIRE;
      } else {
        p.pose = POSE_FIRE_1;
      }
      break;
    case 2:
      if (p.pose == POSE_FIRE_1) p.pose = POSE_FIRE_2;
      // Back to phase 1 after the step below.
      if (rules.walk_pose_restarts && p.pose >= POSE_WALK && p.pose <= LAST_WALK_POSE)
        p.fire_phase = 0;
      break;
    case FIRE_LAUNCH_PHASE:
      // The one shot: a shot still in flight goes on.
      level().shot.active = 1;
      svc::play_sample_if_idle(sample_named("mfir"));
      if (rules.launch_moves_shot) update_shot();
      break;
    case 4:
      if (p.pose == POSE_FIRE_2) p.pose = POSE_FIRE_1;
      break;
    default:
      break;
  }
  ++p.fire_phase;
  if (p.fire_phase > FIRE_PHASES) {
    if (p.pose == POSE_CROUCHED_FIRE) {
      p.pose = POSE_CROUCHED;
    } else if (p.pose == POSE_AIR_FIRE) {
      p.pose = POSE_AIR;
    } else {
      p.pose = POSE_WALK;
    }
    p.fire_phase = 0;
  }
}

void update_shot() {
  LevelState& l = level();
  ShotState& shot = l.shot;
  const PlayerState& p = l.player;

  if (shot.started == 0) {
    shot.started = 1;
    if (p.facing == -2) {
      shot.x = static_cast<int16_t>(p.x + SHOT_LEFT_START_PX);
      shot.speed = -SHOT_SPEED_PX;
    } else {
      shot.x = static_cast<int16_t>(p.x + pose_width(p.pose) / 2);
      shot.speed = SHOT_SPEED_PX;
    }
    shot.y = static_cast<int16_t>(p.y + SHOT_Y_OFFSET_PX);
  }
  shot.x += shot.speed;

  if (shot.x < l.viewport.left || shot.x > l.viewport.right) {
    end_shot(shot);
    return;
  }

  // Every object the shot overlaps is hit, in slot order.
  bool missile_hit = false;
  for (int s = 1; s <= l.config.object_count && s <= MAX_OBJECTS; ++s) {
    LevelObject& o = l.objects[s];
    if (o.active != 1 || o.state >= PICKUP_ENERGY) continue;
    if (!(o.x - SHOT_HIT_HALF_WIDTH_PX < shot.x && shot.x < o.x + SHOT_HIT_HALF_WIDTH_PX)) continue;
    if (!(o.y < shot.y && shot.y < o.y + frame_height(o))) continue;
    if (hit_object(shot, o)) missile_hit = true;
  }
  if (missile_hit) return;

  if (shot.salt != 0) {
    if (shot.salt == SALT_HIT) {
      shot.salt_image = 2;
      shot.salt = 0;
      shot.started = 0;
      shot.active = 0;
    } else {
      shot.salt_image = 1;
    }
    draw_shot_image(l.salt_set, shot.salt_image, shot);
  } else if (shot.missile != 0) {
    draw_shot_image(l.missile_set, 1, shot);
  } else {
    draw_dash(shot.x, shot.y);
  }
}

void drop_bomb() {
  LevelState& l = level();
  BombState& b = l.bomb;
  b.armed = 1;
  b.fuse = BOMB_FUSE_FRAMES;
  b.x = static_cast<int16_t>(l.player.x + pose_width(l.player.pose) / 2);
  b.y = static_cast<int16_t>(l.viewport.bottom - BOMB_LIFT_PX - l.bomb_set.height[1]);
  b.phase = 1;
  --l.record.bombs;
  draw_ammo_bars();
}

void update_bomb() {
  LevelState& l = level();
  BombState& b = l.bomb;
  if (b.fuse == 0) {
    b.armed = 0;
    b.active = 0;
  }
  if (b.armed == 0) return;

  --b.fuse;
  if (b.fuse >= 0 && b.fuse <= BLAST_LAST_FUSE) {
    const BlastStep& step = BLAST_STEPS[b.fuse];
    b.phase = step.phase;
    b.x += step.dx;
    b.y += step.dy;
    if (b.fuse == BLAST_LAST_FUSE) {
      svc::wait_sample_end();
      svc::play_sample_if_idle(sample_named("sf36l"));
    }
  }

  if (b.phase <= 1) {
    draw_set_image(l.bomb_set, 1, b.x, b.y, AS_STORED);
    return;
  }
  const int16_t blast = static_cast<int16_t>(b.phase - 1);
  draw_set_image(l.explosion_set, blast, b.x, b.y, AS_STORED);
  const int16_t blast_width =
      (blast >= 1 && blast <= EXPLOSION_FRAMES) ? l.explosion_set.width[blast] : 0;
  for (int s = 1; s <= l.config.object_count && s <= MAX_OBJECTS; ++s) {
    LevelObject& o = l.objects[s];
    if (o.active != 1 || o.state != OBJECT_ALIVE) continue;
    const int16_t half = static_cast<int16_t>(frame_width(o) / 2);
    if (o.x + half > b.x && o.x - half < b.x + blast_width && o.y < b.y &&
        b.y < o.y + frame_height(o)) {
      wound(o, BOMB_BLAST_DAMAGE);
    }
  }
}

void update_screen_clear() {
  LevelState& l = level();
  ScreenClearState& c = l.screen_clear;
  if (c.flashes <= 0) {
    c.flashes = 0;
    c.active = 0;
    l.record.screen_clear_charge = 0;
    for (int s = 1; s <= l.config.object_count && s <= MAX_OBJECTS; ++s) {
      l.objects[s].hit_points = 0;
    }
    return;
  }
  --c.flashes;
  const int16_t n = static_cast<int16_t>(1 + random_upto(3));
  const int16_t x = random_upto(319);
  const int16_t y = random_upto(199);
  draw_set_image(l.explosion_set, n, x, y, AS_STORED);
  svc::play_sample_if_idle(sample_named("sf36s"));
}

}  // namespace engine
