// Zendrel's stages: the swamp (one row of 41 rooms, platforms floating over a floor that drains
// the hero's energy, riders and gloops) ends in a goal room further along by the difficulty;
// the parallax stage (five rooms walked to the left, the strips following the arrow keys, no
// creatures and a safe floor) follows, then the witch's stage. Esc on any stage ends the
// program with the record as it stands.
#include "worlds/zendrel/stages.h"

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"

namespace zendrel {
namespace {

// The second border comes from the shared library by its plain name (the same file).
constexpr const char* SECOND_BORDER_LIBRARY = "misc.kvd";

int16_t run_swamp_stage() {
  set_up_swamp();
  // The border's palette, the border and the buffers.
  engine::show_stage_in_border(engine::MISC_LIBRARY, engine::BORDER_IMAGE);
  engine::level().stage_result = 0;
  return engine::run_stage();
}

int16_t run_parallax_stage() {
  set_up_parallax_stage();
  // The landscape's palette, and the border under it.
  svc::set_mode_and_palette(kit::DISPLAY_TYPE_VGA, PARALLAX_LIBRARY, PARALLAX_IMAGE);
  engine::show_stage_picture(SECOND_BORDER_LIBRARY, engine::BORDER_IMAGE);
  engine::create_stage_buffers();
  // The swamp's result (1) must not end this stage at its first frame.
  engine::level().stage_result = 0;
  return engine::run_stage();
}

void run_boss_stage() {
  engine::configure_stage(BOSS_STAGE);
  engine::show_stage_without_border(BOSS_LIBRARY, BOSS_IMAGE);
  engine::level().stage_result = 0;
  engine::run_stage();
}

}  // namespace

void set_up_swamp() {
  engine::configure_stage(SWAMP);
  // Every platform slot free, up to the stage's scenery count (the table's freeing is the
  // creatures' slots only).
  engine::LevelState& l = engine::level();
  for (int s = 1; s <= l.config.scenery_count; ++s) l.scenery[s].active = 0;
}

void set_up_parallax_stage() {
  engine::configure_stage(PARALLAX_STAGE);
  // The swamp's window and wrap point stay (the strips go on from where they were); only the
  // scroll margin changes.
  engine::level().viewport.scroll_margin = PARALLAX_SCROLL_MARGIN_PX;
}

}  // namespace zendrel

void engine::run_world_stages() {
  if (zendrel::run_swamp_stage() != 1) return;  // left with Esc: the program ends
  if (zendrel::run_parallax_stage() != 1) return;
  zendrel::run_boss_stage();
  svc::flush_keyboard();
}
