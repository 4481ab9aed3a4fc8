// A minimal world for the contact program tests: one stage's window and buffers, the player's
// poses as blank 30 x 50 pictures, and one object on the player, run through the common object
// step. Each step is logged to "world.log". TEST_WORLD selects the object:
//   exit   the exit pick-up of a stage whose end picture is "w3-end.pcx" (the world has already
//          written stage code 6, as a boss's death does)
//   hurt   a live object of 12 hit points at difficulty 3, touched twice: 3 energy become 0,
//          then -3
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/services.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "tests/support/world_log.h"

namespace engine {
namespace {

using testkit::log_line;

template <int N>
void blank_picture(ImageSet<N>& set, int n, int16_t width, int16_t height) {
  svc::kit_result = kit::pcx_create_buffer(1, &set.image[n], 8, width, height);
  set.width[n] = width;
  set.height[n] = height;
}

void set_up_stage() {
  LevelState& l = level();
  svc::kit_result = kit::pcx_set_mode(1);
  l.viewport = blit::Viewport{.left = 5, .right = 315, .top = 35, .bottom = 199,
                              .wrap_x = 5, .wrap_y = 35, .scroll_margin = 10};
  l.bar_segment = pc::vga_memory();
  svc::kit_result = kit::pcx_create_buffer(1, &l.work_buffer, 8, 320, 200);
  svc::kit_result = kit::pcx_create_buffer(1, &l.background_buffer, 8, 320, 200);
  for (int p = 1; p <= PLAYER_POSES; ++p) blank_picture(l.player_set, p, 30, 50);
  blank_picture(l.exit_set, 1, 16, 20);
  blank_picture(l.object_set, 1, 20, 30);
  l.player.x = 135;
  l.player.y = 100;
  l.player.pose = POSE_STAND;
  l.player.facing = 2;
  l.config.object_count = 1;
  l.current_object = 1;
}

void report_energy() {
  char line[64];
  std::snprintf(line, sizeof line, "energy %d", level().record.energy);
  log_line(line);
}

}  // namespace

void run_world_stages() {
  set_up_stage();
  LevelState& l = level();
  LevelObject& o = l.objects[1];
  const char* mode = std::getenv("TEST_WORLD");
  if (mode && std::strcmp(mode, "exit") == 0) {
    l.config.end_image = "w3-end.pcx";
    l.record.stage_code = STAGE_HUB_TO_WORLD4;
    o = {};
    o.active = 1, o.state = PICKUP_EXIT, o.x = 150, o.y = 125, o.frame = 1, o.facing = 2;
    log_line("exit");
    handle_object_contact_and_drops();
  } else if (mode && std::strcmp(mode, "hurt") == 0) {
    o = {};
    o.active = 1, o.state = OBJECT_ALIVE, o.x = 150, o.y = 110, o.frame = 1, o.hit_points = 12;
    for (int frame = 1; frame <= 2; ++frame) {
      handle_object_contact_and_drops();
      report_energy();
    }
  }
  log_line("survived");
}

void update_world_objects() { log_line("update_world_objects"); }
void update_scenery() {}
void draw_player_and_present() {}

}  // namespace engine
