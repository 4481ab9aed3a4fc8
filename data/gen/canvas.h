// A picture being drawn: width x height palette indices, with the plain drawing operations
// (pixels, rectangles, lines, filled ellipses and polygons, keyed and opaque copies, crops and
// mirror images). Everything outside the canvas is clipped away silently.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// The transparent key of every sprite: a sprite's pixel (1, 0) holds it, and a keyed blit skips
// it. Visible black is OUTLINE (palette index 1) instead.
constexpr uint8_t CLEAR = 0;

struct Point {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, uint8_t fill = CLEAR);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t at(int x, int y) const { return inside(x, y) ? pixels_[y * width_ + x] : CLEAR; }
  void set(int x, int y, uint8_t c) {
    if (inside(x, y)) pixels_[y * width_ + x] = c;
  }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  void fill(uint8_t c);
  void fill_rect(int x, int y, int w, int h, uint8_t c);
  void frame_rect(int x, int y, int w, int h, uint8_t c);
  void line(int x0, int y0, int x1, int y1, uint8_t c);
  // Pixel centres (x + 0.5, y + 0.5) inside the ellipse or polygon are filled.
  void fill_ellipse(double cx, double cy, double rx, double ry, uint8_t c);
  void fill_polygon(const std::vector<Point>& points, uint8_t c);

  // src drawn with its top-left corner at (x, y), skipping `key` pixels.
  void draw(const Canvas& src, int x, int y, uint8_t key = CLEAR);
  // src copied with its top-left corner at (x, y), every pixel.
  void copy(const Canvas& src, int x, int y);
  Canvas crop(int x, int y, int w, int h) const;
  Canvas mirrored() const;
  // Every pixel of colour `from` becomes `to`.
  void replace(uint8_t from, uint8_t to);

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Polygon test used by the shaded shapes: even-odd rule on the pixel centre.
bool point_in_polygon(const std::vector<Point>& points, double x, double y);

}  // namespace datagen
