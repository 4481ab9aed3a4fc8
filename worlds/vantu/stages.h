// Vantu's stages (stages.cpp runs them: engine::run_world_stages): the row of desert rooms and
// the robot's hall, each as its table, for what runs a stage's frames without the whole
// program.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "common/edition.h"
#include "engine/image_sets.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "worlds/vantu/objects.h"

namespace vantu {

constexpr const char* BOSS_LIBRARY = "./w7-boss2.kvd";
constexpr const char* BOSS_IMAGE = "w7-bk2e.pcx";

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport LANDSCAPE_WINDOW = engine::WINDOW_IN_BORDER;
// The robot's hall: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport BOSS_WINDOW = engine::BOSS_ROOM_WINDOW;

constexpr int16_t LAST_COLUMN = 40;
constexpr int16_t START_COLUMN = 37;

// No goal room: door 1 in column 30 - 6 x difficulty (24, 18, 12, 6, 0 for a difficulty 1..5),
// to the left of the start.
inline constexpr engine::DoorRow LANDSCAPE_DOORS[] = {
    {.door = 1, .column = 30, .column_step = -6},
};

// The hit points the rows hold until each creature comes in (it gets its own then).
constexpr int16_t WALKER_ROW_HIT_POINTS = 5;
constexpr int16_t ROBOT_ROW_HIT_POINTS = 100;

// Two walkers and their shots; the rest is set when each comes in or fires.
inline constexpr engine::ObjectRow LANDSCAPE_OBJECTS[] = {
    {.first_slot = 1, .last_slot = 2, .kind = WALKER, .first_frame = WALK_FIRST,
     .last_frame = WALK_LAST, .info_image = "vantu.pcx", .hit_points = WALKER_ROW_HIT_POINTS,
     .timer = 0},
    {.first_slot = 3, .last_slot = 4, .kind = SHOT, .first_frame = WALK_FIRST,
     .last_frame = WALK_LAST, .info_image = "vantu.pcx", .hit_points = WALKER_ROW_HIT_POINTS,
     .timer = 0},
};
// The landscape's sets; the 16-colour edition's have no background pieces.
inline constexpr engine::StageSets LANDSCAPE_SETS{.landscape_library = "./w7-lscp2.kvd",
                                                  .background_image = "w7-bk2.pcx",
                                                  .scenery_prefix = "flscp",
                                                  .scenery_images = 1,
                                                  .scenery_count = 5,
                                                  .background_prefix = "blscp",
                                                  .background_images = 2,
                                                  .background_count = 3,
                                                  .object_library = "./w7-enem2.kvd",
                                                  .object_prefix = "vantu",
                                                  .object_frames = 8,
                                                  .object_count = 4,
                                                  .door_library = engine::MISC_LIBRARY,
                                                  .door_prefix = engine::DOOR_PREFIX,
                                                  .door_images = engine::DOOR_IMAGES,
                                                  .door_count = 1};
inline constexpr engine::StageSets LANDSCAPE_SETS_EGA =
    engine::without_background_objects(LANDSCAPE_SETS);

// The stage starts near the right end of a row of 41 rooms; the floor never sinks the hero.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = LANDSCAPE_SETS,
    .ground_line = 0,
    .floor_safe = 1,
    .start = engine::LANDSCAPE_START,
    .rooms = engine::one_row_of_rooms(START_COLUMN, LAST_COLUMN),
    .doors = LANDSCAPE_DOORS,
    .window = LANDSCAPE_WINDOW,
    .scenery_entry = engine::EntryRange{.range = 190, .base = 5},
    .background_entry = engine::EntryRange{.range = 100, .base = 5},
    .free_object_slots = true,
    .objects = LANDSCAPE_OBJECTS,
    .surfaces = engine::Surfaces::PLAIN_PER_SCENERY_COUNT,
};

// The robot and its missile, both waiting; the rest is set when they come in.
inline constexpr engine::ObjectRow BOSS_OBJECTS[] = {
    {.first_slot = 1, .kind = ROBOT, .first_frame = 1, .last_frame = 2,
     .info_image = "texmek.pcx", .hit_points = ROBOT_ROW_HIT_POINTS, .timer = 0, .facing = 2,
     .active = 0},
    {.first_slot = 2, .kind = MISSILE, .first_frame = 3, .last_frame = 3, .hit_points = 1,
     .timer = 0, .facing = 2, .active = 0},
};
// One room, no goal; the floor and the scenery ranges stay as the landscape left them.
inline constexpr engine::StageTable BOSS_STAGE{
    .sets = {.landscape_library = BOSS_LIBRARY,
             .background_image = BOSS_IMAGE,
             .object_library = BOSS_LIBRARY,
             .object_prefix = "tex",
             .object_frames = 3,
             .object_count = 2},
    .start = engine::ONE_ROOM_START,
    .rooms = engine::ONE_ROOM,
    .window = BOSS_WINDOW,
    .background_entry = engine::EntryRange{.range = 0, .base = 0},
    .objects = BOSS_OBJECTS,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};

// The landscape in the 16-colour edition, with its own sets.
inline constexpr engine::StageTable LANDSCAPE_EGA =
    engine::with_sets(LANDSCAPE, LANDSCAPE_SETS_EGA);

// The landscape of the program's edition.
inline const engine::StageTable& landscape() {
  return *game::by_edition(&LANDSCAPE, &LANDSCAPE_EGA);
}

}  // namespace vantu
