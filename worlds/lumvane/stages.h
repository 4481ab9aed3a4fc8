// World 4's stages (stages.cpp implements world 4's run_world_stages): the stage tables and
// each stage's configuration on its own (the level tables only, no screen, no images).
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace engine {

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport WORLD4_LANDSCAPE_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};
// The boss stage: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport WORLD4_BOSS_WINDOW{
    .left = 5, .right = 315, .top = 35, .bottom = 199, .wrap_x = 5, .wrap_y = 35,
    .scroll_margin = 10};

// The three strips' rows on the landscape, strip 1 the nearest.
constexpr int16_t WORLD4_STRIP_Y[] = {0, 29, 80, 109};

// The landscape stage's sets, start, rooms with the goal, window, strips and rows.
void configure_world4_landscape();
// The boss stage's sets, window, start, one room and the boss's row.
void configure_world4_boss();

}  // namespace engine
