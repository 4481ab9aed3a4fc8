// The hero's weapons: the firing sequence with its poses, the one shot (a plain shot, a salt
// shot or a missile) with its flight, hit test, damage and impact, the bomb with its fuse and
// eight-frame blast, and the screen-clear weapon with its flashes.
//
// The stage loop calls step_fire while a firing sequence runs, update_shot while a shot is out,
// update_bomb while a bomb is out and update_screen_clear while the screen clear is active; the
// key dispatch calls drop_bomb and sets the bomb's `active` itself. Damage only lowers hit
// points: the common object step (object_contact.h) explodes what reaches 0.
#pragma once

#include <cstdint>

#include "common/edition.h"

namespace engine {

constexpr int16_t FIRE_PHASES = 4;              // frames of a firing sequence
constexpr int16_t FIRE_LAUNCH_PHASE = 3;        // the shot leaves in this one
constexpr int16_t SHOT_SPEED_PX = 25;           // a frame
constexpr int16_t SHOT_LEFT_START_PX = 20;      // from the player's left edge when facing left
constexpr int16_t SHOT_Y_OFFSET_PX = 15;        // below the player's top
constexpr int16_t SHOT_HIT_HALF_WIDTH_PX = 20;  // an object is hit within this of its centre
constexpr int16_t SALT_DAMAGE = 5;
constexpr int16_t MISSILE_DAMAGE = 10;
constexpr int16_t SALT_HIT = 99;                // `salt` in the frame a salt shot hits
constexpr int16_t SHOT_IMAGE_TOP_OFFSET_PX = 5; // salt and missile pictures start above y
constexpr uint8_t SHOT_DASH_COLOUR = 0x0E;
constexpr int16_t SHOT_DASH_PIXELS = 10;
constexpr int16_t MISSILE_IMPACT_IMAGE = 3;     // explosion images
constexpr int16_t PLAIN_IMPACT_IMAGE = 1;

constexpr int16_t BOMB_FUSE_FRAMES = 30;
constexpr int16_t BOMB_LIFT_PX = 2;             // the lying bomb's bottom above the window's
constexpr int16_t BOMB_BLAST_DAMAGE = 2;        // a frame

constexpr int16_t SCREEN_CLEAR_FLASHES = 10;    // what the key sets

// What the firing sequence does besides its poses, one row per edition: whether the launch
// phase moves the shot once itself (besides the stage loop's update of it later in the frame),
// and whether a walk pose at phase 2 sends the sequence back to phase 1 (so that walking keeps
// the shot from leaving).
struct FiringRules {
  game::Edition edition;
  bool launch_moves_shot;
  bool walk_pose_restarts;
};
constexpr FiringRules FIRING_RULES[] = {
    {game::Edition::VGA, false, false},
    {game::Edition::EGA, true, true},
};
const FiringRules& firing_rules();

// One frame of the firing sequence (`fire_phase` 1..4): the poses, and the shot at phase 3.
void step_fire();
// One frame of the shot: its start at the player, its step, hits, impact and picture.
void update_shot();
// The bomb at the player's feet with a full fuse; one bomb fewer, the ammunition bars redrawn.
void drop_bomb();
// One frame of the bomb: the fuse, the blast's steps, its picture and its damage.
void update_bomb();
// One flash, or after the last one every object at 0 hit points and the charge used up.
void update_screen_clear();

}  // namespace engine
