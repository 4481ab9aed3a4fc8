// The pieces a stage is set up and run with: the object rows cleared and filled, the scenery
// surfaces, the screen border, the work and background buffers loaded with the stage's
// landscape, and the run of one stage (its images, the beam-in, the stage loop, the beam-out and
// the record written). A stage's table (engine/stage_table.h) is written with these; a world
// whose stage does something no table says calls them itself.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "engine/level_state.h"

namespace engine {

constexpr const char* BORDER_IMAGE = "brdr1.pcx";  // in "./misc.kvd"
constexpr const char* END_LIBRARY = "./endmsg.kvd";
constexpr const char* END_VOICE = "computer";

// The picture sets of a stage: its landscape, the numbered scenery, object, background and door
// sets with their counts, and the end picture. A stage table names what it uses; what it leaves
// out is empty ("" and 0; no end picture).
struct StageSets {
  const char* landscape_library = "";
  const char* background_image = "";
  const char* scenery_prefix = "";
  int16_t scenery_images = 0;
  int16_t scenery_count = 0;
  const char* background_prefix = "";
  int16_t background_images = 0;
  int16_t background_count = 0;
  const char* object_library = "";
  const char* object_prefix = "";
  int16_t object_frames = 0;
  int16_t object_count = 0;
  const TwinPair* ega_object_twins = nullptr;  // see StageConfig
  int16_t ega_object_twin_count = 0;
  const char* door_library = "";
  const char* door_prefix = "";
  int16_t door_images = 0;
  int16_t door_count = 0;
  const char* end_image = nullptr;  // in "./endmsg.kvd"
};

// The stage's sets into the configuration, all of them; the floor, the ground line, the image
// extension and the entry ranges stay as they were.
void set_stage_sets(const StageSets& sets);

// The play window and its wrap point into the level.
void set_play_window(const blit::Viewport& window);

constexpr int16_t ONE_ROOM_START_X = 135, ONE_ROOM_START_Y = 100;
constexpr int16_t ONE_ROOM_JUMP_HEIGHT = 6;

// A stage of one room, with no goal room.
constexpr RoomGrid ONE_ROOM{.column = 0, .row = 0, .last_column = 0, .last_row = 0,
                            .goal_column = NO_ROOM, .goal_row = NO_ROOM};

// Slots 1..object_count become free: active 0, state 0, hit points 1.
void clear_object_rows();
// One object row: the kind, the frame range and the description picture (null: none).
void set_object_row(int16_t slot, int16_t kind, int16_t first_frame, int16_t last_frame,
                    const char* info_image);
// Scenery images 1..count (at most the set's capacity) become plain.
void set_scenery_surfaces_plain(int16_t count);

// The imaging kit's display type of the edition: 8 "VGA 320x200x256" or 2 "EGA 320x200x16"; the
// stages, their border and the end picture set their modes with it.
int16_t stage_display_type();

// The border picture of "./misc.kvd" straight to the screen at (0, 0).
void show_border();
// A stage's picture (the boss stages' background) straight to the screen at (0, 0).
void show_stage_picture(const char* library, const char* image);

// The work buffer (320 x 200) and the background buffer (320 x 200; 328 x 200 in the 16-colour
// edition), made by the edition's kit and both loaded with the stage's background picture.
void create_stage_buffers();

// A stage's screen inside the border: the display mode with the palette of the picture given
// (the landscape's own, or the border's for a landscape drawn under it), the border, and the
// buffers loaded with the stage's background.
void show_stage_in_border(const char* palette_library, const char* palette_image);
// A stage without a border (a boss's room): its picture's palette, the picture itself on the
// screen, and the buffers loaded with the stage's background.
void show_stage_without_border(const char* library, const char* image);

// A stage run in its pieces, for a world whose stages order them otherwise:
// the stage's images loaded and the hero beamed in;
void begin_stage();
// the player images freed, the beam-out (or none), the stage images freed and the record
// written (not in demo mode);
void end_stage(bool beam_out);
// the end picture of "./endmsg.kvd" under its own palette, the ship computer's voice through
// the sound-file player, and a key.
void show_end_picture_with_voice(const char* end_image);

// begin_stage, the stage loop, end_stage with the beam-out. Returns the stage loop's result.
int16_t run_stage();
// The same for a stage left by a walk-in door: after a door the entry has played, after the
// goal code or the demo's end nothing does; only Esc (result 0) beams the hero out.
int16_t run_door_stage();

}  // namespace engine
