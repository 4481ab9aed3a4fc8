// The game's random numbers: rand() x n / 32767 computed in 32 bits, so the result runs from 0
// to n and n itself comes only when rand() gives 32767.
#pragma once

#include <cstdint>

namespace game {

int16_t random_upto(int16_t n);
// random_upto(100).
int16_t random_percent();
// A random image of a numbered set: 1 + random_upto(count); the one value above the count
// counts as the last image.
int16_t random_image(int16_t count);

}  // namespace game
