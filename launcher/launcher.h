// The main launcher: the program the player starts. It works in 80 x 25 text mode, runs the
// intro, then a menu loop on the key the menu program leaves in the BIOS keyboard buffer, and
// for a game a chain of programs led by the stage code of the progress file.
//
// Everything it learns from a child comes from the keyboard buffer and the progress file.
#pragma once

#include <cstdint>

#include "common/progress_record.h"
#include "platform/dos/keys.h"

namespace launcher {

// A progress file left from an earlier run is deleted at start-up with no redirection, unlike
// game::DELETE_PROGRESS_COMMAND (the game loop's end, and every program that reads the record):
// the start-up runs it only when the file opens, so the interpreter's "File not found" can reach
// the text screen only for a file that opens and cannot be deleted.
constexpr const char* DELETE_STALE_PROGRESS_COMMAND = "del misc2.kvd";
// The copy command's report goes into game::COPY_REPORT_FILE; quitting deletes it.
constexpr const char* DELETE_SCRATCH_COMMAND = "del misc3.kvd > nul";

constexpr const char* OUTSIDE_PROGRAM = "xj.com";  // started once at start-up, result ignored
constexpr char SKIP_HELPER_ARGUMENT = 'k';          // 'k' or 'K' first: "xj.com" is not started
constexpr const char* MENU_PROGRAM = "kx1";
constexpr const char* INTRO_ARGUMENT = "1";
constexpr const char* TITLE_PROGRAM = "title";

// The menu keys, as whole BIOS key words: Shift, Ctrl or Alt with a function key is another key.
enum MenuKey : uint16_t {
  MENU_TITLE = dos::words::F1,
  MENU_NEW_GAME = dos::words::F2,
  MENU_LOAD = dos::words::F3,
  MENU_QUIT = dos::words::F4,
};

// The load prompt on the console's grid (1-based column, row): over the menu picture, so on
// the 40 x 25 grid of its graphics mode.
constexpr int PROMPT_COL = 9, PROMPT_ROW = 17;
constexpr int NAME_COL = 19;
constexpr int ERROR_COL = 9, ERROR_ROW = 19;
constexpr const char* LOAD_PROMPT = " Name:              ";  // six characters, then 14 blanks
constexpr const char* FILE_NOT_FOUND_MESSAGE = " ERROR!! - File not found! ";
constexpr unsigned FILE_NOT_FOUND_PAUSE_SECONDS = 5;

// The energy of the two records the launcher writes.
constexpr int16_t NEW_GAME_ENERGY = 100;
constexpr int16_t RESTART_ENERGY = 50;

struct LauncherState {
  // All zero at start; afterwards the last record read from or written to the progress file.
  // The records the launcher writes take the words they do not set from it.
  game::ProgressRecord record;
  char save_name[game::SAVE_NAME_MAX + 1] = {};  // the name typed at the load prompt
  uint16_t menu_key = 0;                         // the key word the menu program left
};

extern LauncherState state;

// The whole program: start-up, then the menu loop until F4.
void launcher_main(int argc, char** argv);

// Start-up: text mode and a block cursor, "xj.com" unless skipped, the stale progress file
// thrown away unread, the intro.
void start_up(int argc, char** argv);
// Empty the keyboard buffer, run the menu program, act on the key it leaves; until F4.
void run_menu_loop();
// Act on one menu key word; false for F4 (quit done).
bool act_on_menu_key(uint16_t key);
void quit_to_text_mode();

// F2: the new-game record written as the progress file.
void write_new_game_record();
// The progress file found missing in the game loop: a fresh start at the first hub visit with
// energy 50 of 50, keeping difficulty and pods.
void write_restart_record();

// F3: the prompt over the menu picture, the typed name, and the save copied over the progress
// file. False when the save could not be found or copied (the message was shown and the pause
// taken; the progress file is then absent as before).
bool load_saved_game();
// Reads the name with echo into state.save_name: Enter ends, Backspace or Esc start again.
void read_save_name();
// Whether the typed name is a save file that can be loaded: a plain file name in the current
// directory of a regular file that opens for reading. Devices, directories, paths and names
// the command line could not carry are not found.
bool save_file_found(const char* name);

// The chain: read the progress file (or write the restart record), run the program its stage
// code names, until the code reaches 99 or nothing could be run; then the progress file is
// deleted.
void run_game_loop();
// One pass's program(s) for the record's code. False when nothing was started (a code that
// names no program, or a program file that cannot be started).
bool run_chain_step();

}  // namespace launcher
