// The finishing step every sprite goes through: a one-pixel silhouette outline in the family's
// visible black, then the checks the blitter needs: pixel (1, 0) is the transparent key CLEAR,
// and the two leftmost and two rightmost columns are clear (a blit leaves them out). A sprite
// that breaks a rule stops the generator with its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/gen/canvas.h"
#include "data/gen/recipes.h"

namespace datagen {

void finish_sprite(Canvas& c, uint8_t outline_colour, const std::string& name);
// Only the checks (for sprites outlined by hand).
void check_sprite(const Canvas& c, const std::string& name);

// The name of one of a numbered run of pictures: ("enem", 3) "enem3.pcx", ("dor", 3, "bd")
// "dor3bd.pcx".
std::string numbered_name(std::string_view prefix, int n, std::string_view suffix = "");

// A sprite as its library holds it, named once: finished (outlined and checked) ...
NamedPicture sprite_picture(const std::string& name, Canvas c, const Palette& p, uint8_t outline_colour);
// ... or only checked (outlined by hand).
NamedPicture checked_sprite_picture(const std::string& name, const Canvas& c, const Palette& p);

}  // namespace datagen
