/*
 * Fills the shared level state with a stage's sets, object rows and window, puts the stage on the
 * screen, and runs it from beam-in to beam-out. The sets must be in the configuration before the
 * buffers are made or the object slots cleared, because both read it back from there. A run loads
 * the stage's images first, plays the loop, then frees them whichever way the stage was left.
 */
#include "engine/stage_setup.h"

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "common/sound_file_player.h"
#include "engine/beam.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/object_slots.h"
#include "engine/stage_loop.h"
#include "platform/dos/timing.h"
#include "platform/kit/kit.h"
#include "platform/kit4/kit4.h"

namespace engine {

// Slots count from 1, and both limits hold: an object_count above MAX_OBJECTS stops at the table's
// end, while slots above a smaller count keep their old contents.
void clear_object_rows() {
  LevelState& l = level();
  for (int s = 1; s <= l.config.object_count && s <= MAX_OBJECTS; ++s) {
    free_object_slot(l.objects[s]);
  }
}

void set_object_row(int16_t slot, int16_t kind, int16_t first_frame, int16_t last_frame,
                    const char* info_image) {
  // A slot outside the table is ignored without a report, so a caller writing further fields of
  // the same slot has to check the range itself.
  if (slot < 1 || slot > MAX_OBJECTS) return;
  LevelObject& o = level().objects[slot];
  o.kind = kind;
  o.first_frame = first_frame;
  o.last_frame = last_frame;
  o.info_image = info_image;
}

void set_scenery_surfaces_plain(int16_t count) {
  for (int i = 1; i <= count && i <= MAX_SCENERY_IMAGES; ++i) {
    level().scenery_surface[i] = SCENERY_PLAIN;
  }
}

int16_t stage_display_type() {
  return game::by_edition(kit::DISPLAY_TYPE_VGA, kit4::DISPLAY_TYPE_EGA);
}

void show_border() { draw::show_picture(MISC_LIBRARY, BORDER_IMAGE, 0, 0); }

void show_stage_picture(const char* library, const char* image) {
  draw::show_picture(library, image, 0, 0);
}

void create_stage_buffers() {
  LevelState& l = level();
  // The loop runs over the addresses of the level's two pointers, which lets the width test below
  // tell them apart: only the background buffer can be wider than the work buffer.
  for (uint8_t** buffer : {&l.work_buffer, &l.background_buffer}) {
    const int16_t width =
        buffer == &l.background_buffer ? draw::background_width() : blit::WORK_WIDTH;
    draw::create_buffer(*buffer, width, blit::WORK_HEIGHT);
    draw::load_into_buffer(l.config.landscape_library, l.config.background_image, *buffer);
  }
}

void show_stage_in_border(const char* palette_library, const char* palette_image) {
  // The mode comes first, since the border goes straight to the screen. The picture named here
  // gives only the palette; the buffers take the configuration's background image.
  svc::set_mode_and_palette(stage_display_type(), palette_library, palette_image);
  show_border();
  create_stage_buffers();
}

void show_stage_without_border(const char* library, const char* image) {
  svc::set_mode_and_palette(stage_display_type(), library, image);
  show_stage_picture(library, image);
  create_stage_buffers();
}

void set_stage_sets(const StageSets& s) {
  // Every field is overwritten, so a set the new stage leaves out becomes empty instead of
  // lingering from the stage before.
  StageConfig& c = level().config;
  c.landscape_library = s.landscape_library;
  c.background_image = s.background_image;
  c.scenery_prefix = s.scenery_prefix;
  c.scenery_images = s.scenery_images;
  c.scenery_count = s.scenery_count;
  c.background_prefix = s.background_prefix;
  c.background_images = s.background_images;
  c.background_count = s.background_count;
  c.object_library = s.object_library;
  c.object_prefix = s.object_prefix;
  c.object_frames = s.object_frames;
  c.object_count = s.object_count;
  c.ega_object_twins = s.ega_object_twins;
  c.ega_object_twin_count = s.ega_object_twin_count;
  c.door_library = s.door_library;
  c.door_prefix = s.door_prefix;
  c.door_images = s.door_images;
  c.door_count = s.door_count;
  c.end_image = s.end_image;
}

void set_play_window(const blit::Viewport& window) { level().viewport = window; }

void begin_stage() {
  load_stage_images();
  play_beam_in();
}

void end_stage(bool beam_out) {
  free_player_images();
  if (beam_out) play_beam_out();
  free_images_and_write_progress();
}

void show_end_picture_with_voice(const char* end_image) {
  svc::set_mode_and_palette(stage_display_type(), END_LIBRARY, end_image);
  draw::show_picture(END_LIBRARY, end_image, 0, 0);
  svc::play_sound_file(END_VOICE);
  // Keys pressed before this point are dropped, so the picture stays until a fresh key.
  svc::flush_keyboard();
  svc::wait_key();
}

int16_t run_stage() {
  begin_stage();
  const int16_t result = run_stage_loop();
  end_stage(true);
  return result;
}

int16_t run_door_stage() {
  begin_stage();
  const int16_t result = run_stage_loop();
  // Result 0 is Esc. A door's number or the goal's 1 skips the beam-out, but the images are still
  // freed and the record step still runs.
  end_stage(result == 0);
  return result;
}

}  // namespace engine
