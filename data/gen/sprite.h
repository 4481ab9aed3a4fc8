// The finishing step every sprite goes through: a one-pixel silhouette outline in the family's
// visible black, then the checks the blitter needs: pixel (1, 0) is the transparent key CLEAR,
// and the two leftmost and two rightmost columns are clear (a blit leaves them out). A sprite
// that breaks a rule stops the generator with its name.
#pragma once

#include <cstdint>
#include <string>

#include "data/gen/canvas.h"

namespace datagen {

void finish_sprite(Canvas& c, uint8_t outline_colour, const std::string& name);
// Only the checks (for sprites outlined by hand).
void check_sprite(const Canvas& c, const std::string& name);

}  // namespace datagen
