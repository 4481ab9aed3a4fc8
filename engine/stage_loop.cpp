#include "engine/stage_loop.h"

#include "common/edition.h"
#include "common/services.h"
#include "engine/autopilot.h"
#include "engine/commands.h"
#include "engine/image_sets.h"
#include "engine/head_up_display.h"
#include "engine/level_end.h"
#include "engine/level_state.h"
#include "engine/player_movement.h"
#include "engine/player_weapons.h"
#include "engine/status_bars.h"
#include "engine/view_scrolling.h"
#include "engine/world_operations.h"
#include "platform/dos/console.h"
#include "platform/dos/timing.h"
#include "platform/kit/kit.h"

namespace engine {
namespace {

constexpr int16_t FALL_STEP_PX = 8;
constexpr int16_t FALL_SCROLL_STEPS = 3;
constexpr int16_t FEET_ABOVE_BOTTOM_PX = 2;  // the floor the feet are kept above
constexpr int16_t LOOK_LIMIT_PX = 6;         // Up and the fall: while the feet are above bottom - 6
constexpr int16_t LOOK_DOWN_LIFT_PX = 5;     // Down above a lower room row
constexpr int16_t IDLE_FRAMES_TO_STAND = 8;  // above it a grounded player stands
constexpr int16_t JETS_MIN_ENERGY = 20;      // the jets start only above it

bool out_of_control(int16_t pose) { return pose >= POSE_HIT_1; }
bool hit_pose(int16_t pose) { return pose == POSE_HIT_1 || pose == POSE_HIT_2; }

// Stage start, steps 1 to 3: the bars, the room map, the pods and the weapons owned.
void draw_head_up_display() {
  draw_ammo_bars();
  draw_room_map(1);
  update_energy_bar();
  draw_pods_and_weapon_icons();
}

// The conditions under which Fire, the salt shot and the missile start a firing sequence.
bool start_firing() {
  PlayerState& p = level().player;
  if (p.crouch_phase > 0) {
    if ((p.crouch_phase == 4 || p.crouch_phase == 5) && !out_of_control(p.pose)) {
      p.fire_phase = 1;
      return true;
    }
    return false;
  }
  if (p.fire_phase == 0 && (p.jumping || p.on_ground == 1) && !out_of_control(p.pose) &&
      p.jets == 0) {
    p.fire_phase = 1;
    return true;
  }
  return false;
}

void dispatch_extended(uint8_t scan) {
  LevelState& l = level();
  PlayerState& p = l.player;
  const blit::Viewport& v = l.viewport;
  switch (scan) {
    case dos::SCAN_UP:
      if (p.y + pose_height(p.pose) < v.bottom - LOOK_LIMIT_PX) scroll_view_up();
      break;
    case dos::SCAN_DOWN:
      if (p.on_ground && p.jets == 0 && p.fire_phase == 0 && !p.jumping &&
          p.contact_counter == 0) {
        if (p.crouch_phase == 0 && !hit_pose(p.pose)) {
          p.crouch_phase = 1;
        } else if (p.crouch_phase == 5) {
          p.crouch_phase = 4;  // a held Down keeps him down
        }
        if (p.y > v.top + 2 && l.rooms.row < l.rooms.last_row) {
          p.y -= LOOK_DOWN_LIFT_PX;
          scroll_view_down();
        }
      }
      break;
    case dos::SCAN_LEFT:
      if (p.crouch_phase == 0 && p.fire_phase == 0) {
        scroll_view_left();
        step_player_left();
      }
      break;
    case dos::SCAN_RIGHT:
      if (p.crouch_phase == 0 && p.fire_phase == 0) {
        scroll_view_right();
        step_player_right();
      }
      break;
    case dos::SCAN_F1:
      save_game();  // does not return
    case dos::SCAN_F5:
      identify_nearest_object();
      break;
    case dos::SCAN_F8:
      change_difficulty(-1);
      break;
    case dos::SCAN_F9:
      change_difficulty(+1);
      break;
    case dos::SCAN_F10:
      quit_game();  // does not return
    default:
      break;
  }
}

void dispatch_character(uint8_t c, bool real_key) {
  LevelState& l = level();
  PlayerState& p = l.player;
  ProgressRecord& r = l.record;
  ShotState& shot = l.shot;
  switch (c) {
    case dos::KEY_ENTER:
    case SCRIPT_JUMP:
      if (!p.jumping && p.fire_phase == 0 && p.on_ground == 1 && p.crouch_phase == 0 &&
          p.jets == 0) {
        p.jumping = 1;
      }
      break;
    case dos::KEY_SPACE:
    case SCRIPT_FIRE:
      start_firing();
      break;
    case '*':
    case SCRIPT_SALT:
      if (r.has_salt_gun && r.salt_shots) {
        if (start_firing()) {
          shot.salt = 1;
          shot.salt_image = 1;
        }
        // A salt shot still in flight costs one too.
        if (shot.salt) {
          --r.salt_shots;
          draw_ammo_bars();
        }
      }
      break;
    case '+':
    case SCRIPT_MISSILE:
      if (r.has_missiles && r.missiles) {
        if (start_firing()) {
          shot.missile = 1;
          shot.salt_image = 1;
        }
        if (shot.missile) {
          --r.missiles;
          draw_ammo_bars();
        }
      }
      break;
    case '-':
    case SCRIPT_BOMB:
      if (r.has_bombs && r.bombs) {
        drop_bomb();  // a bomb already out starts again at the player
        l.bomb.active = 1;
      }
      break;
    case '\\':
      // In the 16-colour edition only "/" starts the jets.
      if (game::ega()) break;
      [[fallthrough]];
    case '/':
    case SCRIPT_JETS:
      if (r.energy > JETS_MIN_ENERGY && r.has_jets && p.fire_phase == 0 && p.crouch_phase == 0) {
        p.jets = 1;
        p.on_ground = 1;
        p.jumping = 0;
        p.took_off = p.lifted = p.rising = p.falling = 0;
      }
      break;
    case KEY_GRAVE:
      if (r.has_screen_clear && r.screen_clear_charge) {
        l.screen_clear.active = 1;
        l.screen_clear.flashes = SCREEN_CLEAR_FLASHES;
      }
      break;
    default:
      // The typed codes come from real keys only.
      if (real_key) run_typed_code(c);
      break;
  }
}

}  // namespace

bool run_stage_frame() {
  LevelState& l = level();
  PlayerState& p = l.player;
  const blit::Viewport& v = l.viewport;

  // 1 to 3: the view follows the player past the top and the side margins.
  if (p.y < v.top) scroll_view_up();
  if (p.x < v.left + v.scroll_margin) {
    p.x = static_cast<int16_t>(v.left + v.scroll_margin);
    scroll_view_left();
    scroll_view_left();
  }
  if (p.x > v.right - pose_width(p.pose) - v.scroll_margin) {
    p.x = static_cast<int16_t>(v.right - pose_width(p.pose) - v.scroll_margin);
    scroll_view_right();
    scroll_view_right();
  }
  // 4 to 7: the background, then the player's running sequences.
  draw_background();
  if (p.crouch_phase) step_crouch();
  if (p.fire_phase) {
    if (!out_of_control(p.pose) || p.crouch_phase > 0) {
      step_fire();
    } else {
      p.fire_phase = 0;  // a hit cancels firing
    }
  }
  if (p.jumping == 1) step_jump();
  // 8, 9: the scenery, which may take a door.
  update_scenery();
  if (l.stage_result) return false;
  // 10, 11: footing; a spent boost lasts until this frame.
  if (!p.jumping && p.fire_phase == 0 && p.jets == 0) check_player_footing();
  if (p.jets == 2) {
    p.jets = 0;
    p.on_ground = 0;
  }
  // 12: falling.
  if (p.on_ground != 1 && !p.jumping && p.pose < POSE_SINK) {
    if (p.pose < POSE_HIT_1) p.pose = POSE_HIT_1;
    for (int i = 0; i < FALL_SCROLL_STEPS; ++i) scroll_view_down();
    if (p.y + pose_height(p.pose) < v.bottom - LOOK_LIMIT_PX) {
      p.y += FALL_STEP_PX;
    }
    p.crouch_phase = 0;
    p.fire_phase = 0;
  }
  // 13: landing from a hit, a fall or a tumble.
  if (p.on_ground && p.contact_counter == 0 && p.crouch_phase == 0 && p.fire_phase == 0 &&
      !p.jumping && p.pose >= POSE_HIT_1 && p.pose <= POSE_TUMBLE) {
    p.pose = POSE_WALK;
  }
  // 14: the floor.
  if (p.y + pose_height(p.pose) > v.bottom - FEET_ABOVE_BOTTOM_PX) {
    p.y = static_cast<int16_t>(v.bottom - FEET_ABOVE_BOTTOM_PX - pose_height(p.pose));
    scroll_view_down();
  }
  // 15: standing still.
  ++p.idle_counter;
  if (p.idle_counter > IDLE_FRAMES_TO_STAND && p.on_ground && !p.jumping &&
      p.crouch_phase == 0 && p.fire_phase == 0) {
    p.pose = POSE_STAND;
    p.idle_counter = 0;
  }
  // 16 to 21: the weapons and the objects, then the player drawn and the window presented.
  if (l.screen_clear.active) update_screen_clear();
  update_world_objects();
  if (l.shot.active) update_shot();
  if (l.bomb.active) update_bomb();
  if (p.jets) step_jets_flight();
  draw_player_and_present();
  // 22: the goal room.
  if (l.rooms.column == l.rooms.goal_column && l.rooms.row == l.rooms.goal_row) {
    l.stage_result = 1;
  }
  // 23, 24: the autopilot; the world code sees a dispatched key through one frame.
  if (svc::demo_mode) step_demo_autopilot();
  if (p.idle_counter) l.last_key = 0;
  return true;
}

void read_and_dispatch_key() {
  LevelState& l = level();
  if (l.scripted_key == SCRIPT_NONE) {
    svc::raw_key = con::read_key();
    l.last_key = svc::raw_key;
    if (svc::raw_key == 0) {
      svc::raw_key = con::read_key();
      l.last_key = svc::raw_key;
      dispatch_extended(svc::raw_key);
    } else {
      dispatch_character(svc::raw_key, true);
    }
    return;
  }
  l.last_key = l.scripted_key;
  svc::raw_key = RAW_KEY_SCRIPTED;
  // The scripted letters go the extended way as Down, Left and Right (never as the F-keys
  // that share their codes).
  switch (l.scripted_key) {
    case SCRIPT_DOWN:
      dispatch_extended(dos::SCAN_DOWN);
      break;
    case SCRIPT_LEFT:
      dispatch_extended(dos::SCAN_LEFT);
      break;
    case SCRIPT_RIGHT:
      dispatch_extended(dos::SCAN_RIGHT);
      break;
    default:
      dispatch_character(l.scripted_key, false);
      break;
  }
}

int16_t run_stage_loop() {
  LevelState& l = level();
  PlayerState& p = l.player;
  draw_head_up_display();
  dos::srand(dos::clock_seconds());
  load_player_images();

  for (;;) {
    // 1. Only the key that ends the frames is dispatched: the others are thrown away.
    svc::flush_keyboard();
    // 2. At least one whole frame after every dispatch.
    do {
      if (!run_stage_frame()) return l.stage_result;  // a door: at once
    } while (!con::key_waiting() && l.stage_result == 0 && l.scripted_key == SCRIPT_NONE);
    // 3 to 5. The waiting key (or the autopilot's) read and acted on, unless the stage is over.
    if (l.stage_result == 0) read_and_dispatch_key();
    // 6. The idle count starts again; after a hit it starts full, so that he stands up at once.
    p.idle_counter = hit_pose(p.pose) ? IDLE_FRAMES_TO_STAND : 0;
    // 7. Esc or a stage result ends the loop.
    if (svc::raw_key == dos::KEY_ESC || l.stage_result) break;
  }
  // 8. The last sample played out; the goal room reached counts as 1.
  svc::wait_sample_end();
  if (l.rooms.column == l.rooms.goal_column && l.rooms.row == l.rooms.goal_row) return 1;
  return l.stage_result;
}

}  // namespace engine
