/*
 * A coordinate is scaled to lattice cells, wrapped into one period and blended from the four
 * surrounding lattice values. PeriodicFbm adds several such layers, and each of them tiles over
 * the same period, so the sum does too.
 */
#include "data/gen/noise.h"

#include <cmath>

#include "data/gen/rng.h"

namespace datagen {

PeriodicNoise::PeriodicNoise(int period_x, int period_y, int cells_x, int cells_y, uint64_t seed)
    : period_x_(period_x), period_y_(period_y), cells_x_(cells_x), cells_y_(cells_y),
      lattice_(static_cast<size_t>(cells_x) * cells_y) {
  Rng rng(seed);
  for (double& v : lattice_) v = rng.uniform();
}

double PeriodicNoise::value(double x, double y) const {
  double u = x / period_x_ * cells_x_, v = y / period_y_ * cells_y_;
  // Subtracting whole periods with floor also handles negatives: with 8 cells, u = -1 becomes 7.
  u -= std::floor(u / cells_x_) * cells_x_;
  v -= std::floor(v / cells_y_) * cells_y_;
  // The remainder catches a wrapped value that rounding has pushed up to cells_x_ itself.
  const int i0 = static_cast<int>(u) % cells_x_, j0 = static_cast<int>(v) % cells_y_;
  const int i1 = (i0 + 1) % cells_x_, j1 = (j0 + 1) % cells_y_;
  double fu = u - std::floor(u), fv = v - std::floor(v);
  // Smoothstep flattens the slope at lattice points, hiding the cell edges; 0.25 becomes 0.156.
  fu = fu * fu * (3 - 2 * fu);
  fv = fv * fv * (3 - 2 * fv);
  auto at = [&](int i, int j) { return lattice_[static_cast<size_t>(j) * cells_x_ + i]; };
  const double top = at(i0, j0) + (at(i1, j0) - at(i0, j0)) * fu;
  const double bottom = at(i0, j1) + (at(i1, j1) - at(i0, j1)) * fu;
  return top + (bottom - top) * fv;
}

PeriodicFbm::PeriodicFbm(int period_x, int period_y, int cells_x, int cells_y, int octaves,
                         uint64_t seed) {
  for (int o = 0; o < octaves; ++o)
    octaves_.emplace_back(period_x, period_y, cells_x << o, cells_y << o, seed + 7919 * o);
}

double PeriodicFbm::value(double x, double y) const {
  double sum = 0, weight = 1, total = 0;
  for (const PeriodicNoise& n : octaves_) {
    sum += weight * n.value(x, y);
    total += weight;
    weight *= 0.5;
  }
  // Dividing by the weights used, 1.75 for three octaves, keeps the range.
  return sum / total;
}

}  // namespace datagen
