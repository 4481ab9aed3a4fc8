// The skeleton every world's stage runner follows, in pieces: the object rows cleared and
// filled, the scenery surfaces, the screen border, the work and background buffers loaded with
// the stage's landscape, and the run of one stage (its images, the beam-in, the stage loop, the
// beam-out and the record written). A runner writes the stage's configuration, player start,
// room grid and window into the level tables itself and calls these in the skeleton's order.
#pragma once

#include <cstdint>


namespace engine {

constexpr const char* BORDER_IMAGE = "brdr1.pcx";  // in "./misc.kvd"

// Slots 1..object_count become free: active 0, state 0, hit points 1.
void clear_object_rows();
// One object row: the kind, the frame range and the description picture (null: none).
void set_object_row(int16_t slot, int16_t kind, int16_t first_frame, int16_t last_frame,
                    const char* info_image);
// Scenery images 1..count (at most the set's capacity) become plain.
void set_scenery_surfaces_plain(int16_t count);

// The border picture of "./misc.kvd" straight to the screen at (0, 0).
void show_border();
// A stage's picture (the boss stages' background) straight to the screen at (0, 0).
void show_stage_picture(const char* library, const char* image);

// The work buffer and the background buffer (320 x 200, conventional memory), both loaded with
// the stage's background picture.
void create_stage_buffers();

// The stage's images, the beam-in, the stage loop, then the player images freed, the beam-out
// and the stage images freed with the record written. Returns the stage loop's result.
int16_t run_stage();

}  // namespace engine
