// The launcher's record and the two records it writes: the new game (F2) and the restart when
// the chain finds no progress file.
#include "common/progress_record.h"
#include "launcher/launcher.h"

namespace launcher {

LauncherState state;

namespace {

// Missiles, bombs and salt shots, the owned items and the screen-clear charge: none.
void clear_weapons(game::ProgressRecord& r) {
  r.missiles = r.bombs = r.salt_shots = 0;
  r.has_screen_clear = r.screen_clear_charge = 0;
  r.has_missiles = r.has_bombs = r.has_salt_gun = r.has_jets = 0;
}

// The records are written whole over whatever file is there. The chain's premise is that no
// progress file exists at this point; if one does (a start-up delete that failed, a file put
// there since), appending would leave the old record in front and the game would resume it.
void write_record() { game::write_progress_file(state.record); }

}  // namespace

void write_new_game_record() {
  game::ProgressRecord& r = state.record;
  clear_weapons(r);
  r.energy = r.energy_max = NEW_GAME_ENERGY;
  r.stage_code = game::STAGE_HUB_TO_WORLD1;
  r.difficulty = game::DIFFICULTY_MIN;
  // reserved: as held.
  for (int k = 1; k <= game::POD_COUNT; ++k) r.pod(k) = 0;
  r.pod(1) = 1;
  write_record();
}

void write_restart_record() {
  game::ProgressRecord& r = state.record;
  clear_weapons(r);
  r.energy = r.energy_max = RESTART_ENERGY;
  r.stage_code = game::STAGE_HUB_TO_WORLD1;
  // Difficulty, reserved and the pods as last held. Before any record was read or written in
  // this run (a load whose copy produced nothing) the difficulty is 0, and a foreign record may
  // hold anything: the levels divide by it, so outside 1..5 the restart takes the easiest.
  if (r.difficulty < game::DIFFICULTY_MIN || r.difficulty > game::DIFFICULTY_MAX)
    r.difficulty = game::DIFFICULTY_MIN;
  write_record();
}

}  // namespace launcher
