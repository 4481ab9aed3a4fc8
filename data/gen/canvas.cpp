/*
 * Pixels lie row after row in one vector, so (x, y) is element y * width + x. Shapes and copies go
 * through set() and at(), which clip each pixel, while fill_rect clips its loop bounds first and
 * then writes the vector directly. The polygon fill shares its even-odd test with callers outside
 * the class.
 */
#include "data/gen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace datagen {

Canvas::Canvas(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::fill(uint8_t c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::fill_rect(int x, int y, int w, int h, uint8_t c) {
  for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) pixels_[yy * width_ + xx] = c;
}

void Canvas::frame_rect(int x, int y, int w, int h, uint8_t c) {
  fill_rect(x, y, w, 1, c);
  fill_rect(x, y + h - 1, w, 1, c);
  fill_rect(x, y, 1, h, c);
  fill_rect(x + w - 1, y, 1, h, c);
}

// Bresenham's line for every direction, both end points included. From (0, 0) to (3, 1), err
// starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
void Canvas::line(int x0, int y0, int x1, int y1, uint8_t c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests below must use the error from before this step, or a diagonal step would be
    // judged on a half-updated value.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::fill_ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
  // The radii are divisors below.
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) set(x, y, c);
    }
}

bool point_in_polygon(const std::vector<Point>& p, double x, double y) {
  bool in = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // Comparing with > at both ends counts a vertex lying exactly on the scan line for only one
    // side. It also rejects horizontal edges, whose zero height would be the divisor in the next
    // condition.
    if ((p[i].y > y) != (p[j].y > y) &&
        x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  }
  return in;
}

void Canvas::fill_polygon(const std::vector<Point>& points, uint8_t c) {
  if (points.size() < 3) return;
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1)); ++x)
      if (point_in_polygon(points, x + 0.5, y + 0.5)) set(x, y, c);
}

void Canvas::draw(const Canvas& src, int x, int y, uint8_t key) {
  for (int yy = 0; yy < src.height(); ++yy)
    for (int xx = 0; xx < src.width(); ++xx) {
      const uint8_t c = src.at(xx, yy);
      if (c != key) set(x + xx, y + yy, c);
    }
}

void Canvas::copy(const Canvas& src, int x, int y) {
  for (int yy = 0; yy < src.height(); ++yy)
    for (int xx = 0; xx < src.width(); ++xx) set(x + xx, y + yy, src.at(xx, yy));
}

// The result is w by h even where the rectangle leaves the source; at() supplies CLEAR there.
Canvas Canvas::crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) out.set(xx, yy, at(x + xx, y + yy));
  return out;
}

Canvas Canvas::mirrored() const {
  Canvas out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.set(width_ - 1 - x, y, at(x, y));
  return out;
}

void Canvas::replace(uint8_t from, uint8_t to) { std::replace(pixels_.begin(), pixels_.end(), from, to); }

}  // namespace datagen
