// RGB pictures for the contact sheets, drawn in host colours and written as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
};

struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb8> pixels;
  RgbImage(int w, int h, Rgb8 fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  void set(int x, int y, Rgb8 c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = c;
  }
  Rgb8 at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

void text(RgbImage& img, int x, int y, std::string_view s, Rgb8 ink);
bool write_png(const std::string& path, const RgbImage& img);

}  // namespace sheet
