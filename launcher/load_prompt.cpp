// F3: the load prompt over the menu picture, and the save copied over the progress file.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/progress_record.h"
#include "launcher/launcher.h"
#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/process.h"
#include "platform/dos/timing.h"

namespace launcher {

namespace {

void write_prompt() {
  con::goto_xy(PROMPT_COL, PROMPT_ROW);
  con::print("%s", LOAD_PROMPT);
}

void show_file_not_found() {
  con::goto_xy(ERROR_COL, ERROR_ROW);
  con::print("%s", FILE_NOT_FOUND_MESSAGE);
  dos::pause_seconds(FILE_NOT_FOUND_PAUSE_SECONDS);
}

}  // namespace

void read_save_name() {
  char* name = state.save_name;
  name[0] = '\0';
  write_prompt();
  for (;;) {
    const uint8_t c = con::read_key_echo();
    if (c == dos::KEY_ENTER) return;
    size_t length = std::strlen(name);
    if (c == dos::KEY_BACKSPACE || c == dos::KEY_ESC) {
      // Backspace clears everything typed so far, as Esc does.
      name[0] = '\0';
      write_prompt();
      continue;
    }
    if (c == 0) {
      // An extended key (an arrow, a function key): its scan code follows; neither is a letter
      // of the name.
      con::read_key();
    } else if (length < static_cast<size_t>(game::SAVE_NAME_MAX)) {
      // A 13th character is not taken: the name stays at 12.
      name[length] = static_cast<char>(c);
      name[length + 1] = '\0';
    }
    con::goto_xy(NAME_COL, PROMPT_ROW);
    con::print("%s", name);
  }
}

bool save_file_found(const char* name) {
  // The platform's files are plain DOS names in the current directory only: a path, "..", a
  // blank, a redirection or pipe character, a device name or a directory never opens.
  if (!name || !*name || !dos::file_exists(name)) return false;
  std::FILE* save = dos::open_stream(name, "rb");
  if (!save) return false;
  std::fclose(save);
  return true;
}

bool load_saved_game() {
  read_save_name();
  if (!save_file_found(state.save_name)) {
    show_file_not_found();
    return false;
  }
  // The copy as the command line has it, its report into the scratch file. The name has
  // passed the check above, so it is one plain file name: the line cannot mean anything else.
  const std::string copy = std::string("copy ") + state.save_name + " " + game::PROGRESS_FILE +
                           " > " + game::COPY_REPORT_FILE;
  // A copy that produced no progress file would let the chain start a restart as if the save
  // had loaded: it is a save that cannot be found.
  if (dos::run_command(copy.c_str()) != 0 || !dos::file_exists(game::PROGRESS_FILE)) {
    show_file_not_found();
    return false;
  }
  return true;
}

}  // namespace launcher
