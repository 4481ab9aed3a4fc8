// World 3's stages (stages.cpp implements world 3's run_world_stages): the stage tables and
// each stage's configuration on its own (the level tables only, no screen, no images), for
// what runs a stage's frames without the whole program.
#pragma once

#include "common/blitter.h"

namespace engine {

// The landscape's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport WORLD3_LANDSCAPE_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 20};
// The boss cave: no border, the picture fills the screen down to its bottom row.
constexpr blit::Viewport WORLD3_BOSS_WINDOW{
    .left = 5, .right = 315, .top = 35, .bottom = 199, .wrap_x = 5, .wrap_y = 35,
    .scroll_margin = 10};

// The landscape stage's sets, start, rooms with the goal, window, entry ranges and rows.
void configure_landscape_stage();
// configure_landscape_stage, then its palette, border and buffers (everything before its
// images are loaded and the hero beams in).
void set_up_landscape_stage();

// The boss stage's sets, window, start, one room and the boss's row.
void configure_boss_stage();

}  // namespace engine
