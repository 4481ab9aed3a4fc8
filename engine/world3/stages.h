// World 3's stages (stages.cpp implements world 3's run_world_stages): the landscape stage's
// set-up on its own, for what runs its frames without the whole program.
#pragma once

namespace engine {

// The landscape stage's configuration, screen, start, rooms with the goal, window, rows and
// buffers (everything before its images are loaded and the hero beams in).
void set_up_landscape_stage();

}  // namespace engine
