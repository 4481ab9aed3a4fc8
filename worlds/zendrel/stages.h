// Zendrel's stages (stages.cpp runs them: engine::run_world_stages): the swamp, the parallax
// stage and the witch's hut, each as its table, and the set-up of the two whose level writes
// a table cannot hold (the level tables only, no screen, no images).
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "engine/stage_table.h"
#include "worlds/zendrel/objects.h"

namespace zendrel {

constexpr const char* PARALLAX_LIBRARY = "./w6-lscp2.kvd";
constexpr const char* PARALLAX_IMAGE = "w6-bk2.pcx";
constexpr const char* BOSS_LIBRARY = "./w6-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w6-bk3.pcx";

// The swamp's window inside the border (the parallax stage keeps it, wrap point and all).
constexpr blit::Viewport SWAMP_WINDOW = engine::WINDOW_IN_BORDER;
// The parallax stage's scroll margin, in the swamp's window.
constexpr int16_t PARALLAX_SCROLL_MARGIN_PX = 10;
// The witch's stage: no border, the picture fills the screen from row 25 down.
constexpr blit::Viewport BOSS_WINDOW{
    .left = 1, .right = 315, .top = 25, .bottom = 199, .wrap_x = 1, .wrap_y = 25,
    .scroll_margin = 10};

// The strips' rows: the swamp's three (strip 1 the nearest, at the bottom), the parallax
// stage's two.
inline constexpr int16_t SWAMP_STRIP_ROWS[] = {123, 103, 90};
inline constexpr int16_t PARALLAX_STRIP_ROWS[] = {100, 123};

// The stages after the swamp end their demo by themselves after 300 frames.
constexpr int16_t LATER_DEMO_FRAMES = 300;

// One row of 41 rooms; the hero starts in column 2, the goal lies 7 x difficulty columns along.
constexpr engine::RoomGrid SWAMP_ROOMS = engine::one_row_of_rooms(2, 40);
constexpr engine::GoalRoom SWAMP_GOAL{.column_step = 7};

// Every platform slot free, up to the stage's scenery count (the table's freeing is the
// creatures' slots only).
void free_platform_slots();
// The witch's floor is safe on arrival: in the 256-colour edition the parallax stage before it
// has made it so; the 16-colour edition, which has none, sets it here.
void make_boss_floor_safe();
// The swamp's window and wrap point stay (the strips go on from where they were); only the
// scroll margin changes.
void set_parallax_scroll_margin();

// Riders, a gloop and its spit, their timers at rest; every slot free first.
inline constexpr engine::ObjectRow SWAMP_OBJECTS[] = {
    {.first_slot = 1, .kind = RIDER, .first_frame = 5, .last_frame = 8,
     .info_image = "flathead.pcx", .timer = 0},
    {.first_slot = 2, .kind = GLOOP, .first_frame = 1, .last_frame = 4,
     .info_image = "gloop.pcx", .timer = 0},
    {.first_slot = 3, .kind = SPIT, .first_frame = 9, .last_frame = 9, .timer = 0},
};
// The floor drains the hero's energy; the platforms enter on rows 162..166.
inline constexpr engine::StageTable SWAMP{
    .sets = {.landscape_library = "./w6-lscp1.kvd",
             .background_image = "w6-bk1.pcx",
             .scenery_prefix = "flscp",
             .scenery_images = 2,
             .scenery_count = 8,
             .background_prefix = "blscp",
             .background_images = 3,
             .background_count = 3,
             .object_library = "./w6-enem1.kvd",
             .object_prefix = "enem",
             .object_frames = 9,
             .object_count = 3},
    .ground_line = 1,
    .floor_safe = 0,
    .start = engine::LANDSCAPE_START,
    .rooms = SWAMP_ROOMS,
    .goal = SWAMP_GOAL,
    .window = SWAMP_WINDOW,
    .scenery_entry = engine::EntryRange{.range = 5, .base = 162},
    .strip_rows = SWAMP_STRIP_ROWS,
    .free_object_slots = true,
    .objects = SWAMP_OBJECTS,
    .surfaces = engine::Surfaces::PLAIN_PER_SCENERY_IMAGE,
    .bomb_cleared = true,
    .then = free_platform_slots,
};

// Five rooms walked to the left: the stage starts beyond its last column, so the view never
// scrolls right there.
constexpr engine::RoomGrid PARALLAX_ROOMS{.column = 25, .row = 0, .last_column = 11,
                                          .last_row = 0, .goal_column = 20, .goal_row = 0};
// No platforms, no creatures; the ground line stays set, the floor is safe here and the strips
// follow the arrow keys. The strips' places (active and x) go on from the swamp's.
inline constexpr engine::StageTable PARALLAX_STAGE{
    .sets = {.landscape_library = PARALLAX_LIBRARY,
             .background_image = PARALLAX_IMAGE,
             .background_prefix = "blscp",
             .background_images = 2,
             .background_count = 2},
    .floor_safe = 1,
    .start = engine::PlayerStart{.x = 135, .y = 80, .jump_height = 7},
    .rooms = PARALLAX_ROOMS,
    .strip_rows = PARALLAX_STRIP_ROWS,
    .demo_length = LATER_DEMO_FRAMES,
    .then = set_parallax_scroll_margin,
};

// Both slots free (state 0 and 1 hit point too: a slot the swamp left at 0 hit points would
// show a pick-up for a frame), with their kinds and frames and no description, so the identify
// key finds nothing.
inline constexpr engine::ObjectRow BOSS_OBJECTS[] = {
    {.first_slot = 1, .kind = BOSS, .first_frame = 1, .last_frame = 2},
    {.first_slot = 2, .kind = BOSS_STRIKE, .first_frame = 3, .last_frame = 5},
};
// No ground line; the floor is safe (make_boss_floor_safe).
inline constexpr engine::StageTable BOSS_STAGE{
    .sets = {.landscape_library = BOSS_LIBRARY,
             .background_image = BOSS_IMAGE,
             .object_library = BOSS_LIBRARY,
             .object_prefix = "wit",
             .object_frames = 6,
             .object_count = 2},
    .ground_line = 0,
    .start = engine::ONE_ROOM_START,
    .rooms = engine::ONE_ROOM,
    .window = BOSS_WINDOW,
    .free_object_slots = true,
    .objects = BOSS_OBJECTS,
    .demo_length = LATER_DEMO_FRAMES,
    .then = make_boss_floor_safe,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};

}  // namespace zendrel
