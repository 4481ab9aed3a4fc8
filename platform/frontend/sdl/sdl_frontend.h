// The window as the SDL frontend opens it, for the two ways a program gets it: loaded as the
// window's module (window_module.cpp) or linked into the program (window_linked.cpp).
#pragma once

#include <memory>

#include "platform/frontend/frontend.h"

namespace pc::sdl {

// The window opened on its own thread; nullptr when there is no display.
std::unique_ptr<Frontend> open_window();

}  // namespace pc::sdl
