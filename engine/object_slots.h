// What every world's object update does with its slots: the sizes of an object's current
// frame, freeing a slot, the removal of whatever has left the screen, a creature's entry on the
// floor, and the pieces several bosses share (their explosion rounds, the pod that falls to the
// floor). The loop over the slots with the common contact step is object_contact's.
#pragma once

#include <cstdint>

#include "engine/level_state.h"

namespace engine {

// The current frame's size; 0 for a frame outside the object set.
int16_t frame_width(const LevelObject& o);
int16_t frame_height(const LevelObject& o);

// A free slot: not active, 1 hit point, and the state given (as a rule OBJECT_ALIVE).
void free_object_slot(LevelObject& o, int16_t state = OBJECT_ALIVE);

// Whether the object has left the screen: past its last column or row, or wholly left of or
// above it.
bool has_left_screen(const LevelObject& o);
// Frees the slot when the object has left the screen.
void free_if_off_screen(LevelObject& o, int16_t state = OBJECT_ALIVE);

// The next frame of the object's cycle first_frame..last_frame: past the last, or outside the
// cycle, it starts again at the first.
void advance_frame_cycle(LevelObject& o);

// A walker on the floor turns at the play window's sides: past the left side it walks right
// (`step` pixels a move, facing right: -2), past the right side left (facing left: 2).
void turn_at_window_sides(LevelObject& o, int16_t step);

// A boss's death throes: three rounds, each shaking it a random 0..5 pixels left and showing
// explosion images 1, 2 and 3 centred on it for a frame each ("sf36l" with each image, and
// with `sound_each_round` once more at each round's start); nothing else moves meanwhile.
void play_boss_explosion_rounds(LevelObject& o, bool sound_each_round);

// The pod a boss leaves falls POD_FALL_PX a frame and rests with its centre 2 pixels above the
// window's bottom row.
constexpr int16_t POD_FALL_PX = 5;
void drop_pod_to_floor(LevelObject& o);

// A walker or boss comes in standing on the window's bottom row: its first frame, active and
// alive, at x facing left, with `hit_points`, moving dx a step, after `timer` frames.
void enter_on_floor(LevelObject& o, int16_t x, int16_t hit_points, int16_t dx, int16_t timer);

}  // namespace engine
