/*
 * Scales draws of dos::rand() to small ranges, multiplying before it divides, since dividing first
 * would give 0 for almost every draw.
 */
#include "common/random_numbers.h"

#include "platform/dos/timing.h"

namespace game {

int16_t random_upto(int16_t n) {
  return static_cast<int16_t>(static_cast<int32_t>(dos::rand()) * n / dos::RAND_LIMIT);
}

int16_t random_percent() { return random_upto(100); }

int16_t random_image(int16_t count) {
  const int16_t n = static_cast<int16_t>(1 + random_upto(count));
  return n > count ? count : n;
}

}  // namespace game
