/*
 * Keeps each colour as three consecutive bytes from index * 3, so an index must lie in 0..255, and
 * fills runs of entries by linear interpolation between stops.
 */
#include "data/gen/palette.h"

#include <cmath>
#include <vector>

namespace datagen {

void Palette::set(int index, Rgb c) {
  rgb_[index * 3] = c.r;
  rgb_[index * 3 + 1] = c.g;
  rgb_[index * 3 + 2] = c.b;
}

Rgb Palette::get(int index) const { return {rgb_[index * 3], rgb_[index * 3 + 1], rgb_[index * 3 + 2]}; }

void Palette::ramp(int first, int count, std::initializer_list<Rgb> stops) {
  const std::vector<Rgb> s(stops);
  for (int i = 0; i < count; ++i) {
    if (s.size() == 1 || count == 1) {
      set(first + i, s.front());
      continue;
    }
    const double t = i / double(count - 1) * (s.size() - 1);
    // With 5 entries and 3 stops, i = 3 gives t = 1.5, halfway from stop 1 to stop 2. The last
    // entry gives t = 2, where the cap holds k at 1 and f becomes 1.
    const size_t k = std::min(static_cast<size_t>(t), s.size() - 2);
    const double f = t - k;
    auto mix = [f](uint8_t a, uint8_t b) {
      return static_cast<uint8_t>(std::lround(a + (b - a) * f));
    };
    set(first + i, {mix(s[k].r, s[k + 1].r), mix(s[k].g, s[k + 1].g), mix(s[k].b, s[k + 1].b)});
  }
}

Ramp ramp_of(int first, int count) {
  Ramp r;
  for (int i = 0; i < count; ++i) r.push_back(static_cast<uint8_t>(first + i));
  return r;
}

}  // namespace datagen
