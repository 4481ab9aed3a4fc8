// Small inputs the tests make: a picture whose pixels follow a pattern, with a palette the
// test chooses, and a sound sample of a given length and speed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "format/image_library_writer.h"
#include "tests/fixtures/test_sounds.h"

namespace testkit {

// Palette entry i as red, green and blue (6-bit DAC values are not assumed).
using PaletteEntry = std::array<uint8_t, 3>;

// A width x height picture: pixel (x, y) = pattern(x, y), palette entry i = palette(i).
template <typename Pattern, typename Palette>
imagelib::Picture pattern_picture(int width, int height, Pattern pattern, Palette palette) {
  imagelib::Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels.push_back(static_cast<uint8_t>(pattern(x, y)));
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry rgb = palette(i);
    for (int k = 0; k < 3; ++k) p.palette[3 * i + k] = rgb[k];
  }
  return p;
}

// A grey palette: entry i = (i, i, i).
inline PaletteEntry grey_palette(int i) {
  const uint8_t v = static_cast<uint8_t>(i);
  return {v, v, v};
}

// A sound sample file: `ticks` per data byte, `bytes` pulse widths, the ending 0.
inline std::vector<uint8_t> sample_bytes(int bytes, uint8_t ticks) {
  std::vector<uint8_t> pulses;
  for (int i = 0; i < bytes; ++i) pulses.push_back(static_cast<uint8_t>(10 + i % 50));
  return fixtures::sound_file(ticks, pulses);
}

}  // namespace testkit
