// A 256-colour palette in 8-bit red, green, blue (the PCX files carry it so; the kit shifts
// it to the colour registers' 6 bits), filled entry by entry or as ramps through colour stops.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "data/gen/paint.h"

namespace datagen {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

class Palette {
 public:
  void set(int index, Rgb c);
  Rgb get(int index) const;
  // `count` entries from `first`, running evenly through the stops (at least one).
  void ramp(int first, int count, std::initializer_list<Rgb> stops);
  const std::array<uint8_t, 768>& bytes() const { return rgb_; }

 private:
  std::array<uint8_t, 768> rgb_{};
};

// The indices first .. first + count - 1 as a ramp.
Ramp ramp_of(int first, int count);

}  // namespace datagen
