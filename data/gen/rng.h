// The generator's own random numbers: a small seeded generator (splitmix64), so that every
// build draws the same numbers and writes the same bytes. Each recipe seeds its own.
#pragma once

#include <cstdint>

namespace datagen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint32_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // 0 <= value < 1.
  double uniform() { return next() / 4294967296.0; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // lo..hi inclusive.
  int range(int lo, int hi) { return lo + static_cast<int>(uniform() * (hi - lo + 1)); }
  bool chance(double p) { return uniform() < p; }

 private:
  uint64_t state_;
};

}  // namespace datagen
