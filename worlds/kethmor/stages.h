// World 8's stages (stages.cpp implements world 8's run_world_stages): the stage tables and
// each stage's configuration on its own (the level tables only, no screen, no images), for
// what runs a stage's frames without the whole program.
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace engine {

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport WORLD8_LANDSCAPE_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};
// The snake's canyon: no border; a scroll margin of 1 lets the hero walk to the ledge's end.
constexpr blit::Viewport WORLD8_BOSS_WINDOW{
    .left = 0, .right = 316, .top = 35, .bottom = 199, .wrap_x = 0, .wrap_y = 35,
    .scroll_margin = 1};

constexpr int16_t WORLD8_START_COLUMN = 2;
// The strips' heights: strip 1 the near ground, 2 the dunes, 3 the far ridges.
constexpr int16_t WORLD8_STRIP_Y[3] = {134, 117, 109};
// The ledge the hero stands on in the boss stage (scenery object 1).
constexpr int16_t WORLD8_LEDGE_X = 210, WORLD8_LEDGE_Y = 172;

// The goal room's column: 7 x the difficulty (7 .. 35).
int16_t world8_goal_column(int16_t difficulty);

// The landscape stage's sets, start, rooms with the goal, window, strips and rows.
void configure_world8_landscape();
// The boss stage's sets, window, start, one room, the ledge and the snake's two rows.
void configure_world8_boss();

}  // namespace engine
