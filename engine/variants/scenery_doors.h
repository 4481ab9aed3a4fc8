// The door-and-conveyor scenery layer (worlds 1 and 7): world 3's background and scenery
// passes with two additions.
//
// Walk-in exit doors between the two passes: a door is placed the first time the player is in
// its room; Up in front of it plays the entry (the panel slides open, the hero rises into the
// doorway, the panel closes behind him) and ends the stage with the door's number as
// stage_result, which the world's stage runner turns into its next stage or stage code. Every
// placed door is drawn each frame, also outside its room; it moves only with the view.
//
// Conveyors among the scenery objects: an image whose surface is SCENERY_CONVEYOR belongs to a
// pair (2k - 1, 2k); each frame a conveyor shows its partner and carries a player whose feet are
// at its top 2 px to the left.
//
// The door pictures are one set of three (the stage's door library and prefix): 1 the canvas
// drawn for every door (the entry draws into it), 2 the backdrop (the door frame, transparent
// inside the doorway), 3 the sliding panel. All doors of a stage share the one canvas.
//
// In the 16-colour edition a door is one picture (a set of one), placed a little further inside
// the screen; Up at it ends the stage at once, without the entry animation. Conveyors there keep
// their image and carry feet a little lower on their top.
#pragma once

#include <cstdint>

#include "common/edition.h"

#include "engine/level_state.h"
#include "engine/stage_table.h"  // set_door_row

namespace engine {

constexpr int16_t DOOR_CANVAS = 1, DOOR_BACKDROP = 2, DOOR_PANEL = 3;
constexpr int16_t DOOR_IMAGES = 3;
constexpr const char* DOOR_PREFIX = "spec";  // in "./misc.kvd"
// The 16-colour edition's door is one picture, image DOOR_CANVAS of a set of one (the loader's,
// engine/image_sets.cpp).

// The doorway inside the canvas: the panel's rectangle, as blit bounds (left and top inclusive,
// right and bottom exclusive); the panel slides 4 px a step between them.
constexpr int16_t DOORWAY_LEFT = 22, DOORWAY_TOP = 11, DOORWAY_RIGHT = 72, DOORWAY_BOTTOM = 88;
constexpr int16_t PANEL_STEP_PX = 4;
constexpr int16_t DOOR_OPENING_STEPS = 12;  // panel edge 22, 26, .. 66
constexpr int16_t DOOR_RISE_STEPS = 7;      // 3 px each, tumbling
constexpr int16_t DOOR_CLOSING_STEPS = 13;  // panel edge 72, 68, .. 24
// The hero drawn inside the closing door: his left edge and the row under his feet.
constexpr int16_t DOOR_PLAYER_LEFT = 25, DOOR_PLAYER_FEET = 90;
// A door stands this far above the wrap point's row, at the screen's right edge when the wrap
// point lies right of this column, else at its left edge.
constexpr int16_t DOOR_ABOVE_WRAP_PX = 20;
constexpr int16_t DOOR_RIGHT_SIDE_FROM_WRAP_X = 161;
// The door's x (its centre) at the right and at the left edge.
constexpr int16_t DOOR_RIGHT_X = SCREEN_LAST_X, EGA_DOOR_RIGHT_X = 312;
constexpr int16_t DOOR_LEFT_X = 0, EGA_DOOR_LEFT_X = 7;
constexpr unsigned DOOR_CLOSED_PAUSE_S = 10;  // after the closing, before the stage ends

constexpr int16_t CONVEYOR_CARRY_PX = 2;
// The carry's window for the feet: strictly between the object's top - 5 and top + 7.
constexpr int16_t CONVEYOR_FEET_ABOVE_PX = 5, CONVEYOR_FEET_BELOW_PX = 7;

// How a conveyor behaves, one row per edition: whether its image turns to its partner every
// frame, and the carry's window for the feet (strictly between top - above and top + below).
struct ConveyorRules {
  game::Edition edition;
  bool alternates;
  int16_t feet_above_px, feet_below_px;
};
constexpr ConveyorRules CONVEYOR_RULES[] = {
    {game::Edition::VGA, true, CONVEYOR_FEET_ABOVE_PX, CONVEYOR_FEET_BELOW_PX},
    {game::Edition::EGA, false, 0, 10},
};
const ConveyorRules& conveyor_rules();

// One frame of the doors, n = 1..door_count: each tested (placed, entered) and then drawn.
void door_pass();
// Door n placed in the current room: its position from the wrap point, the closed panel drawn
// into the canvas.
void place_door(int16_t n);
// Whether Up is the last key, the player's left edge lies strictly within half the canvas's
// width of the door's centre and nothing touches him.
bool player_enters_door(const Door& d);
// The entry animation at door n (blocks until it ends), then stage_result = n. In the
// 16-colour edition no animation: the hero centred on the door, the keyboard flushed, the sound
// played out and stage_result = n.
void play_door_entry(int16_t n);
// A placed door drawn into the work buffer: the canvas, keyed, clipped to the play window.
void draw_door(const Door& d);

// A scenery image's conveyor partner: an odd image k is paired with k + 1, an even one with
// k - 1. Returns `image` itself when the partner is not an image of the stage's set.
int16_t conveyor_partner(int16_t image);
// A scenery object's conveyor step before it is drawn: on a conveyor image it turns to the
// partner and carries the player whose feet are at its top (the scenery pass's hook).
void step_conveyor(SceneryObject& s);

}  // namespace engine
