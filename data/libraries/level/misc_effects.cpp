// The fire of "misc.kvd": explosion frames "exp1.pcx" .. "exp3.pcx", growing from a flash to a
// fireball with smoke (used for deaths, impacts, the bomb's blast and the screen clear), and the
// jets flame "jets.pcx" that hangs under the flying hero (42 wide, centred under his boots when
// drawn at his x - 5).
#include <algorithm>
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/level/level.h"

namespace misc {
namespace {

using datagen::Canvas;

struct Blob {
  double x, y, r;
};

// Heat from overlapping blobs: 1 at a blob's centre, 0 at its edge.
double heat_at(const std::vector<Blob>& blobs, double x, double y) {
  double h = 0;
  for (const Blob& b : blobs) h = std::max(h, 1.0 - std::hypot(x - b.x, y - b.y) / b.r);
  return h;
}

Canvas explosion(int size, int stage, uint64_t seed) {
  Canvas c(size, size);
  datagen::Rng rng(seed);
  const double centre = size / 2.0, reach = size / 2.0 - 3.5;
  // Smoke first (the largest frame only), then the fire over it.
  if (stage == 3) {
    for (int i = 0; i < 9; ++i) {
      const double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0.45, 0.7) * reach;
      const double r = rng.uniform(0.22, 0.32) * reach;
      datagen::Shade smoke;
      smoke.bias = -0.25;
      datagen::shaded_ellipse(c, centre + std::cos(a) * d, centre + std::sin(a) * d, r, r,
                              datagen::Ramp(level::grey().begin(), level::grey().begin() + 7), smoke);
    }
  }
  std::vector<Blob> blobs{{centre, centre, reach * (stage == 1 ? 0.8 : 0.72)}};
  const int count = 4 + 3 * stage;
  for (int i = 0; i < count; ++i) {
    const double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0.2, 0.55) * reach;
    blobs.push_back({centre + std::cos(a) * d, centre + std::sin(a) * d, rng.uniform(0.3, 0.45) * reach});
  }
  const double brightness = stage == 1 ? 1.15 : stage == 2 ? 1.0 : 0.85;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double h = heat_at(blobs, x + 0.5, y + 0.5);
      if (h <= 0.02) continue;
      const double jitter = rng.uniform(-0.08, 0.08);
      c.set(x, y, datagen::ramp_pick(level::fire(), std::pow(h, 0.65) * brightness + jitter + 0.12, x, y));
    }
  // Sparks thrown out.
  for (int i = 0; i < 3 + 3 * stage; ++i) {
    const double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0.75, 1.0) * reach;
    c.set(static_cast<int>(centre + std::cos(a) * d), static_cast<int>(centre + std::sin(a) * d), level::fire()[13]);
  }
  return c;
}

Canvas jets_flame() {
  constexpr int W = 42, H = 18;
  Canvas c(W, H);
  datagen::Rng rng(0x7E75);
  const double tongues[2] = {18.0, 24.0};
  for (int y = 0; y < H; ++y) {
    const double down = y / double(H - 1);
    for (int x = 0; x < W; ++x) {
      double h = -1;
      for (double t : tongues) {
        const double half = 5.2 * std::pow(1.0 - down, 0.8) + 0.8;
        h = std::max(h, (1.0 - std::fabs(x + 0.5 - t) / half) * std::pow(1.0 - down, 0.6));
      }
      if (h <= 0) continue;
      h += rng.uniform(-0.12, 0.12) * down;
      if (h <= 0.05) continue;
      c.set(x, y, datagen::ramp_pick(level::fire(), 0.25 + h * 0.85, x, y));
    }
  }
  return c;
}

}  // namespace

namespace {

std::vector<datagen::NamedPicture> effect_pictures() {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  for (int stage = 1; stage <= 3; ++stage)
    out.push_back(datagen::checked_sprite_picture(datagen::numbered_name("exp", stage),
                                                  explosion(16 + 8 * stage, stage, 0xE0 + stage), p));
  out.push_back(datagen::checked_sprite_picture("jets.pcx", jets_flame(), p));
  return out;
}

// "misc.kvd" part 2: the explosions and flames.
KVD_LIBRARY_PART("misc.kvd", datagen::PART_LEVEL + 2, effect_pictures);

}  // namespace

}  // namespace misc
