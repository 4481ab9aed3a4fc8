// A minimal world for the level-program tests: the four world operations, each logged to
// "world.log" in the current directory. TEST_WORLD selects what run_world_stages does:
//   (unset)  report the record and whether a progress file exists, then write the record as a
//            stage's end does
//   death    set up a stage's window and buffers and empty the energy bar
//   quit     the same window and buffers, then F10's ending
//   save     the same, then F1's ending (the name comes from the key script)
//   exit     the same, then the ending of the exit pick-up
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/blitter.h"
#include "common/services.h"
#include "engine/level_end.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/status_bars.h"
#include "engine/world_operations.h"
#include "platform/dos/files.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "tests/support/world_log.h"

namespace engine {
namespace {

using testkit::log_line;

void report_record() {
  const ProgressRecord& r = level().record;
  char line[256];
  std::snprintf(line, sizeof line,
                "record %d %d %d %d %d %d %d %d %d %d %d %d %d pods %d%d%d%d%d%d%d%d%d%d%d%d "
                "file %d demo %d samples %d memory %ld %ld",
                r.missiles, r.bombs, r.salt_shots, r.energy, r.energy_max, r.stage_code,
                r.has_screen_clear, r.screen_clear_charge, r.has_missiles, r.has_bombs,
                r.has_salt_gun, r.has_jets, r.difficulty, r.pod(1), r.pod(2), r.pod(3), r.pod(4),
                r.pod(5), r.pod(6), r.pod(7), r.pod(8), r.pod(9), r.pod(10), r.pod(11), r.pod(12),
                dos::file_exists(PROGRESS_FILE) ? 1 : 0, svc::demo_mode, level().sample_count,
                static_cast<long>(level().free_memory_at_start),
                static_cast<long>(kit::pcx_largest_free_block(1)));
  log_line(line);
}

void set_up_window() {
  LevelState& l = level();
  l.viewport = blit::Viewport{.left = 30, .right = 290, .top = 30, .bottom = 170,
                              .wrap_x = 30, .wrap_y = 170, .scroll_margin = 20};
  l.bar_segment = pc::vga_memory();
  svc::kit_result = kit::pcx_create_buffer(1, &l.work_buffer, 8, 320, 200);
  svc::kit_result = kit::pcx_create_buffer(1, &l.background_buffer, 8, 320, 200);
  l.player.x = 135;
  l.player.facing = 2;
}

}  // namespace

void run_world_stages() {
  log_line("run_world_stages");
  report_record();
  const char* mode = std::getenv("TEST_WORLD");
  if (mode && std::strcmp(mode, "death") == 0) {
    set_up_window();
    level().record.energy = 0;
    update_energy_bar();
    log_line("survived");  // never reached: the death ends the program
    return;
  }
  // Called through a plain pointer, so that an ending that came back would be seen.
  void (*ending)() = nullptr;
  if (mode && std::strcmp(mode, "quit") == 0) ending = quit_game;
  if (mode && std::strcmp(mode, "save") == 0) ending = save_game;
  if (mode && std::strcmp(mode, "exit") == 0) ending = leave_by_exit;
  if (ending) {
    set_up_window();
    ending();
    log_line("survived");  // never reached
    return;
  }
  free_images_and_write_progress();
}

void update_world_objects() { log_line("update_world_objects"); }
void update_scenery() { log_line("update_scenery"); }
void draw_player_and_present() { log_line("draw_player_and_present"); }

}  // namespace engine
