// World 2's stage (stages.cpp implements world 2's run_world_stages): its table and its
// configuration on its own (the level tables only, no screen, no images).
#pragma once

#include "common/blitter.h"

namespace engine {

// The whole screen below the bars: the stage's picture stands in place of the border.
constexpr blit::Viewport WORLD2_WINDOW{
    .left = 0, .right = 319, .top = 35, .bottom = 199, .wrap_x = 0, .wrap_y = 35,
    .scroll_margin = 5};

constexpr const char* WORLD2_LIBRARY = "./w2-lscp1.kvd";
constexpr const char* WORLD2_PICTURE = "w2-bk1.pcx";
constexpr const char* WORLD2_END_IMAGE = "w1-end.pcx";

// The one screen's sets, start, single room, window, ranges and the salt gun's row.
void configure_world2_stage();

}  // namespace engine
