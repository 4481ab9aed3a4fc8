// Lumvane's stages (stages.cpp runs them: engine::run_world_stages): the landscape of one row
// of rooms under rain with its three drifting strips, and the mist giant's stage, each as its
// table, for what runs a stage's frames without the whole program.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/stage_table.h"
#include "worlds/lumvane/objects.h"

namespace lumvane {

constexpr const char* BOSS_LIBRARY = "./w4-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w4-bk1e.pcx";

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport LANDSCAPE_WINDOW = engine::WINDOW_IN_BORDER;
// The boss stage: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport BOSS_WINDOW = engine::BOSS_ROOM_WINDOW;

// The three strips' rows on the landscape, strip 1 the nearest (the layer places and moves
// them).
inline constexpr int16_t STRIP_ROWS[] = {29, 80, 109};

// One row of 41 rooms; the hero starts in room 2, the goal lies further along the harder the
// game (column 5 x difficulty + 10).
constexpr engine::RoomGrid LANDSCAPE_ROOMS = engine::one_row_of_rooms(2, 40);
constexpr engine::GoalRoom LANDSCAPE_GOAL{.column = 10, .column_step = 5};

// Every slot has its row, and every one starts with its timer at 0.
inline constexpr engine::ObjectRow LANDSCAPE_OBJECTS[] = {
    {.first_slot = STRIKE_SLOT, .kind = STRIKE, .first_frame = 11, .last_frame = 13, .timer = 0},
    {.first_slot = WHIRLWIND_SLOT, .kind = WHIRLWIND, .first_frame = 1, .last_frame = 1,
     .info_image = "whirl.pcx", .timer = 0},
    {.first_slot = CARRIER_SLOT, .kind = CARRIER, .first_frame = 10, .last_frame = 10,
     .timer = 0},
    {.first_slot = HOPPER_SLOT, .kind = HOPPER, .first_frame = 6, .last_frame = 9,
     .info_image = "cloudhop.pcx", .timer = 0},
    {.first_slot = FIRST_RAINDROP_SLOT, .last_slot = LAST_RAINDROP_SLOT, .kind = RAINDROP,
     .first_frame = 14, .last_frame = 15, .timer = 0},
    {.first_slot = BOMBS_ITEM_SLOT, .kind = BOMBS_ITEM, .first_frame = 16, .last_frame = 16,
     .timer = 0},
};
// The floor is never safe here, so the strips drift. The backdrop's entry range is the one the
// plain scenery layer reads (the 16-colour edition links it: its three background pictures
// come and go as pieces on rows 5..195); the strips never do. No platforms, and no bomb is out.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = {.landscape_library = "./w4-lscp1.kvd",
             .background_image = "w4-bk1.pcx",
             .scenery_prefix = "flscp",
             .scenery_images = 0,
             .scenery_count = 0,
             .background_prefix = "blscp",
             .background_images = 3,
             .background_count = 3,
             .object_library = "./w4-enem1.kvd",
             .object_prefix = "enem",
             .object_frames = 16,
             .object_count = 19},
    .ground_line = 1,
    .floor_safe = 0,
    .start = engine::LANDSCAPE_START,
    .rooms = LANDSCAPE_ROOMS,
    .goal = LANDSCAPE_GOAL,
    .window = LANDSCAPE_WINDOW,
    .background_entry = engine::EntryRange{.range = 190, .base = 5},
    .strip_rows = STRIP_ROWS,
    .free_object_slots = true,
    .objects = LANDSCAPE_OBJECTS,
    .bomb_cleared = true,
};

// The same stage in the 16-colour edition. The ground line draws only the band of the
// background the strips leave uncovered; there the three pictures come and go at any height
// instead, so the whole window's background is drawn every frame (with the band alone, every
// picture that passed the rows left out would stay there as a trail).
inline constexpr engine::StageTable LANDSCAPE_EGA = [] {
  engine::StageTable stage = LANDSCAPE;
  stage.ground_line = 0;
  return stage;
}();
inline const engine::StageTable& landscape() {
  return *game::by_edition(&LANDSCAPE, &LANDSCAPE_EGA);
}

// The boss waits in slot 1, alive, facing left; the rest is set when it comes to life.
inline constexpr engine::ObjectRow BOSS_OBJECTS[] = {
    {.first_slot = 1, .kind = BOSS, .first_frame = 1, .last_frame = 6, .info_image = "mistor.pcx",
     .timer = 0, .facing = 2, .active = 0, .state = engine::OBJECT_ALIVE},
};
// No ground line, and the floor stays unsafe.
inline constexpr engine::StageTable BOSS_STAGE{
    .sets = {.landscape_library = BOSS_LIBRARY,
             .background_image = BOSS_IMAGE,
             .object_library = BOSS_LIBRARY,
             .object_prefix = "boss",
             .object_frames = 9,
             .object_count = 1},
    .ground_line = 0,
    .floor_safe = 0,
    .start = engine::ONE_ROOM_START,
    .rooms = engine::ONE_ROOM,
    .window = BOSS_WINDOW,
    .objects = BOSS_OBJECTS,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};

}  // namespace lumvane
