// Kethmor's stages (stages.cpp runs them: engine::run_world_stages): the desert landscape and
// the snake's canyon, each as its table, and the canyon's set-up with the ledge that a table
// cannot hold (the level tables only, no screen, no images), for what runs a stage's frames
// without the whole program.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "engine/stage_table.h"
#include "worlds/kethmor/objects.h"

namespace kethmor {

constexpr const char* BOSS_LIBRARY = "./w8-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w8-bk3.pcx";

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport LANDSCAPE_WINDOW = engine::WINDOW_IN_BORDER;
// The snake's canyon: no border; a scroll margin of 1 lets the hero walk to the ledge's end.
constexpr blit::Viewport BOSS_WINDOW{
    .left = 0, .right = 316, .top = 35, .bottom = 199, .wrap_x = 0, .wrap_y = 35,
    .scroll_margin = 1};

// The scenery enters 10 rows above the window's bottom.
constexpr int16_t SCENERY_ABOVE_BOTTOM_PX = 10;
// The strips' heights: strip 1 the near ground, 2 the dunes, 3 the far ridges.
inline constexpr int16_t STRIP_Y[3] = {134, 117, 109};
// The ledge the hero stands on in the boss stage (scenery object 1).
constexpr int16_t LEDGE_X = 210, LEDGE_Y = 172;
constexpr int16_t BOSS_DEMO_LENGTH = 300;

// One row of 41 rooms; the hero starts in column 2, the goal room lies 7 x the difficulty
// columns along (7 .. 35).
constexpr engine::RoomGrid LANDSCAPE_ROOMS = engine::one_row_of_rooms(2, 40);
constexpr engine::GoalRoom LANDSCAPE_GOAL{.column_step = 7};

// Three leapers, their timers at rest; every slot free first.
inline constexpr engine::ObjectRow LANDSCAPE_OBJECTS[] = {
    {.first_slot = 1, .last_slot = 3, .kind = LEAPER, .first_frame = 1, .last_frame = 2,
     .timer = 0},
};
// The landscape is drawn down to the near strip's top; the strips' places are set by the layer
// in its first frame. No bomb lies from before.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = {.landscape_library = "./w8-lscp1.kvd",
             .background_image = "w8-bk1.pcx",
             .scenery_prefix = "flscp",
             .background_prefix = "blscp",
             .background_images = 3,
             .background_count = 3,
             .object_library = "./w8-enem1.kvd",
             .object_prefix = "enem",
             .object_frames = 2,
             .object_count = 3},
    .ground_line = 1,
    .floor_safe = 0,
    .start = engine::LANDSCAPE_START,
    .rooms = LANDSCAPE_ROOMS,
    .goal = LANDSCAPE_GOAL,
    .window = LANDSCAPE_WINDOW,
    .scenery_entry = engine::EntryRange{
        .range = 1,
        .base = static_cast<int16_t>(LANDSCAPE_WINDOW.bottom - SCENERY_ABOVE_BOTTOM_PX)},
    .background_entry = engine::EntryRange{.range = 190, .base = 5},
    .strip_rows = STRIP_Y,
    .free_object_slots = true,
    .objects = LANDSCAPE_OBJECTS,
    .bomb_cleared = true,
};

// The ledge, scenery object 1 of plain ground, where the hero comes down.
void place_ledge();

// The snake and its spit.
inline constexpr engine::ObjectRow BOSS_OBJECTS[] = {
    {.first_slot = 1, .kind = SNAKE, .first_frame = 1, .last_frame = 2, .info_image = "sly.pcx"},
    {.first_slot = 2, .kind = SPIT, .first_frame = 3, .last_frame = 4},
};
// One room, no goal; the hero comes in above the ledge's left end. The floor flag stays as it
// was.
inline constexpr engine::StageTable BOSS_STAGE{
    .sets = {.landscape_library = BOSS_LIBRARY,
             .background_image = BOSS_IMAGE,
             .scenery_prefix = "flscp",
             .scenery_images = 1,
             .scenery_count = 1,
             .object_library = BOSS_LIBRARY,
             .object_prefix = "snake",
             .object_frames = 4,
             .object_count = 2,
             .end_image = "w8-end.pcx"},
    .ground_line = 0,
    .start = engine::PlayerStart{.x = 185, .y = 36, .jump_height = 6},
    .rooms = engine::ONE_ROOM,
    .window = BOSS_WINDOW,
    .background_entry = engine::EntryRange{.range = 0, .base = 0},
    .free_object_slots = true,
    .objects = BOSS_OBJECTS,
    .demo_length = BOSS_DEMO_LENGTH,
    .then = place_ledge,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};

}  // namespace kethmor
