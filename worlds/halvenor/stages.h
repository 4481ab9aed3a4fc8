// Halvenor's stage and scene (stages.cpp runs them: engine::run_world_stages): the landscape,
// a single row of rooms with two walk-in doors, as its table, for what runs its frames without
// the whole program; and the ship-computer scene that follows a door.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "common/edition.h"
#include "engine/image_sets.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "worlds/halvenor/objects.h"

namespace halvenor {

constexpr const char* LANDSCAPE_LIBRARY = "./w1-lscp.kvd";
constexpr const char* BACKGROUND = "w1-bk1.pcx";
constexpr const char* COMPUTER_ROOM = "stcomp.pcx";  // in the landscape library
constexpr int16_t SHIP_LOG_PAGES = 3;                // "shiplog1.pcx" .. "shiplog3.pcx"

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport LANDSCAPE_WINDOW = engine::WINDOW_IN_BORDER;

// One row of 41 rooms with the start in the middle and no goal room: the doors are the way on,
// door 1 next to the last column, door 2 in column 1.
constexpr int16_t LAST_COLUMN = 40, START_COLUMN = 20;
constexpr int16_t DOOR1_COLUMN = LAST_COLUMN - 1, DOOR2_COLUMN = 1;
constexpr engine::RoomGrid LANDSCAPE_ROOMS = engine::one_row_of_rooms(START_COLUMN, LAST_COLUMN);
// The doors, closed and not yet placed.
inline constexpr engine::DoorRow LANDSCAPE_DOORS[] = {
    {.door = 1, .column = DOOR1_COLUMN},
    {.door = 2, .column = DOOR2_COLUMN},
};

// The fliers in slots 1 and 2, the guard in slot 3: free, timer 0, facing as stored, with their
// set-up hit points (replaced when a creature appears). The sets count two objects, so only the
// fliers' slots are freed first; the guard's row sets its slot alive itself, and the count is
// raised to take it in after the table (count_in_the_guard).
constexpr int16_t GUARD_SLOT = 3;
constexpr int16_t FLIER_SET_UP_HIT_POINTS = 2, GUARD_SET_UP_HIT_POINTS = 5;
inline constexpr engine::ObjectRow LANDSCAPE_OBJECTS[] = {
    {.first_slot = 1, .last_slot = 2, .kind = FLIER, .first_frame = 1,
     .last_frame = FLIER_FRAMES, .info_image = "floatie.pcx",
     .hit_points = FLIER_SET_UP_HIT_POINTS, .timer = 0, .facing = 2, .active = 0},
    {.first_slot = GUARD_SLOT, .kind = GUARD, .first_frame = GUARD_FRAME, .last_frame = 8,
     .info_image = "hotdog.pcx", .hit_points = GUARD_SET_UP_HIT_POINTS, .timer = 0,
     .facing = 2, .active = 0, .state = engine::OBJECT_ALIVE},
};

// The table freed only the sets' two slots, the fliers'; the guard's slot 3, set alive by its
// row, is counted in only now.
void count_in_the_guard();

// The landscape's sets. The 16-colour edition's libraries (named here by their 256-colour
// paths) hold other sets: three scenery slots of "1flscp", six object images of "1enem" (the
// guard's frame 5 and its own right-facing picture 6), a door of one picture, and no
// background pieces.
inline constexpr engine::StageSets LANDSCAPE_SETS{
    .landscape_library = LANDSCAPE_LIBRARY,
    .background_image = BACKGROUND,
    .scenery_prefix = "flscp",
    .scenery_images = 1,
    .scenery_count = 2,
    .background_prefix = "blscp",
    .background_images = 7,
    .background_count = 6,
    .object_library = "./w1-enemy.kvd",
    .object_prefix = "enem",
    .object_frames = 5,
    .object_count = 2,  // the fliers; raised to 3 for the guard
    .door_library = engine::MISC_LIBRARY,
    .door_prefix = engine::DOOR_PREFIX,
    .door_images = engine::DOOR_IMAGES,
    .door_count = 2};
// The guard (image 5) is the one creature of world 1 that turns: image 6 is it facing the other
// way; the fliers are stored as they are seen.
inline constexpr engine::TwinPair GUARD_TWIN[] = {{5, 6}};
inline constexpr engine::StageSets LANDSCAPE_SETS_EGA{
    .landscape_library = LANDSCAPE_LIBRARY,
    .background_image = BACKGROUND,
    .scenery_prefix = "1flscp",
    .scenery_images = 1,
    .scenery_count = 3,
    .object_library = "./w1-enemy.kvd",
    .object_prefix = "1enem",
    .object_frames = 6,
    .object_count = 2,
    .ega_object_twins = GUARD_TWIN,
    .ega_object_twin_count = 1,
    .door_library = engine::MISC_LIBRARY,
    .door_prefix = engine::DOOR_PREFIX,
    .door_images = 1,
    .door_count = 2};

// The floor never sinks the player here. No scenery image is a conveyor: every platform is
// plain.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = LANDSCAPE_SETS,
    .ground_line = 0,
    .floor_safe = 1,
    .start = engine::LANDSCAPE_START,
    .rooms = LANDSCAPE_ROOMS,
    .doors = LANDSCAPE_DOORS,
    .window = LANDSCAPE_WINDOW,
    .scenery_entry = engine::EntryRange{.range = 190, .base = 5},
    .background_entry = engine::EntryRange{.range = 75, .base = 35},
    .free_object_slots = true,
    .objects = LANDSCAPE_OBJECTS,
    .surfaces = engine::Surfaces::PLAIN_PER_SCENERY_COUNT,
    .then = count_in_the_guard,
    .screen = engine::StageScreen::IN_BORDER_OWN_PALETTE,
};
// The same stage in the 16-colour edition, with its own sets.
inline constexpr engine::StageTable LANDSCAPE_EGA =
    engine::with_sets(LANDSCAPE, LANDSCAPE_SETS_EGA);

// The landscape of the program's edition.
inline const engine::StageTable& landscape() {
  return *game::by_edition(&LANDSCAPE, &LANDSCAPE_EGA);
}

// After a door: the hero walks into the ship's computer room and rides its lift, three pages of
// the ship's log are read out by the ship computer, each waiting for a key; stage code 3.
void play_ship_computer_scene();

}  // namespace halvenor
