// The main launcher's start-up, menu loop and quit.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "launcher/chain.h"
#include "launcher/launcher.h"
#include "platform/dos/files.h"
#include "platform/dos/process.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

namespace launcher {

namespace {

constexpr uint8_t CURSOR_BLOCK_TOP = 0, CURSOR_BLOCK_BOTTOM = 15;  // scan lines: a full block

// A program of the game by its name, with at most one argument; the result is not read.
void start_program(const char* program, const char* argument = nullptr) {
  const std::string file = chain::program_file(program);
  std::vector<const char*> argv{file.c_str()};
  if (argument) argv.push_back(argument);
  dos::spawn_wait(file.c_str(), argv);
}

bool skips_outside_program(int argc, char** argv) {
  return argc > 1 && std::tolower(static_cast<unsigned char>(argv[1][0])) == SKIP_HELPER_ARGUMENT;
}

bool file_opens(const char* name) {
  std::FILE* f = dos::open_stream(name, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

void start_up(int argc, char** argv) {
  bios::set_video_mode(pc::MODE_TEXT);
  bios::set_cursor_shape(CURSOR_BLOCK_TOP, CURSOR_BLOCK_BOTTOM);
  // The outside program is not part of the game: absent here, a failed spawn that changes
  // nothing.
  if (!skips_outside_program(argc, argv)) dos::spawn_wait(OUTSIDE_PROGRAM, {OUTSIDE_PROGRAM});
  // A progress file left from an earlier run is thrown away unread.
  if (file_opens(game::PROGRESS_FILE)) dos::run_command(DELETE_STALE_PROGRESS_COMMAND);
  start_program(MENU_PROGRAM, INTRO_ARGUMENT);
}

void quit_to_text_mode() {
  if (file_opens(game::COPY_REPORT_FILE)) dos::run_command(DELETE_SCRATCH_COMMAND);
  bios::set_video_mode(pc::MODE_TEXT);
}

bool act_on_menu_key(uint16_t key) {
  switch (key) {
    case MENU_TITLE:
      start_program(TITLE_PROGRAM);
      return true;
    case MENU_NEW_GAME:
      write_new_game_record();
      run_game_loop();
      return true;
    case MENU_LOAD:
      if (load_saved_game()) run_game_loop();
      return true;
    case MENU_QUIT:
      quit_to_text_mode();
      return false;
    default:
      return true;  // any other key word: the menu again
  }
}

void run_menu_loop() {
  do {
    // Keys typed during the last program are thrown away here, and only here.
    while (bios::key_waiting()) bios::read_key_word();
    // The menu program returns once a key waits and leaves it unread.
    start_program(MENU_PROGRAM);
    state.menu_key = bios::read_key_word();
  } while (act_on_menu_key(state.menu_key));
}

void launcher_main(int argc, char** argv) {
  start_up(argc, argv);
  run_menu_loop();
}

}  // namespace launcher

int main(int argc, char** argv) {
  pc::machine_start();
  launcher::launcher_main(argc, argv);
  return 0;
}
