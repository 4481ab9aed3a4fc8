// Tileable value noise: a lattice of seeded random values that repeats every period_x by
// period_y pixels, smoothly interpolated, and its sum over octaves. Landscapes that must wrap
// without a seam are built from it.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

class PeriodicNoise {
 public:
  // The lattice has `cells_x` x `cells_y` cells over one period.
  PeriodicNoise(int period_x, int period_y, int cells_x, int cells_y, uint64_t seed);
  // 0..1 at (x, y); value(x + period_x, y) == value(x, y), likewise in y.
  double value(double x, double y) const;

 private:
  int period_x_, period_y_, cells_x_, cells_y_;
  std::vector<double> lattice_;
};

// Octaves of periodic noise, each with twice the cells and half the weight; 0..1.
class PeriodicFbm {
 public:
  PeriodicFbm(int period_x, int period_y, int cells_x, int cells_y, int octaves, uint64_t seed);
  double value(double x, double y) const;

 private:
  std::vector<PeriodicNoise> octaves_;
};

}  // namespace datagen
