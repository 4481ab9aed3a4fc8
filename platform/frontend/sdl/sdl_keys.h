// Host keys by their position (SDL scan codes) to the PC keyboard's keys, so the keyboard acts
// as a US one whatever layout the host uses.
#pragma once

#include <SDL.h>

#include "platform/frontend/sdl/key_words.h"

namespace pc::sdl {

kbd::Key pc_key(SDL_Scancode scancode);

}  // namespace pc::sdl
