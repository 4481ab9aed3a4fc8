// The in-game commands the stage loop hands on: F5 shows the description of the nearest
// creature, F8 and F9 lower and raise the difficulty; the codes typed as Alt + keypad number
// give full energy or ammunition, switch the autopilot on, end the stage at once or show the
// memory figures. F1 (save under a typed name) and F10 (quit the game) end the program and are
// two of the level's endings (engine/level_end.h); the save's steps, the typed name and the
// save file, are here. Texts are printed at 1-based (column, row) of the graphics mode's
// 40 x 25 grid.
#pragma once

#include <cstdint>

#include "common/progress_record.h"

namespace engine {

enum TypedCode : uint8_t {
  CODE_GOAL = 199,
  CODE_AUTOPILOT = 200,
  CODE_FULL_ENERGY = 250,
  CODE_FULL_BOMBS = 251,
  CODE_FULL_SALT = 252,
  CODE_FULL_MISSILES = 253,
  CODE_MEMORY = 254,
};

constexpr const char* MESSAGE_LIBRARY = "./msgs.kvd";
constexpr const char* INFO_PANEL_IMAGE = "bltxt.pcx";  // the border's empty panel, "./misc.kvd"
constexpr int16_t INFO_PANEL_X = 137, INFO_PANEL_Y = 175;
constexpr int16_t IDENTIFY_RANGE_PX = 99;  // only creatures nearer than this are identified

// Steps of the save: the prompt and the typed name into name_buffer, until Enter (Backspace
// and Esc clear the whole name and prompt again).
void read_save_name();
// The record into the named file (create or truncate, 52 bytes). False when nothing could be
// saved: a name that is no plain file name in the current directory, or a file that cannot be
// created; a file that can only be opened for appending has not been saved either.
bool write_save_file(const char* name, const game::ProgressRecord& record);

// F5. The slot identified (0: none) and, with one, its picture until a key.
int16_t identify_nearest_object();
// The target F5 takes: the nearest live object with a description picture within
// IDENTIFY_RANGE_PX - 1 pixels of the player's x on either side (0: none).
int16_t find_identify_target();

// F8 (-1) and F9 (+1): the difficulty clamped to 1..5, the message, a key.
void change_difficulty(int16_t step);

// A typed code (real keys only); codes it does not know do nothing.
void run_typed_code(uint8_t code);

// Code 254: the free memory at the start and now, then a key.
void show_memory_report();

// The goal code's and the demo time-out's common part: on a stage with a goal room the
// current room becomes the goal room, on a stage with doors door 1's room; either sets
// stage_result 1.
void move_to_goal_or_first_door();

// The same, with the demo count restarted and the player set standing, out of every sequence
// (jump, fire, crouch, jets): what the goal code and the demo time-out both do.
void move_to_goal_and_stand();

}  // namespace engine
