// World 6's stages (stages.cpp implements world 6's run_world_stages): the stage tables and
// each stage's configuration on its own (the level tables only, no screen, no images).
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace engine {

// The swamp's window inside the border (the parallax stage keeps it, wrap point and all).
constexpr blit::Viewport WORLD6_SWAMP_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};
// The witch's stage: no border, the picture fills the screen from row 25 down.
constexpr blit::Viewport WORLD6_BOSS_WINDOW{
    .left = 1, .right = 315, .top = 25, .bottom = 199, .wrap_x = 1, .wrap_y = 25,
    .scroll_margin = 10};

// The strips' rows: the swamp's three (strip 1 the nearest, at the bottom), the parallax
// stage's two.
constexpr int16_t WORLD6_SWAMP_STRIP_Y[] = {0, 123, 103, 90};
constexpr int16_t WORLD6_PARALLAX_STRIP_Y[] = {0, 100, 123};

void configure_world6_swamp();
// What the swamp left stays: the window and its wrap point, the ground line, the strips'
// places.
void configure_world6_parallax();
void configure_world6_boss();

}  // namespace engine
