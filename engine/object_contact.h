// The common step every level object goes through each frame after its world's behaviour:
// contact with the player (a live or exploding object hurts him, a pick-up is collected), the
// three-frame explosion of an object at 0 hit points and the random pick-up it leaves, and the
// object's picture. Collecting the exit pick-up ends the level program (leave_by_exit,
// engine/level_end.h).
//
// The world's object update runs the loop over the slots, update_objects_with: for every slot
// 1..object_count, active or not, with `current_object` set to the slot, the world's behaviour
// and then handle_object_contact_and_drops.
#pragma once

#include <cstdint>

namespace engine {

constexpr int16_t LIVE_CONTACT_HALF_WIDTH_PX = 10;    // a live object around its centre
constexpr int16_t PICKUP_CONTACT_HALF_WIDTH_PX = 5;   // any other state
constexpr int16_t PLAYER_CONTACT_INSET_PX = 10;       // the player's box, top and bottom
constexpr int16_t KNOCK_BACK_PX = 15;
constexpr int16_t KNOCK_BACK_SIDE_PX = 5;             // left of player x + this: pushed right
constexpr int16_t FEET_LIFT_PX = 2;                   // the feet stay above the window bottom
constexpr int16_t CONTACT_DAMAGE_SCALE = 20;          // hit points / (20 / difficulty) + 1
constexpr int16_t CLEARED_HIT_POINTS = -2;            // at or below: the slot is freed
constexpr int16_t REFILL_STEP = 10;                   // energy or ammunition a refill pass
constexpr int16_t BOMB_WEAPON_BOMBS = 20;
constexpr int16_t MESSAGE_COLUMN = 12, MESSAGE_ROW = 12;
constexpr const char* JETS_MESSAGE = " Tarso Reflex Jets ";
constexpr const char* BOMB_WEAPON_MESSAGE = " Delay Explosives ";

// The current object's frame, keyed, centred on x with its top at y, mirrored when it faces
// left (`facing` 0 or below), clipped to the play window.
void draw_object();

// The common step for the current object: contact, damage or collection, explosion, drop and
// picture. May end the program (the exit pick-up; a death through the energy bar).
void handle_object_contact_and_drops();

// For every slot 1..object_count in turn, active or not: `current_object` set, the world's
// behaviour for the slot, then the common contact step.
void update_objects_with(void (*behaviour)(int16_t slot));

// The drop table: the pick-up state an exploded object becomes for r (0..100) and the weapons
// the record owns (in the 16-colour edition only the screen clear asks whether it is owned).
int16_t pickup_for_drop(int16_t r);

// The last pick-up state that gives anything when collected: the bomb weapon, and in the
// 16-colour edition the exit (there the jets, the refills and the bomb weapon do not exist: such
// a pick-up is taken away and gives nothing, no sound and no message).
constexpr int16_t LAST_PICKUP = 14, EGA_LAST_PICKUP = 9;

}  // namespace engine
