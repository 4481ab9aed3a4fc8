// Lumorra's stages (stages.cpp runs them: engine::run_world_stages): the marsh landscape of
// one row of rooms and the drachnid's lair, each as its table, for what runs a stage's frames
// without the whole program.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "engine/stage_table.h"
#include "worlds/lumorra/objects.h"

namespace lumorra {

constexpr const char* BOSS_LIBRARY = "./w5-boss1.kvd";
constexpr const char* BOSS_IMAGE = "w5-bk1e.pcx";

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport LANDSCAPE_WINDOW = engine::WINDOW_IN_BORDER;
// The boss's lair: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport BOSS_WINDOW = engine::BOSS_ROOM_WINDOW;

// One row of 41 rooms; the hero starts in room 2, the goal lies further to the right the
// higher the difficulty (column 5 x difficulty + 10: 15 .. 35).
constexpr engine::RoomGrid LANDSCAPE_ROOMS = engine::one_row_of_rooms(2, 40);
constexpr engine::GoalRoom LANDSCAPE_GOAL{.column = 10, .column_step = 5};

constexpr int16_t FLIER_START_HIT_POINTS = 2;

inline constexpr engine::ObjectRow LANDSCAPE_OBJECTS[] = {
    {.first_slot = 1, .kind = FLIER, .first_frame = 1, .last_frame = 3, .info_image = "sting.pcx",
     .hit_points = FLIER_START_HIT_POINTS},
    {.first_slot = 2, .kind = LURKER, .first_frame = 4, .last_frame = 6,
     .info_image = "sticky.pcx"},
};
// The floor sinks nobody here. Stumps enter with their bottom edge 150..170 and are plain
// ground; no bomb is lying from before.
inline constexpr engine::StageTable LANDSCAPE{
    .sets = {.landscape_library = "./w5-lscp.kvd",
             .background_image = "w5-bk1.pcx",
             .scenery_prefix = "flscp",
             .scenery_images = 1,
             .scenery_count = 4,
             .object_library = "./w5-enem1.kvd",
             .object_prefix = "enemy",
             .object_frames = 6,
             .object_count = 2},
    .ground_line = 0,
    .floor_safe = 0,
    .start = engine::LANDSCAPE_START,
    .rooms = LANDSCAPE_ROOMS,
    .goal = LANDSCAPE_GOAL,
    .window = LANDSCAPE_WINDOW,
    .scenery_entry = engine::EntryRange{.range = 20, .base = 150},
    .free_object_slots = true,
    .objects = LANDSCAPE_OBJECTS,
    .surfaces = engine::Surfaces::PLAIN_PER_SCENERY_IMAGE,
    .bomb_cleared = true,
};

// The boss, its spit and its thread (the boss works on the two slots after its own), all
// free with 1 hit point.
inline constexpr engine::ObjectRow BOSS_OBJECTS[] = {
    {.first_slot = 1, .kind = BOSS, .first_frame = 1, .last_frame = 4,
     .info_image = "drachnid.pcx"},
    {.first_slot = 2, .kind = SPIT, .first_frame = 5, .last_frame = 5},
    {.first_slot = 3, .kind = THREAD, .first_frame = 6, .last_frame = 6},
};
// The floor and the scenery ranges stay as the landscape left them.
inline constexpr engine::StageTable BOSS_STAGE{
    .sets = {.landscape_library = BOSS_LIBRARY,
             .background_image = BOSS_IMAGE,
             .object_library = BOSS_LIBRARY,
             .object_prefix = "drac",
             .object_frames = 7,
             .object_count = 3,
             .end_image = "w5-end.pcx"},
    .start = engine::ONE_ROOM_START,
    .rooms = engine::ONE_ROOM,
    .window = BOSS_WINDOW,
    .free_object_slots = true,
    .objects = BOSS_OBJECTS,
    .screen = engine::StageScreen::WHOLE_PICTURE,
};

}  // namespace lumorra
