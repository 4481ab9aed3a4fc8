#include "engine/autopilot.h"

#include "common/services.h"
#include "engine/commands.h"
#include "engine/level_end.h"
#include "engine/level_state.h"
#include "platform/dos/diagnostics.h"

namespace engine {
namespace {

uint8_t walk_key() { return level().wander_direction < 0 ? SCRIPT_LEFT : SCRIPT_RIGHT; }

// A fire choice: half of the time (k = 0) the first owned weapon with ammunition, in the order
// missile, bomb, salt shot, else the plain shot; otherwise the plain shot only when no key is
// held.
uint8_t fire_key() {
  const LevelState& l = level();
  const ProgressRecord& r = l.record;
  if (random_upto(2) == 0) {
    if (r.has_missiles && r.missiles) return SCRIPT_MISSILE;
    if (r.has_bombs && r.bombs) return SCRIPT_BOMB;
    if (r.has_salt_gun && r.salt_shots) return SCRIPT_SALT;
    return SCRIPT_FIRE;
  }
  return l.scripted_key == SCRIPT_NONE ? static_cast<uint8_t>(SCRIPT_FIRE) : l.scripted_key;
}

void choose_on_ground() {
  LevelState& l = level();
  const int16_t n = random_upto(11);
  if (n >= 1 && n <= 4) {
    l.scripted_key = walk_key();
  } else if (n >= 5 && n <= 7) {
    l.scripted_key = fire_key();
  } else if (n == 8) {
    l.scripted_key = SCRIPT_JUMP;
  } else if (n == 9) {
    if (random_percent() > 75 && l.record.has_jets) l.scripted_key = SCRIPT_JETS;
  } else if (n == 10) {
    l.scripted_key = SCRIPT_DOWN;
  }
  // 0 or 11: the held key stays.
}

void choose_while_jumping() {
  LevelState& l = level();
  const int16_t n = random_upto(8);
  if (n >= 1 && n <= 4) {
    l.scripted_key = walk_key();
  } else if (n >= 5 && n <= 7) {
    l.scripted_key = fire_key();
  }
  // 0 or 8: the held key stays.
}

}  // namespace

void step_demo_autopilot() {
  LevelState& l = level();
  PlayerState& p = l.player;

  // 1. Now and then the wander turns round.
  if (random_percent() > 96) l.wander_direction = l.wander_direction < 0 ? 2 : -2;

  if (l.scripted_key == SCRIPT_DOWN) {
    // 2. A crouch is let go in most frames.
    if (random_percent() > 10) l.scripted_key = SCRIPT_NONE;
  } else if (l.scripted_key == SCRIPT_JETS) {
    // 3. The jets about every second frame.
    if (random_percent() > 50) l.scripted_key = SCRIPT_NONE;
  } else if (p.on_ground && !p.jumping) {
    choose_on_ground();  // 4. On the ground: walk, fire, jump, jets or crouch.
  } else if (p.jumping) {
    choose_while_jumping();  // 5. In a jump: walk or fire.
  } else {
    l.scripted_key = walk_key();  // falling or flying: walk
  }

  // 6. The time-out ends the stage as the goal code would; on a stage without goal or doors
  // it only sets the player standing.
  ++l.demo_frames;
  if (l.demo_frames > l.demo_length) {
    // A picture missing or damaged can keep a stage from ever ending (a boss that never
    // shows, a door that is never drawn): the demo then ends at its time-out, as F10 would.
    if (dos::data_problem_met()) quit_game();
    move_to_goal_and_stand();
    p.contact_counter = 0;
  }
}

}  // namespace engine
