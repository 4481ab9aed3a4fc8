// Quesdale's stages (stages.cpp runs them: engine::run_world_stages): the landscape of ice
// floes and the boss's cave, each as its table, for what runs a stage's frames without the
// whole program.
#pragma once

#include "common/blitter.h"
#include "engine/stage_table.h"
#include "worlds/quesdale/objects.h"

namespace quesdale {

constexpr const char* BOSS_LIBRARY = "./w3-boss.kvd";
constexpr const char* BOSS_IMAGE = "w3-bkb.pcx";

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport LANDSCAPE_WINDOW =
    engine::with_scroll_margin(engine::WINDOW_IN_BORDER, 20);
// The boss cave: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport BOSS_WINDOW = engine::BOSS_ROOM_WINDOW;

// 41 x 21 rooms; the hero starts in the middle, the goal's column is random and its row higher
// the harder the game (row 21 - 4 x difficulty).
constexpr engine::RoomGrid LANDSCAPE_ROOMS{.column = 20, .row = 10, .last_column = 40,
                                           .last_row = 20, .goal_column = engine::NO_ROOM,
                                           .goal_row = engine::NO_ROOM};
constexpr engine::GoalRoom LANDSCAPE_GOAL{.row = 21, .row_step = -4, .random_column = true};

inline constexpr engine::ObjectRow LANDSCAPE_OBJECTS[] = {
    {.first_slot = 1, .last_slot = 4, .kind = RIDER, .first_frame = 1, .last_frame = 1,
     .info_image = "pincer.pcx"},
    {.first_slot = 5, .kind = THROWER, .first_frame = 2, .last_frame = 11,
     .info_image = "neander.pcx"},
    {.first_slot = 6, .kind = LEAPER, .first_frame = 12, .last_frame = 13,
     .info_image = "icecat.pcx"},
    {.first_slot = 7, .kind = JETS, .first_frame = 14, .last_frame = 14, .dy = 0},
};
// The floor never sinks the player in this program, on either stage.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = {.landscape_library = "./w3-lscp.kvd",
             .background_image = "w3-bk1.pcx",
             .scenery_prefix = "sprite",
             .scenery_images = 3,
             .scenery_count = 9,
             .object_library = "./w3-enem1.kvd",
             .object_prefix = "enem",
             .object_frames = 14,
             .object_count = 7},
    .ground_line = 0,
    .floor_safe = 1,
    .start = engine::LANDSCAPE_START,
    .rooms = LANDSCAPE_ROOMS,
    .goal = LANDSCAPE_GOAL,
    .window = LANDSCAPE_WINDOW,
    .scenery_entry = engine::EntryRange{.range = 190, .base = 5},
    .background_entry = engine::EntryRange{.range = 50, .base = 50},
    .free_object_slots = true,
    .objects = LANDSCAPE_OBJECTS,
    .surfaces = engine::Surfaces::PLAIN_PER_SCENERY_COUNT,
    .screen = engine::StageScreen::IN_BORDER_OWN_PALETTE,
};

// The boss waits in slot 1; the rest is set when it comes to life. The floor and the scenery
// ranges stay as the landscape left them.
inline constexpr engine::ObjectRow BOSS_OBJECTS[] = {
    {.first_slot = 1, .kind = BOSS, .first_frame = 1, .last_frame = 4,
     .info_image = "iceman.pcx", .active = 0},
};
inline constexpr engine::StageTable BOSS_STAGE{
    .sets = {.landscape_library = BOSS_LIBRARY,
             .background_image = BOSS_IMAGE,
             .object_library = BOSS_LIBRARY,
             .object_prefix = "icem",
             .object_frames = 11,
             .object_count = 1,
             .end_image = "w3-end.pcx"},
    .start = engine::ONE_ROOM_START,
    .rooms = engine::ONE_ROOM,
    .window = BOSS_WINDOW,
    .background_entry = engine::EntryRange{.range = 0, .base = 0},
    .objects = BOSS_OBJECTS,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};

}  // namespace quesdale
