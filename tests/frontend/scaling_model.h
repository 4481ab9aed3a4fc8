// The three looks of the picture in the window's 4:3 area, worked out in doubles: sharp blows
// the picture up by whole factors just past the area and fits that to the area smoothly, linear
// fits the picture smoothly, nearest takes the picture pixel under each window pixel's centre.
// Smooth fits sample between the four nearest pixels at every window pixel's centre, edges held.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/frontend/sdl/frontend_settings.h"
#include "platform/frontend/sdl/screen_view.h"
#include "tests/support/test_support.h"

namespace xtest {

inline testkit::Image model_look(const testkit::Image& picture, pc::sdl::ScaleMode mode, int area_w, int area_h) {
  using pc::sdl::ScaleMode;
  pc::sdl::Factors f{1, 1};
  if (mode == ScaleMode::SHARP) f = pc::sdl::sharp_factors(picture.width, picture.height, pc::sdl::Area{0, 0, area_w, area_h});
  const int sw = picture.width * f.x, sh = picture.height * f.y;
  auto source = [&](int sx, int sy) { return picture.pixels[static_cast<size_t>(sy / f.y) * picture.width + sx / f.x]; };
  testkit::Image out{area_w, area_h, std::vector<uint32_t>(static_cast<size_t>(area_w) * area_h)};
  for (int y = 0; y < area_h; ++y)
    for (int x = 0; x < area_w; ++x) {
      double cx = (x + 0.5) * sw / area_w, cy = (y + 0.5) * sh / area_h;
      uint32_t& p = out.pixels[static_cast<size_t>(y) * area_w + x];
      if (mode == ScaleMode::NEAREST) {
        p = source(std::min(static_cast<int>(cx), sw - 1), std::min(static_cast<int>(cy), sh - 1));
        continue;
      }
      double sx = std::clamp(cx - 0.5, 0.0, sw - 1.0), sy = std::clamp(cy - 0.5, 0.0, sh - 1.0);
      int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, sw - 1);
      int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sh - 1);
      double wx = sx - x0, wy = sy - y0;
      p = 0;
      for (int shift : {0, 8, 16}) {
        auto c = [&](int px, int py) { return static_cast<double>((source(px, py) >> shift) & 0xFF); };
        double v = (1 - wy) * ((1 - wx) * c(x0, y0) + wx * c(x1, y0)) + wy * ((1 - wx) * c(x0, y1) + wx * c(x1, y1));
        p |= static_cast<uint32_t>(std::lround(v)) << shift;
      }
    }
  return out;
}

// Pixels further apart than the tolerance in some channel.
inline int differing_pixels(const testkit::Image& a, const testkit::Image& b, int tolerance = 2) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16}) {
      int d = static_cast<int>((a.pixels[i] >> shift) & 0xFF) - static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      if (d > tolerance || d < -tolerance) {
        ++count;
        break;
      }
    }
  return count;
}

}  // namespace xtest
