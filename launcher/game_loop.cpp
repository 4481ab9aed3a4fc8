// The game: one program after another as the stage code of the progress file names them.
#include <string>

#include "common/progress_record.h"
#include "launcher/chain.h"
#include "launcher/launcher.h"
#include "platform/dos/files.h"
#include "platform/dos/process.h"

namespace launcher {

namespace {

// The step's program with its arguments; -1 when its file cannot be started.
int start_step_program(const chain::ChainStep& step) {
  const std::string file = chain::program_file(step.program);
  return dos::spawn_wait(file.c_str(), chain::step_arguments(step, file));
}

int start_plain_program(const char* program) {
  const std::string file = chain::program_file(program);
  return dos::spawn_wait(file.c_str(), {file.c_str()});
}

// Whether the restart record would start this program.
bool restart_program_is(const char* program) {
  const chain::ChainStep* restart = chain::chain_step(game::STAGE_HUB_TO_WORLD1);
  return restart && std::string(restart->program) == program;
}

}  // namespace

bool run_chain_step() {
  const chain::ChainStep* step = chain::chain_step(state.record.stage_code);
  if (!step) return false;
  if (step->then_program) {
    // The game end, then the credits; the game is over whatever the progress file holds (it
    // keeps 18 until it is deleted).
    start_step_program(*step);
    start_plain_program(step->then_program);
    state.record.stage_code = game::STAGE_QUIT;
    return true;
  }
  return start_step_program(*step) >= 0;
}

void run_game_loop() {
  // Every pass reads the progress file first, also the first: the launcher's record may still
  // hold 99 from the game before.
  bool started = true;
  const char* last_program = nullptr;  // the program of the step just run
  bool marked = false;                 // its progress file marked unwritten before it ran
  do {
    if (!game::read_progress_file(state.record)) {
      // A program that ended without leaving a record (a level that died once, say) starts
      // again from the bridge; one that the restart would start again at once ends the game,
      // or it would be started for ever with no key from the player.
      if (last_program && restart_program_is(last_program)) break;
      write_restart_record();
    } else if (last_program && marked && dos::still_unwritten(game::PROGRESS_FILE)) {
      // The program left the file it was given as it was, unwritten: it has ended without a
      // record too, and starting it again would end the same way.
      break;
    }
    const chain::ChainStep* step = chain::chain_step(state.record.stage_code);
    last_program = step ? step->program : nullptr;
    marked = dos::mark_unwritten(game::PROGRESS_FILE);
    // A code that names no program (0, negative, 19..98 from a damaged or foreign save) would
    // be read again and again, and a program file that cannot be started would fail again at
    // once: both end the game as 99 does.
    started = run_chain_step();
  } while (started && state.record.stage_code < game::STAGE_QUIT);
  dos::run_command(game::DELETE_PROGRESS_COMMAND);
}

}  // namespace launcher
