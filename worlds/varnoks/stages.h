// World 7 part 1's stage (stages.cpp implements varnoks' run_world_stages): its tables, and its
// configuration on its own (the level tables only, no screen, no images).
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace engine {

// The conveyor grid's window inside the border; the wrap point starts at its bottom left.
constexpr blit::Viewport VARNOKS_WINDOW{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};

// Door 2's room row for a difficulty 1..5: 9, 7, 5, 3, 1 (always in column 1).
int16_t varnoks_door2_row(int16_t difficulty);
// The stage code a result of the stage leads to: Esc keeps world 7 part 1's, door 1 (also the
// goal code and the demo's end) part 2's, door 2 part 3's.
int16_t varnoks_code_after(int16_t stage_result, int16_t code_before);

// The stage's sets, start, rooms with the two doors, window, entry ranges and rows.
void configure_varnoks_stage();
// configure_varnoks_stage, then its palette, border and buffers.
void set_up_varnoks_stage();

}  // namespace engine
