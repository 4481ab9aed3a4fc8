// Tobrik's stage (stages.cpp runs it: engine::run_world_stages): the salt cave, one screen, as
// its table, for what runs its frames without the whole program.
#pragma once

#include "common/blitter.h"
#include "common/edition.h"
#include "engine/stage_table.h"
#include "worlds/tobrik/objects.h"

namespace tobrik {

// The whole screen below the bars: the cave's picture stands in place of the border.
constexpr blit::Viewport CAVE_WINDOW{
    .left = 0, .right = 319, .top = 35, .bottom = 199, .wrap_x = 0, .wrap_y = 35,
    .scroll_margin = 5};

constexpr const char* LIBRARY = "./w2-lscp1.kvd";
constexpr const char* CAVE_PICTURE = "w2-bk1.pcx";
constexpr const char* END_IMAGE = "w1-end.pcx";

// The salt gun's row.
inline constexpr engine::ObjectRow CAVE_OBJECTS[] = {
    {.first_slot = 1, .kind = SALT_GUN, .first_frame = 1, .last_frame = 1},
};
// The cave's sets: its picture and the salt gun's, one image of "sltsht"; the 16-colour
// edition's library names its object set "enem".
inline constexpr engine::StageSets CAVE_SETS{.landscape_library = LIBRARY,
                                             .background_image = CAVE_PICTURE,
                                             .object_library = LIBRARY,
                                             .object_prefix = "sltsht",
                                             .object_frames = 1,
                                             .object_count = 1,
                                             .end_image = END_IMAGE};
inline constexpr engine::StageSets CAVE_SETS_EGA = [] {
  engine::StageSets sets = CAVE_SETS;
  sets.object_prefix = "enem";
  return sets;
}();

// One room with no goal; the hero drops in as on a landscape, at (135, 50) jumping 7 steps
// high. No scenery, background objects or doors; the floor never sinks him.
inline constexpr engine::StageTable CAVE{
    .sets = CAVE_SETS,
    .ground_line = 0,
    .floor_safe = 1,
    .start = engine::LANDSCAPE_START,
    .rooms = engine::ONE_ROOM,
    .window = CAVE_WINDOW,
    .scenery_entry = engine::EntryRange{.range = 190, .base = 5},
    .background_entry = engine::EntryRange{.range = 75, .base = 50},
    .free_object_slots = true,
    .objects = CAVE_OBJECTS,
    .surfaces = engine::Surfaces::PLAIN_PER_SCENERY_COUNT,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};
// The same cave in the 16-colour edition, with its own sets.
inline constexpr engine::StageTable CAVE_EGA = engine::with_sets(CAVE, CAVE_SETS_EGA);

// The cave of the program's edition.
inline const engine::StageTable& cave() { return *game::by_edition(&CAVE, &CAVE_EGA); }

}  // namespace tobrik
