// World 1's stage and scene (stages.cpp implements world 1's run_world_stages): the landscape
// stage's tables and its configuration on its own (the level tables only, no screen, no
// images), and the ship-computer scene that follows a door.
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace engine {

constexpr const char* WORLD1_LANDSCAPE_LIBRARY = "./w1-lscp.kvd";
constexpr const char* WORLD1_BACKGROUND = "w1-bk1.pcx";
constexpr const char* WORLD1_COMPUTER_ROOM = "stcomp.pcx";  // in the landscape library
constexpr int16_t WORLD1_SHIP_LOG_PAGES = 3;                 // "shiplog1.pcx" .. "shiplog3.pcx"

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport WORLD1_LANDSCAPE_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};

// The doors' rooms in the single row: door 1 next to the last column, door 2 in column 1.
constexpr int16_t WORLD1_LAST_COLUMN = 40;
constexpr int16_t WORLD1_DOOR1_COLUMN = WORLD1_LAST_COLUMN - 1, WORLD1_DOOR2_COLUMN = 1;

// The landscape stage's sets, start, rooms (no goal), window, entry ranges, the creatures' rows
// and the doors' rows.
void configure_world1_landscape();

// After a door: the hero walks into the ship's computer room and rides its lift, three pages of
// the ship's log are read out by the ship computer, each waiting for a key; stage code 3.
void play_ship_computer_scene();

}  // namespace engine
