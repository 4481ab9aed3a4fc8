/*
 * Plays out the endings of a level program, all of which finish in end_level_program. They share
 * the level state, and its record reaches the progress file as it stands when
 * free_images_and_write_progress runs, so changes meant for the file come before that call. Dying
 * first draws a few last frames from the player's images, which are therefore released only
 * afterwards. Saving writes the record twice, with a different stage code each time.
 */
#include "engine/level_end.h"

#include <cerrno>

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/picture_files.h"
#include "common/progress_record.h"
#include "common/services.h"
#include "engine/beam.h"
#include "engine/commands.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/sprites.h"
#include "engine/stage_setup.h"
#include "engine/world_operations.h"
#include "platform/dos/console.h"
#include "platform/dos/timing.h"
#include "platform/machine/machine.h"

namespace engine {
namespace {

constexpr unsigned DEATH_PAUSE_SECONDS = 20;
constexpr int SAVING_COL = 10, SAVING_ROW = 13;
constexpr const char* SAVE_ERROR_PREFIX = "File Error! - ";

// count frames of the world going on with the player in `pose` on the window bottom.
int16_t play_player_pose_frames(int16_t pose, int16_t count) {
  LevelState& l = level();
  for (int16_t frame = 0; frame < count; ++frame) {
    draw_background();
    svc::flush_keyboard();
    update_scenery();
    svc::flush_keyboard();
    update_world_objects();
    svc::flush_keyboard();
    PlayerState& p = l.player;
    // Set after the world's update, so the frame shows this pose whatever the update left there.
    p.pose = pose;
    // Recomputed from the pose's height, so poses of different heights end on the same row: with
    // bottom 150 and height 40, y is 108 and the last row drawn is 147.
    p.y = static_cast<int16_t>(l.viewport.bottom - 2 - pose_height(pose));
    draw_set_image(l.player_set, pose, p.x, p.y, p.facing);
    draw::present(l.viewport.left, l.viewport.top, l.viewport.left, l.viewport.top,
                  l.viewport.right, static_cast<int16_t>(l.viewport.bottom - 1));
    svc::flush_keyboard();
  }
  return 0;
}

}  // namespace

void die() {
  LevelState& l = level();
  play_player_pose_frames(POSE_HIT_2, 3);
  play_player_pose_frames(POSE_DEAD, 1);
  dos::pause_seconds(DEATH_PAUSE_SECONDS);
  free_player_images();
  // A damaged record may hold any difficulty; only the division is kept to 1..5.
  l.record.energy = static_cast<int16_t>(l.record.energy_max / clamped_difficulty(l.record));
  // Writes the record, so the energy is set first: a maximum of 100 at difficulty 3 is stored as
  // 33, the fraction dropped.
  free_images_and_write_progress();
  free_level_samples();
  end_level_program(0);
}

void leave_by_exit() {
  LevelState& l = level();
  end_stage(true);
  if (l.config.end_image) show_end_picture_with_voice(l.config.end_image);
  svc::flush_keyboard();
  free_level_samples();
  end_level_program(0);
}

void save_game() {
  LevelState& l = level();
  free_player_images();
  // The progress file gets code 99, so the launcher's game loop ends after this program.
  const int16_t code = l.record.stage_code;
  l.record.stage_code = STAGE_QUIT;
  free_images_and_write_progress();
  // Put back before write_save_file takes the record, or the saved game would hold the quit code.
  l.record.stage_code = code;

  read_save_name();
  con::goto_xy(SAVING_COL, SAVING_ROW);
  con::print(" Saving... %s", l.name_buffer);
  if (write_save_file(l.name_buffer, l.record)) {
    free_level_samples();
    end_level_program(0);  // the screen is left as it is
  }
  // Kept across the switch to text mode, which may change errno before the report is made.
  const int error = errno;
  draw::text_mode();
  errno = error;
  con::error_report(SAVE_ERROR_PREFIX);
  end_level_program(0);
}

void quit_game() {
  level().record.stage_code = STAGE_QUIT;
  free_player_images();
  play_beam_out();
  free_images_and_write_progress();
  draw::text_mode();
  end_level_program(0);
}

void end_level_program(int status) { pc::machine_exit(status); }

}  // namespace engine
