// Reading the machine's picture back out of a screenshot of the window: the largest 4:3 area
// of the window, sampled at the centre of every picture pixel.
#pragma once

#include <cstdint>

#include "tests/frontend/scaling_model.h"
#include "tests/frontend/x_session.h"
#include "tests/support/test_support.h"

namespace xtest {

inline testkit::Image scale_back(const Screenshot& shot, int width, int height) {
  int w = shot.width, h = shot.width * 3 / 4;
  if (h > shot.height) {
    h = shot.height;
    w = shot.height * 4 / 3;
  }
  int x0 = (shot.width - w) / 2, y0 = (shot.height - h) / 2;
  testkit::Image out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sx = x0 + (2 * x + 1) * w / (2 * width);
      int sy = y0 + (2 * y + 1) * h / (2 * height);
      out.pixels[static_cast<size_t>(y) * width + x] = shot.pixels[static_cast<size_t>(sy) * shot.width + sx];
    }
  return out;
}

}  // namespace xtest
