// Varnoks' stage: one stage of 41 x 21 rooms whose platforms are all conveyors, with two
// walk-in doors: door 1 in the bottom right room leads to vantu, door 2 near the left edge
// (higher up the harder the game) to gorv. Esc keeps the stage code, so the launcher starts
// this program again.
#include "worlds/varnoks/stages.h"

#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"

namespace varnoks {

int16_t code_after(int16_t stage_result, int16_t code_before) {
  switch (stage_result) {
    case 1: return game::STAGE_WORLD7_PART2;
    case 2: return game::STAGE_WORLD7_PART3;
    default: return code_before;
  }
}

}  // namespace varnoks

void engine::run_world_stages() {
  engine::set_up_stage(varnoks::LANDSCAPE);
  engine::begin_stage();
  const int16_t result = engine::run_stage_loop();
  // A door has played its entry instead of the beam-out; the goal code and the demo's end
  // leave without either. The code is set before the record is written.
  game::ProgressRecord& r = engine::level().record;
  r.stage_code = varnoks::code_after(result, r.stage_code);
  engine::end_stage(result == 0);
}
