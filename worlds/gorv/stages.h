// Gorv's stages (stages.cpp runs them: engine::run_world_stages): the row of swamp rooms and the
// robot's hall, each as its table, for what runs a stage's frames without the whole program.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "common/edition.h"
#include "engine/image_sets.h"
#include "engine/stage_table.h"
#include "engine/variants/scenery_doors.h"
#include "worlds/gorv/objects.h"

namespace gorv {

constexpr const char* BOSS_LIBRARY = "./w7-boss3.kvd";
constexpr const char* BOSS_IMAGE = "w7-bk3e.pcx";

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport LANDSCAPE_WINDOW = engine::WINDOW_IN_BORDER;
// The robot's hall: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport BOSS_WINDOW = engine::BOSS_ROOM_WINDOW;

constexpr int16_t LAST_COLUMN = 40;
constexpr int16_t START_COLUMN = 2;

// No goal room: door 1 in column 5 x difficulty (5, 10, 15, 20, 25 for a difficulty 1..5), to
// the right of the start.
inline constexpr engine::DoorRow LANDSCAPE_DOORS[] = {
    {.door = 1, .column = 0, .column_step = 5},
};

// The hit points the rows hold until each creature comes in (it gets its own then).
constexpr int16_t WALKER_ROW_HIT_POINTS = 10;
constexpr int16_t CRAFT_ROW_HIT_POINTS = 1000;
constexpr int16_t ROBOT_ROW_HIT_POINTS = 500;

// Two walkers, two hearts, the walkers' shots, all waiting; the rest is set when each comes in.
inline constexpr engine::ObjectRow LANDSCAPE_OBJECTS[] = {
    {.first_slot = 1, .last_slot = 2, .kind = WALKER, .first_frame = WALK_FIRST,
     .last_frame = WALK_LAST, .info_image = "regener.pcx", .hit_points = WALKER_ROW_HIT_POINTS,
     .timer = 0, .active = 0},
    {.first_slot = 3, .last_slot = 4, .kind = HEART, .first_frame = HEART_FIRST,
     .last_frame = HEART_LAST, .info_image = "heart.pcx", .hit_points = 1, .timer = 0,
     .active = 0},
    {.first_slot = 5, .last_slot = 6, .kind = SHOT, .first_frame = SHOT_FRAME,
     .last_frame = SHOT_FRAME, .hit_points = 1, .timer = 0, .active = 0},
};
// The landscape's sets; the 16-colour edition's have no background pieces.
inline constexpr engine::StageSets LANDSCAPE_SETS{.landscape_library = "./w7-lscp3.kvd",
                                                  .background_image = "w7-bk3.pcx",
                                                  .scenery_prefix = "flscp",
                                                  .scenery_images = 1,
                                                  .scenery_count = 5,
                                                  .background_prefix = "blscp",
                                                  .background_images = 1,
                                                  .background_count = 2,
                                                  .object_library = "./w7-enem3.kvd",
                                                  .object_prefix = "reg",
                                                  .object_frames = 17,
                                                  .object_count = 6,
                                                  .door_library = engine::MISC_LIBRARY,
                                                  .door_prefix = engine::DOOR_PREFIX,
                                                  .door_images = engine::DOOR_IMAGES,
                                                  .door_count = 1};
inline constexpr engine::StageSets LANDSCAPE_SETS_EGA =
    engine::without_background_objects(LANDSCAPE_SETS);

// The stage starts near the left end of a row of 41 rooms. The floor is left as it is: the
// plain drawing never sinks the hero.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = LANDSCAPE_SETS,
    .ground_line = 0,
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

// The craft, the robot and its four missiles, all waiting.
inline constexpr engine::ObjectRow BOSS_OBJECTS[] = {
    {.first_slot = 1, .kind = CRAFT, .first_frame = 8, .last_frame = 9,
     .hit_points = CRAFT_ROW_HIT_POINTS, .active = 0},
    {.first_slot = 2, .kind = ROBOT, .first_frame = 1, .last_frame = 6,
     .info_image = "gorvmek.pcx", .hit_points = ROBOT_ROW_HIT_POINTS, .timer = 0, .facing = 2,
     .active = 0},
    {.first_slot = 3, .last_slot = 6, .kind = MISSILE, .first_frame = 7, .last_frame = 7,
     .hit_points = 1, .active = 0},
};
// The hall's sets. Its scenery set has no slots: its five pictures are the closing's. The
// 16-colour edition loads none of them with the stage: the closing loads its three keyed
// frames itself (load_closing_frames), and the hall's open roof and hatch are in its
// backgrounds "clnbkg1.pcx" and "clnbkg2.pcx".
inline constexpr engine::StageSets BOSS_SETS{.landscape_library = BOSS_LIBRARY,
                                             .background_image = BOSS_IMAGE,
                                             .scenery_prefix = CLOSING_PREFIX,
                                             .scenery_images = 5,
                                             .scenery_count = 0,
                                             .object_library = BOSS_LIBRARY,
                                             .object_prefix = "gorv",
                                             .object_frames = 9,
                                             .object_count = 6};
inline constexpr engine::StageSets BOSS_SETS_EGA = [] {
  engine::StageSets sets = BOSS_SETS;
  sets.scenery_images = 0;
  return sets;
}();

// One room, no goal; the floor and the scenery ranges stay as the landscape left them.
inline constexpr engine::StageTable BOSS_STAGE{
    .sets = BOSS_SETS,
    .start = engine::ONE_ROOM_START,
    .rooms = engine::ONE_ROOM,
    .window = BOSS_WINDOW,
    .background_entry = engine::EntryRange{.range = 0, .base = 0},
    .objects = BOSS_OBJECTS,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};

// The two stages in the 16-colour edition, with their own sets.
inline constexpr engine::StageTable LANDSCAPE_EGA =
    engine::with_sets(LANDSCAPE, LANDSCAPE_SETS_EGA);
inline constexpr engine::StageTable BOSS_STAGE_EGA = engine::with_sets(BOSS_STAGE, BOSS_SETS_EGA);

// The stages of the program's edition.
inline const engine::StageTable& landscape() {
  return *game::by_edition(&LANDSCAPE, &LANDSCAPE_EGA);
}
inline const engine::StageTable& boss_stage() {
  return *game::by_edition(&BOSS_STAGE, &BOSS_STAGE_EGA);
}

}  // namespace gorv
