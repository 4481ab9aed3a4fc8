// World 2's stage: world 2's run_world_stages. One screen, no scrolling, no creatures: the
// salt gun lies on its floor. After the stage (the gun touched ends the program through the
// exit pick-up, which shows the end picture itself; Esc comes back here) the end picture
// "w1-end.pcx" with the ship computer's voice, so it is shown once either way.
#include "worlds/tobrik/stages.h"

#include "common/services.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "engine/stage_table.h"
#include "engine/world_operations.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"
#include "worlds/tobrik/objects.h"

namespace engine {
namespace {

constexpr StageSets STAGE_SETS{
    .landscape_library = WORLD2_LIBRARY,
    .background_image = WORLD2_PICTURE,
    .object_library = WORLD2_LIBRARY,
    .object_prefix = "sltsht",
    .object_frames = 1,
    .object_count = 1,
    .end_image = WORLD2_END_IMAGE,
};

}  // namespace

void configure_world2_stage() {
  LevelState& l = level();
  StageConfig& c = l.config;
  // 1. Names and counts: no scenery, background objects or doors.
  set_stage_sets(STAGE_SETS);
  c.ground_line = 0;
  c.image_extension = IMAGE_EXTENSION;
  // (2, 3: the screen, in run_world_stages.)
  // 4. The start and the one room.
  l.player.x = 135;
  l.player.y = 50;
  l.rooms = ONE_ROOM;
  // 5.
  l.player.jump_height = 7;
  c.floor_safe = 1;
  l.bar_segment = pc::vga_memory();
  // 6. The window; the wrap point at its top left.
  set_play_window(WORLD2_WINDOW);
  // 7.
  c.scenery_y_range = 190;
  c.scenery_y_base = 5;
  c.background_y_range = 75;
  c.background_y_base = 50;
  // 8. The salt gun's row.
  clear_object_rows();
  set_object_row(1, W2_SALT_GUN, 1, 1, nullptr);
  // 9.
  set_scenery_surfaces_plain(c.scenery_count);
}

void run_world_stages() {
  configure_world2_stage();
  // 2, 3, 10. The picture's palette, the picture itself in place of the border, the buffers.
  show_stage_without_border(WORLD2_LIBRARY, WORLD2_PICTURE);
  // 11 to 14; the result is not looked at.
  run_stage();
  // Left with Esc: the end picture and the voice all the same.
  show_end_picture_with_voice(WORLD2_END_IMAGE);
}

}  // namespace engine
