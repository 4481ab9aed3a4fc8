#include "engine/player_movement.h"

#include "common/blitter.h"
#include "engine/level_state.h"
#include "engine/sprites.h"
#include "engine/status_bars.h"
#include "engine/view_scrolling.h"

namespace engine {
namespace {

constexpr int16_t FACING_RIGHT = 2;
constexpr int16_t FACING_LEFT = -2;

int16_t add16(int a, int b) { return static_cast<int16_t>(a + b); }

bool in_walk_control(const PlayerState& p) { return p.pose < POSE_HIT_1 && !p.jumping; }

// The walk pose: from any other pose the cycle starts at 1; within it the pose advances on
// every second step.
void advance_walk_pose(PlayerState& p) {
  if (p.pose > LAST_WALK_POSE) {
    p.pose = POSE_WALK;
  } else if (p.walk_toggle == 1) {
    p.pose = add16(p.pose, 1);
    p.walk_toggle = 0;
  } else {
    p.walk_toggle = 1;
  }
  if (p.pose > LAST_WALK_POSE) p.pose = POSE_WALK;
}

// The sinking poses 17 and 18 advance every fifth walk step; a pose past 18 is brought back by
// the drawing of the worlds that sink.
void advance_sinking_pose(PlayerState& p) {
  if (p.pose <= POSE_TUMBLE) return;
  if (p.sink_counter > SINK_COUNT_LIMIT) {
    p.pose = add16(p.pose, 1);
    p.sink_counter = 0;
  } else {
    p.sink_counter = add16(p.sink_counter, 1);
  }
}

// What ends a walk step either way: the move, the facing, and the idle count (8 in a hit
// pose, so the next frame may stand him up).
void finish_walk_step(PlayerState& p, int16_t direction) {
  const int16_t step = p.contact_counter ? CONTACT_WALK_STEP_PX : WALK_STEP_PX;
  p.x = add16(p.x, direction > 0 ? step : -step);
  p.facing = direction > 0 ? FACING_RIGHT : FACING_LEFT;
  p.idle_counter = (p.pose >= POSE_HIT_1 && p.pose <= POSE_TUMBLE) ? 8 : 0;
}

void end_jump(PlayerState& p) {
  p.jumping = 0;
  p.falling = 0;
  p.took_off = 0;
  p.lifted = 0;
  p.pose = POSE_WALK;
}

int16_t scenery_width(int16_t image) { return set_width(level().scenery_set, image); }

}  // namespace

void step_player_right() {
  LevelState& l = level();
  PlayerState& p = l.player;
  if (in_walk_control(p)) {
    advance_walk_pose(p);
    // The clamp comes before the move, so a step at the margin ends 8 px past it.
    const int16_t limit = add16(l.viewport.right - pose_width(p.pose), -l.viewport.scroll_margin);
    if (p.x > limit) p.x = limit;
  }
  advance_sinking_pose(p);
  finish_walk_step(p, +1);
}

void step_player_left() {
  LevelState& l = level();
  PlayerState& p = l.player;
  if (in_walk_control(p)) {
    advance_walk_pose(p);
    const int16_t limit = add16(l.viewport.left, l.viewport.scroll_margin);
    if (p.x < limit) p.x = limit;
  }
  advance_sinking_pose(p);
  finish_walk_step(p, -1);
}

void lift_player_step() {
  PlayerState& p = level().player;
  if (p.jets == 0) {
    p.facing = p.facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    p.y = add16(p.y, -LIFT_TUMBLE_PX);
    p.pose = POSE_TUMBLE;
  } else {
    p.y = add16(p.y, -LIFT_JETS_PX);
    p.pose = POSE_STAND;
  }
  p.idle_counter = 0;
}

const CrouchSteps& crouch_steps() { return game::edition_row(CROUCH_STEPS); }

void step_crouch() {
  PlayerState& p = level().player;
  // A firing sequence or a hit holds the crouch where it is.
  if (p.fire_phase != 0 || p.pose >= POSE_HIT_1) return;
  const CrouchSteps& steps = crouch_steps();
  switch (p.crouch_phase) {
    case 1:
      p.pose = POSE_CROUCH;
      p.y = add16(p.y, steps.phase_1);
      break;
    case 3:
      p.pose = POSE_CROUCHED;
      p.y = add16(p.y, steps.phase_3);
      break;
    case 5:
      p.pose = POSE_CROUCH;
      p.y = add16(p.y, steps.phase_5);
      break;
    default:
      break;
  }
  p.crouch_phase = add16(p.crouch_phase, 1);
  if (p.crouch_phase > CROUCH_PHASES) {
    p.pose = POSE_WALK;
    p.crouch_phase = 0;
    p.y = add16(p.y, steps.end);
  }
}

void step_jump() {
  LevelState& l = level();
  PlayerState& p = l.player;
  if (!p.took_off) {
    p.took_off = 1;
    p.pose = POSE_CROUCH;
    p.jump_steps = p.jump_height;
    p.y = add16(p.y, TAKE_OFF_DROP_PX);
    if (p.y > TAKE_OFF_LOWEST_Y) p.y = TAKE_OFF_LOWEST_Y;
  } else if (!p.lifted) {
    p.lifted = 1;
    if (p.pose != POSE_AIR_FIRE) p.pose = POSE_AIR;
    p.rising = 1;
    p.y = add16(p.y, -LIFT_RISE_PX);
  } else if (p.rising) {
    // Near the top of the picture the view scrolls a second step instead of moving him.
    if (p.y > JUMP_TOP_LIMIT_Y) {
      p.y = add16(p.y, -JUMP_STEP_PX);
    } else {
      scroll_view_up();
    }
    scroll_view_up();
    if (p.jump_steps == 0) {
      p.rising = 0;
      p.falling = 1;
    } else {
      p.jump_steps = add16(p.jump_steps, -1);
    }
    check_player_footing();
    if (p.on_ground) end_jump(p);
  } else if (p.falling) {
    if (p.y < l.viewport.bottom - pose_height(p.pose)) {
      p.y = add16(p.y, JUMP_STEP_PX);
    } else {
      scroll_view_down();
    }
    scroll_view_down();
    if (p.jump_steps == p.jump_height) {
      end_jump(p);
    } else {
      p.jump_steps = add16(p.jump_steps, 1);
    }
    check_player_footing();
    if (p.on_ground) end_jump(p);
  }
}

void step_jets_flight() {
  LevelState& l = level();
  PlayerState& p = l.player;
  const int16_t ceiling = add16(l.viewport.top, JETS_TOP_GAP_PX);
  if (p.y > ceiling) {
    lift_player_step();
    scroll_view_up();
  } else {
    p.y = ceiling;
    for (int i = 0; i < JETS_TOP_SCROLL_STEPS; ++i) scroll_view_up();
  }
  // Every second frame, or every frame while something touches him, the boost costs energy
  // and is spent; the contact counter it sets makes walk steps in flight 20 px long.
  if (p.flame_toggle == 2 || p.contact_counter != 0) {
    l.record.energy = add16(l.record.energy, -1);
    update_energy_bar();
    p.contact_counter = 1;
    p.jets = 2;
  } else {
    p.pose = POSE_STAND;
  }
  p.flame_toggle = p.flame_toggle < 2 ? 2 : -2;
  const auto& flame = l.jets_set;
  draw_set_image(flame, 1, add16(p.x, FLAME_OFFSET_X), add16(p.y, FLAME_OFFSET_Y),
                 p.flame_toggle);
}

void check_player_footing() {
  LevelState& l = level();
  PlayerState& p = l.player;
  p.on_ground = 0;
  const int slots =
      l.config.scenery_count < MAX_SCENERY_OBJECTS ? l.config.scenery_count : MAX_SCENERY_OBJECTS;
  for (int i = 1; i <= slots && !p.on_ground; ++i) {
    const SceneryObject& s = l.scenery[i];
    if (!s.active) continue;
    // Only the left edge is tested, against the object's span shifted 15 px left.
    const int16_t feet = add16(p.y, pose_height(p.pose));
    const bool across = add16(s.x, -FOOTING_SHIFT_PX) < p.x &&
                        p.x < add16(s.x + scenery_width(s.image), -FOOTING_SHIFT_PX);
    const bool level_with =
        add16(s.y, -FOOTING_REACH_PX) < feet && feet < add16(s.y, FOOTING_REACH_PX);
    if (!across || !level_with) continue;
    p.on_ground = 1;
    if (p.pose == POSE_AIR || p.pose == POSE_AIR_FIRE) p.pose = POSE_STAND;
    p.y = add16(s.y - pose_height(p.pose), FOOTING_SINK_PX);
  }
  if (l.rooms.row == l.rooms.last_row &&
      add16(p.y, pose_height(p.pose)) >= l.viewport.bottom - FLOOR_FOOTING_GAP_PX)
    p.on_ground = 1;
}

}  // namespace engine
