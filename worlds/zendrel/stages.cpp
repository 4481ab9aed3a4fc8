// Zendrel's stages: the swamp (one row of 41 rooms, platforms floating over a floor that drains
// the hero's energy, riders and gloops) ends in a goal room further along by the difficulty;
// the parallax stage (five rooms walked to the left, the strips following the arrow keys, no
// creatures and a safe floor) follows, then the witch's stage. The 16-colour edition has no
// parallax stage: the swamp leads straight to the witch, so its strips only ever drift. Esc on
// any stage ends the program with the record as it stands.
#include "worlds/zendrel/stages.h"

#include "common/edition.h"
#include "common/services.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"

namespace zendrel {
namespace {

// The second border comes from the shared library by its plain name (the same file).
constexpr const char* SECOND_BORDER_LIBRARY = "misc.kvd";

// The parallax stage's screen: the landscape's palette, and the border under it.
void set_up_parallax_stage() {
  engine::configure_stage(PARALLAX_STAGE);
  svc::set_mode_and_palette(kit::DISPLAY_TYPE_VGA, PARALLAX_LIBRARY, PARALLAX_IMAGE);
  engine::show_stage_picture(SECOND_BORDER_LIBRARY, engine::BORDER_IMAGE);
  engine::create_stage_buffers();
  // The swamp's result (1) must not end this stage at its first frame.
  engine::level().stage_result = 0;
}

}  // namespace

void free_platform_slots() {
  engine::LevelState& l = engine::level();
  for (int s = 1; s <= l.config.scenery_count; ++s) l.scenery[s].active = 0;
}

void make_boss_floor_safe() {
  // Without the parallax stage before it (16-colour edition) the witch's floor would keep the
  // swamp's drain, and the hero could not stand beside her to talk; it is made safe, as the
  // parallax stage leaves it in the 256-colour edition.
  if (game::ega()) engine::level().config.floor_safe = 1;
}

void set_parallax_scroll_margin() {
  engine::level().viewport.scroll_margin = PARALLAX_SCROLL_MARGIN_PX;
}

}  // namespace zendrel

void engine::run_world_stages() {
  engine::set_up_stage(zendrel::SWAMP);
  if (engine::run_stage() != 1) return;  // left with Esc: the program ends
  if (!game::ega()) {
    zendrel::set_up_parallax_stage();
    if (engine::run_stage() != 1) return;
  }
  engine::set_up_stage(zendrel::BOSS_STAGE);
  engine::run_stage();
  svc::flush_keyboard();
}
