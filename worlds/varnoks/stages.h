// Varnoks' stage (stages.cpp runs it: engine::run_world_stages): the conveyor grid as its
// table, and where each end of it leads, for what runs the stage without the whole program.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "engine/image_sets.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "worlds/varnoks/objects.h"

namespace varnoks {

// The conveyor grid's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport WINDOW = engine::WINDOW_IN_BORDER;

constexpr int16_t LAST_COLUMN = 40, LAST_ROW = 20;
constexpr int16_t START_COLUMN = 20, START_ROW = 10;

// No goal room, two doors instead: door 1 in the room next to the bottom right corner, door 2
// in column 1 at row 11 - 2 x difficulty (9, 7, 5, 3, 1 for a difficulty 1..5).
inline constexpr engine::DoorRow DOORS[] = {
    {.door = 1, .column = LAST_COLUMN - 1, .row = LAST_ROW},
    {.door = 2, .column = 1, .row = 11, .row_step = -2},
};

// The hit points a walker's row holds until it boards a platform.
constexpr int16_t WALKER_ROW_HIT_POINTS = 2;
// The walkers' rows: the rest is set when each boards a platform.
inline constexpr engine::ObjectRow OBJECTS[] = {
    {.first_slot = 1, .last_slot = 4, .kind = WALKER, .first_frame = WALK_FIRST,
     .last_frame = WALK_LAST, .info_image = "varnok.pcx", .hit_points = WALKER_ROW_HIT_POINTS,
     .timer = 0, .facing = 2},
};

// One stage of 41 x 21 rooms whose platforms are all conveyors (both platform pictures are
// belts, turning over every frame); the floor never sinks the hero.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = {.landscape_library = "./w7-lscp1.kvd",
             .background_image = "w7-bk1.pcx",
             .scenery_prefix = "w7-flsc",
             .scenery_images = 2,
             .scenery_count = 5,
             .background_prefix = "w7-bls",
             .background_images = 3,
             .background_count = 3,
             .object_library = "./w7-enem1.kvd",
             .object_prefix = "vrn",
             .object_frames = 9,
             .object_count = 4,
             .door_library = engine::MISC_LIBRARY,
             .door_prefix = engine::DOOR_PREFIX,
             .door_images = engine::DOOR_IMAGES,
             .door_count = 2},
    .ground_line = 0,
    .floor_safe = 1,
    .start = engine::LANDSCAPE_START,
    .rooms = engine::RoomGrid{.column = START_COLUMN, .row = START_ROW, .last_column = LAST_COLUMN,
                              .last_row = LAST_ROW, .goal_column = engine::NO_ROOM,
                              .goal_row = engine::NO_ROOM},
    .doors = DOORS,
    .window = WINDOW,
    .scenery_entry = engine::EntryRange{.range = 190, .base = 5},
    .background_entry = engine::EntryRange{.range = 190, .base = 5},
    .free_object_slots = true,
    .objects = OBJECTS,
    .surfaces = engine::Surfaces::CONVEYOR_PER_SCENERY_IMAGE,
};

// The stage code a result of the stage leads to: Esc keeps varnoks' own, door 1 (also the goal
// code and the demo's end) vantu's, door 2 gorv's.
int16_t code_after(int16_t stage_result, int16_t code_before);

}  // namespace varnoks
