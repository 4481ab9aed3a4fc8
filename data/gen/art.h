// Pixel art written as text, for the few pictures too small for shapes (glyphs of a few
// pixels): each row a string, each character a colour by the key, '.' or ' ' left alone.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "data/gen/canvas.h"

namespace datagen {

using ArtKey = std::initializer_list<std::pair<char, uint8_t>>;

void draw_art(Canvas& c, int x, int y, std::initializer_list<const char*> rows, ArtKey key);

}  // namespace datagen
