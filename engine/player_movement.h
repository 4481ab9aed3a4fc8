// Player movement: a walk step left or right with its pose cycle, the six-phase crouch, the
// jump (take-off, lift, rise, fall), the jets boost with its flame, the one-step lift the jets
// and scripted scenes use, and the footing test (a scenery object under the feet, or the floor
// of the bottom room row).
//
// None takes arguments or returns a value; the stage loop and its key dispatch decide when
// each runs. Positions are screen pixels; the view scrolls around the player, so several of
// these steps move him and scroll the view in the same frame.
#pragma once

#include <cstdint>

#include "common/edition.h"

namespace engine {

constexpr int16_t WALK_STEP_PX = 8;
constexpr int16_t CONTACT_WALK_STEP_PX = 20;  // while an object touches him, or after a boost
constexpr int16_t LAST_WALK_POSE = 4;         // the walk cycle is poses 1..4
constexpr int16_t SINK_COUNT_LIMIT = 3;  // above it the sinking pose advances: every fifth step

constexpr int16_t LIFT_TUMBLE_PX = 3;  // a lift without the jets, in POSE_TUMBLE
constexpr int16_t LIFT_JETS_PX = 5;    // a lift on the jets, in POSE_STAND

// The crouch: pose 5 and 7 px down at phase 1, POSE_CROUCHED and 8 px down at phase 3, pose 5
// and 8 px up at phase 5, pose 1 and 7 px up when phase 6 has passed.
constexpr int16_t CROUCH_PHASES = 6;
constexpr int16_t CROUCH_FIRST_DROP_PX = 7;
constexpr int16_t CROUCH_SECOND_DROP_PX = 8;

// The crouch's moves of y at phases 1, 3 and 5 and at its end, one row per edition.
struct CrouchSteps {
  game::Edition edition;
  int16_t phase_1, phase_3, phase_5, end;
};
constexpr CrouchSteps CROUCH_STEPS[] = {
    {game::Edition::VGA, CROUCH_FIRST_DROP_PX, CROUCH_SECOND_DROP_PX, -CROUCH_SECOND_DROP_PX,
     -CROUCH_FIRST_DROP_PX},
    // The 16-colour edition crouches 6 px first and rises 6 px at phase 5. Its end step takes
    // back what the crouch added, 8 px, not 6: with 6 every crouch would leave the hero 2 px
    // lower, and on the bottom room row, where the floor holds him without moving him, repeated
    // crouches would sink him out of the play window.
    {game::Edition::EGA, 6, 8, -6, -8},
};
// The steps of the program's edition.
const CrouchSteps& crouch_steps();

constexpr int16_t TAKE_OFF_DROP_PX = 10;
constexpr int16_t TAKE_OFF_LOWEST_Y = 195;
constexpr int16_t LIFT_RISE_PX = 20;
constexpr int16_t JUMP_STEP_PX = 10;      // each rising or falling frame
constexpr int16_t JUMP_TOP_LIMIT_Y = 10;  // at or above it the rise scrolls instead

constexpr int16_t JETS_TOP_GAP_PX = 6;  // the boost holds the player this far below the top
constexpr int16_t JETS_TOP_SCROLL_STEPS = 3;
constexpr int16_t FLAME_OFFSET_X = -5;  // the flame's corner from the player's
constexpr int16_t FLAME_OFFSET_Y = 45;

// A scenery object carries the player when his left edge lies strictly within the object's
// span shifted this far left, and his feet strictly within this far of its top; he is then
// set with his feet this far into it.
constexpr int16_t FOOTING_SHIFT_PX = 15;
constexpr int16_t FOOTING_REACH_PX = 10;
constexpr int16_t FOOTING_SINK_PX = 5;
constexpr int16_t FLOOR_FOOTING_GAP_PX = 6;  // the bottom row's floor: feet at bottom - 6 or lower

void step_player_right();
void step_player_left();
void step_crouch();
void step_jump();
void step_jets_flight();
void lift_player_step();
void check_player_footing();

}  // namespace engine
