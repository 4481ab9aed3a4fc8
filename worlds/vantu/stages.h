// World 7 part 2's stages (stages.cpp implements vantu's run_world_stages): the stage tables and
// each stage's configuration on its own (the level tables only, no screen, no images).
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace engine {

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport VANTU_LANDSCAPE_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};
// The robot's hall: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport VANTU_BOSS_WINDOW{
    .left = 5, .right = 315, .top = 35, .bottom = 199, .wrap_x = 5, .wrap_y = 35,
    .scroll_margin = 10};

// Door 1's room column for a difficulty 1..5: 24, 18, 12, 6, 0 (the stage starts in 37).
int16_t vantu_door_column(int16_t difficulty);

// The landscape stage's sets, start, rooms with the door, window, entry ranges and rows.
void configure_vantu_landscape_stage();
// The boss stage's sets, window, start, one room and the robot's and missile's rows.
void configure_vantu_boss_stage();

}  // namespace engine
