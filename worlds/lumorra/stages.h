// World 5's stages (stages.cpp implements world 5's run_world_stages): the stage tables and
// each stage's configuration on its own (the level tables only, no screen, no images), for
// what runs a stage's frames without the whole program.
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace engine {

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport WORLD5_LANDSCAPE_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};
// The boss's lair: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport WORLD5_BOSS_WINDOW{
    .left = 5, .right = 315, .top = 35, .bottom = 199, .wrap_x = 5, .wrap_y = 35,
    .scroll_margin = 10};

constexpr int16_t WORLD5_START_COLUMN = 2;
// The goal room's column: further to the right the higher the difficulty (15 .. 35).
int16_t world5_goal_column(int16_t difficulty);

// The landscape stage's sets, start, rooms with the goal, window, entry ranges and rows.
void configure_world5_landscape();
// The boss stage's sets, window, start, one room and the boss's three rows.
void configure_world5_boss();

}  // namespace engine
