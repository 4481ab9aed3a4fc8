/*
 * Runs the step that follows each object's own behaviour: update_objects_with picks the slot,
 * handle_object_contact_and_drops tests it against the player and then explodes or draws it. The
 * object's state decides the path: below PICKUP_ENERGY a touch hurts, from there to just below
 * OBJECT_INTANGIBLE it collects, and explode_or_show_pickup takes an object at 0 hit points
 * through the explosion to the state pickup_for_drop chooses. The functions share level(), with
 * its current_object, player and progress record. An object's y is its top edge while alive and
 * its centre afterwards, and both contact and drawing depend on that.
 */
#include "engine/object_contact.h"

#include <vector>

#include "common/blitter.h"
#include "common/edition.h"
#include "common/progress_record.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "common/sound_file_player.h"
#include "engine/beam.h"
#include "engine/head_up_display.h"
#include "engine/image_sets.h"
#include "engine/level_end.h"
#include "engine/level_state.h"
#include "engine/object_slots.h"
#include "engine/sprites.h"
#include "engine/status_bars.h"
#include "platform/dos/console.h"
#include "platform/dos/process.h"
#include "platform/dos/timing.h"
#include "platform/kit/kit.h"

namespace engine {
namespace {

// A picture as this step draws it: its buffer and size (null when the state has none).
struct Picture {
  const uint8_t* image = nullptr;
  int16_t width = 0;
  int16_t height = 0;
};

template <int N>
Picture picture_of(const ImageSet<N>& set, int n) {
  return {set.image[n], set.width[n], set.height[n]};
}

// What an object at 0 hit points shows in each state.
Picture state_picture(int16_t state) {
  const LevelState& l = level();
  switch (state) {
    // The state is itself the image index here, so renumbering these states would also change
    // which explosion image is shown.
    case 1: case 2: case 3: case PICKUP_ENERGY: return picture_of(l.explosion_set, state);
    case PICKUP_SALT_SHOTS: return picture_of(l.salt_set, 1);
    case PICKUP_BOMBS: return picture_of(l.bomb_set, 1);
    case PICKUP_MISSILES: return picture_of(l.missile_set, 1);
    case PICKUP_SCREEN_CLEAR: return picture_of(l.shard_set, 1);
    case PICKUP_EXIT: return picture_of(l.exit_set, 1);
    case PICKUP_ENERGY_REFILL: return picture_of(l.refill_set, 1);
    case PICKUP_AMMO_REFILL: return picture_of(l.refill_set, 2);
    default: return {};
  }
}

// The height H an object in a state other than alive counts with in the contact test. An
// intangible object (and any state without a picture of its own) counts with its frame.
int16_t contact_height(const LevelObject& o) {
  const LevelState& l = level();
  switch (o.state) {
    case 1: case 2: case 3: case PICKUP_ENERGY: return l.explosion_set.height[o.state];
    case PICKUP_SALT_SHOTS: return l.salt_set.height[1];
    case PICKUP_BOMBS: return l.bomb_set.height[1];
    case PICKUP_MISSILES: return l.missile_set.height[1];
    case PICKUP_SCREEN_CLEAR: return l.shard_set.height[1];
    // Jets and the bomb weapon have no picture in state_picture, so they borrow the exit image's
    // height to stay touchable.
    case PICKUP_EXIT: case PICKUP_JETS: case PICKUP_BOMB_WEAPON: return l.exit_set.height[1];
    case PICKUP_ENERGY_REFILL: case PICKUP_AMMO_REFILL: return l.refill_set.height[1];
    default: return frame_height(o);
  }
}

// The comparisons are strict, so edges that merely meet do not touch. With the player at x 100 and
// 30 wide, a live object touches horizontally for x 91 to 139, any other for 96 to 134.
bool touches_player(const LevelObject& o) {
  const PlayerState& p = level().player;
  const int w = pose_width(p.pose), h = pose_height(p.pose);
  const int box_top = p.y + PLAYER_CONTACT_INSET_PX;
  const int box_bottom = p.y + h - PLAYER_CONTACT_INSET_PX;
  if (o.state == OBJECT_ALIVE) {
    return p.x + w > o.x - LIVE_CONTACT_HALF_WIDTH_PX && o.x + LIVE_CONTACT_HALF_WIDTH_PX > p.x &&
           box_bottom > o.y && o.y + frame_height(o) > box_top;
  }
  const int half = contact_height(o) / 2;
  return p.x + w > o.x - PICKUP_CONTACT_HALF_WIDTH_PX && o.x + PICKUP_CONTACT_HALF_WIDTH_PX > p.x &&
         o.y - half < box_bottom && o.y + half > box_top;
}

// Waits first, so that the new sample does not find another still running. The game stands still
// meanwhile, which also paces the refill loops.
void wait_then_start(const char* sample) {
  svc::wait_sample_end();
  svc::play_sample_if_idle(sample_named(sample));
}

// The sum is narrowed before it is compared, so value + amount must fit in 16 bits. 95 + 10 with a
// cap of 100 gives 100; a value already above the cap comes down to it.
int16_t capped_sum(int16_t value, int16_t amount, int16_t cap) {
  const int16_t sum = static_cast<int16_t>(value + amount);
  return sum > cap ? cap : sum;
}

// Only exactly 0 is held back. A loss of 3 from energy 3 skips the bar, while the same loss from 2
// leaves -1 and calls update_energy_bar.
void redraw_energy_unless_zero() {
  if (level().record.energy != 0) update_energy_bar();
}

// A live or exploding object touching the player.
void hurt_player(LevelObject& o) {
  LevelState& l = level();
  PlayerState& p = l.player;
  ProgressRecord& r = l.record;

  if (p.contact_counter == 1) {
    svc::play_sample_if_idle(sample_named("sf69a"));
    p.pose = POSE_HIT_1;
  } else {
    p.pose = POSE_HIT_2;
  }
  // Pushed away, turned toward the object.
  if (o.x < p.x + KNOCK_BACK_SIDE_PX) {
    p.x += KNOCK_BACK_PX;
    p.facing = -2;
  } else {
    p.x -= KNOCK_BACK_PX;
    p.facing = 2;
  }
  // Integer division twice: at difficulty 5 a point costs 20 / 5 = 4 hit points, so an object with
  // 10 takes 10 / 4 + 1 = 3 energy. An exploding one at 0 still takes 1. A difficulty above 20
  // would make the divisor 0.
  const int16_t per_point = static_cast<int16_t>(CONTACT_DAMAGE_SCALE / clamped_difficulty(r));
  r.energy -= (o.hit_points / per_point + 1);
  // step_crouch returns early in a hit pose without touching the phase, so a crouch left at its
  // old phase could resume after the hit.
  p.crouch_phase = 0;

  // Measured only now, because the hit pose set above may differ in size from the one before it.
  const int16_t w = pose_width(p.pose), h = pose_height(p.pose);
  const blit::Viewport& v = l.viewport;
  if (p.y + h > v.bottom - FEET_LIFT_PX) p.y = static_cast<int16_t>(v.bottom - FEET_LIFT_PX - h);
  if (p.x < v.left) {
    p.x = v.left;
  } else if (p.x + w > v.right) {
    p.x = static_cast<int16_t>(v.right - w);
  }

  // The touch uses up a last hit point, and the caller then starts the explosion in this same
  // frame.
  if (o.state == OBJECT_ALIVE && o.hit_points == 1) o.hit_points = 0;
  // Energy exactly 0 leaves the bar as it was and the player alive until the next change.
  redraw_energy_unless_zero();
  p.crouch_phase = 0;
  p.fire_phase = 0;
}

void show_message(const char* text) {
  con::goto_xy(MESSAGE_COLUMN, MESSAGE_ROW);
  con::put_string(text);
  svc::wait_key();
}

// Asks only about owned weapons: the refill loop never fills the others, so counting them would
// keep it running for ever.
bool an_owned_weapon_below_max(const ProgressRecord& r) {
  return (r.has_bombs && r.bombs < AMMO_MAX) || (r.has_salt_gun && r.salt_shots < AMMO_MAX) ||
         (r.has_missiles && r.missiles < AMMO_MAX);
}

void collect_pickup(int16_t state) {
  LevelState& l = level();
  ProgressRecord& r = l.record;
  if (state > game::by_edition(LAST_PICKUP, EGA_LAST_PICKUP)) return;
  switch (state) {
    case PICKUP_ENERGY:
      r.energy = capped_sum(r.energy, static_cast<int16_t>(2 * clamped_difficulty(r)), r.energy_max);
      redraw_energy_unless_zero();
      wait_then_start("sf33");
      break;
    case PICKUP_SALT_SHOTS:
      r.salt_shots = capped_sum(r.salt_shots, clamped_difficulty(r), AMMO_MAX);
      draw_ammo_bars();
      wait_then_start("sf9");
      break;
    case PICKUP_BOMBS:
      r.bombs = capped_sum(r.bombs, clamped_difficulty(r), AMMO_MAX);
      draw_ammo_bars();
      wait_then_start("sf32a");
      break;
    case PICKUP_MISSILES:
      r.missiles = capped_sum(r.missiles, clamped_difficulty(r), AMMO_MAX);
      draw_ammo_bars();
      wait_then_start("sf55a");
      break;
    case PICKUP_SCREEN_CLEAR:
      wait_then_start("sf87a");
      r.screen_clear_charge = 1;
      break;
    // This case has no break; were leave_by_exit to return, control would run on into the jets
    // case.
    case PICKUP_EXIT:
      leave_by_exit();  // does not return
    case PICKUP_JETS:
      wait_then_start("sf11b");
      r.has_jets = 1;
      show_message(JETS_MESSAGE);
      break;
    case PICKUP_ENERGY_REFILL:
      // The whole refill happens within one call and makes at least one pass, even at full energy.
      // From 35 with a maximum of 60 it goes 45, 55, 60. Keys pressed during the waits are dropped
      // at the next pass.
      do {
        svc::flush_keyboard();
        r.energy = capped_sum(r.energy, REFILL_STEP, r.energy_max);
        redraw_energy_unless_zero();
        wait_then_start("sf33");
      } while (r.energy < r.energy_max);
      break;
    case PICKUP_AMMO_REFILL:
      do {
        svc::flush_keyboard();
        if (r.has_bombs) {
          r.bombs = capped_sum(r.bombs, REFILL_STEP, AMMO_MAX);
          wait_then_start("sf9");
        }
        if (r.has_salt_gun) {
          r.salt_shots = capped_sum(r.salt_shots, REFILL_STEP, AMMO_MAX);
          wait_then_start("sf32a");
        }
        if (r.has_missiles) {
          r.missiles = capped_sum(r.missiles, REFILL_STEP, AMMO_MAX);
          wait_then_start("sf55a");
        }
        draw_ammo_bars();
      } while (an_owned_weapon_below_max(r));
      break;
    case PICKUP_BOMB_WEAPON:
      wait_then_start("sf11b");
      r.has_bombs = 1;
      r.bombs = BOMB_WEAPON_BOMBS;
      show_message(BOMB_WEAPON_MESSAGE);
      show_weapon_icon(BOMB_ICON_AT);
      break;
    default:
      break;
  }
}

// What a row of the drop table asks of the record.
enum class DropNeeds : uint8_t { NOTHING, SCREEN_CLEAR, A_WEAPON, MISSILES, BOMBS, SALT_GUN };

bool owns(const ProgressRecord& r, DropNeeds needs) {
  switch (needs) {
    case DropNeeds::SCREEN_CLEAR: return r.has_screen_clear;
    case DropNeeds::A_WEAPON: return r.has_bombs || r.has_salt_gun || r.has_missiles;
    case DropNeeds::MISSILES: return r.has_missiles;
    case DropNeeds::BOMBS: return r.has_bombs;
    case DropNeeds::SALT_GUN: return r.has_salt_gun;
    case DropNeeds::NOTHING: break;
  }
  return true;
}

// The drop table, tried in order for the program's edition: the first row whose bound r lies
// below and whose needs the record meets gives the pick-up; past the last, energy.
struct DropRow {
  game::Edition edition;
  int16_t below;
  DropNeeds needs;
  int16_t pickup;
};
// Within an edition the bounds must rise, since an unmet need passes r on to the later rows. In
// the VGA rows r = 1 without the screen clear gives the ammunition refill if a weapon is owned,
// otherwise the energy refill; r = 10 without missiles tries bombs, then salt shots, then ends as
// energy.
constexpr DropRow DROP_TABLE[] = {
    {game::Edition::VGA, 2, DropNeeds::SCREEN_CLEAR, PICKUP_SCREEN_CLEAR},
    {game::Edition::VGA, 3, DropNeeds::A_WEAPON, PICKUP_AMMO_REFILL},
    {game::Edition::VGA, 7, DropNeeds::NOTHING, PICKUP_ENERGY_REFILL},
    {game::Edition::VGA, 15, DropNeeds::MISSILES, PICKUP_MISSILES},
    {game::Edition::VGA, 30, DropNeeds::BOMBS, PICKUP_BOMBS},
    {game::Edition::VGA, 50, DropNeeds::SALT_GUN, PICKUP_SALT_SHOTS},
    // No refills, and the ammunition drops whether its weapon is owned or not.
    {game::Edition::EGA, 3, DropNeeds::SCREEN_CLEAR, PICKUP_SCREEN_CLEAR},
    {game::Edition::EGA, 15, DropNeeds::NOTHING, PICKUP_MISSILES},
    {game::Edition::EGA, 30, DropNeeds::NOTHING, PICKUP_BOMBS},
    {game::Edition::EGA, 50, DropNeeds::NOTHING, PICKUP_SALT_SHOTS},
};

// An object at 0 hit points: the death, the explosion's frames, its pick-up picture and, at the
// last explosion frame, the drop.
void explode_or_show_pickup(LevelObject& o) {
  if (o.state == OBJECT_ALIVE) {
    svc::wait_sample_end();
    svc::flush_keyboard();
    svc::play_sample_if_idle(sample_named("sf36l"));
    // Done once, while the state is still alive: y 100 with a frame 40 high becomes 120, and a
    // picture 20 high is then drawn from 110.
    o.y += frame_height(o) / 2;  // from now on the picture's centre
  }
  if (o.state < PICKUP_ENERGY) ++o.state;

  const Picture pic = state_picture(o.state);
  if (pic.image) {
    const bool refill = o.state == PICKUP_ENERGY_REFILL || o.state == PICKUP_AMMO_REFILL;
    const int16_t x1 = static_cast<int16_t>(o.x - pic.width / 2);
    const int16_t y1 = static_cast<int16_t>(o.y - pic.height / 2);
    draw_keyed(pic.image, pic.width, pic.height, x1, y1, refill ? AS_STORED : o.facing);
  }
  // Image 3 is already drawn by now, so the pick-up's own picture first appears on the next call,
  // which comes because hit_points stays 0.
  if (o.state == 3) o.state = pickup_for_drop(random_upto(100));
}

}  // namespace

int16_t pickup_for_drop(int16_t r) {
  const ProgressRecord& rec = level().record;
  for (const DropRow& row : DROP_TABLE) {
    if (row.edition == game::program_edition && r < row.below && owns(rec, row.needs))
      return row.pickup;
  }
  return PICKUP_ENERGY;
}

// Uses current_object without the range check made in handle_object_contact_and_drops, so the
// caller must have set a valid slot.
void draw_object() {
  LevelState& l = level();
  const LevelObject& o = l.objects[l.current_object];
  draw_set_image(l.object_set, o.frame, static_cast<int16_t>(o.x - frame_width(o) / 2), o.y,
                 o.facing);
}

void handle_object_contact_and_drops() {
  LevelState& l = level();
  if (l.current_object < 1 || l.current_object > MAX_OBJECTS) return;
  LevelObject& o = l.objects[l.current_object];
  PlayerState& p = l.player;

  if (o.active == 1) {
    // One counter for all objects: frames in a row the object last tested has touched.
    p.contact_counter = touches_player(o) ? static_cast<int16_t>(p.contact_counter + 1) : 0;
    if (p.contact_counter != 0) {
      if (o.state < PICKUP_ENERGY) {
        hurt_player(o);
      } else if (o.state < OBJECT_INTANGIBLE) {
        collect_pickup(o.state);
        o.active = 0;
        // The test for 0 hit points below does not ask whether the slot is active, so a collected
        // pick-up left at 0 would go on being drawn.
        o.hit_points = 1;
        p.idle_counter = 0;
      }
    }
    // Freeing leaves the slot inactive with 1 hit point, so neither branch below draws it.
    if (o.hit_points <= CLEARED_HIT_POINTS) free_object_slot(o);
  }

  if (o.hit_points == 0) {
    explode_or_show_pickup(o);
  } else if (o.active == 1) {
    draw_object();
  }
}

void update_objects_with(void (*behaviour)(int16_t slot)) {
  LevelState& l = level();
  for (int16_t s = 1; s <= l.config.object_count && s <= MAX_OBJECTS; ++s) {
    // The contact step reads current_object again after the behaviour, so a behaviour that changes
    // it would redirect that step to another slot.
    l.current_object = s;
    behaviour(s);
    handle_object_contact_and_drops();
  }
}

}  // namespace engine
