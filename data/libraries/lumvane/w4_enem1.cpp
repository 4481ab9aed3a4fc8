// "w4-enem1.kvd": Lumvane's creatures under the border's palette, facing left as stored.
//   enem1          the whirlwind travelling: a funnel of grey wind and grit
//   enem2..enem5   its flare: lightning gathering in the funnel, then bursting out of it
//   enem6..enem9   the hopper: a puff of cloud on spindly legs (falling, squashed on the
//                  bounce, curled, stretched rising)
//   enem10         the carrier: a long dark cloud with hooked claws, intangible
//   enem11..enem13 the strike: lightning forking, a flash near the top of the window
//   enem14, enem15 a rain drop falling to the left, and its splash
//   enem16         the bomb weapon: a steel case of delay bombs
// Every frame of one creature has the same size, so it does not jump between frames.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::bias;
namespace base = level::base;

constexpr int WHIRL_W = 36, WHIRL_H = 50;

// The funnel: bands of wind swirling round an axis that leans and narrows to the ground.
// `flare` 0 travelling; 1..4 the flare, lightning brighter in it, 4 bursting out.
Canvas whirlwind(int flare) {
  Canvas c(WHIRL_W, WHIRL_H);
  datagen::Rng rng(0x4E1 + flare);
  for (int y = 2; y < WHIRL_H - 1; ++y) {
    const double t = y / double(WHIRL_H);
    const double half = 3 + 13 * std::pow(1 - t, 1.3) + (flare == 4 ? 3 * (1 - t) : 0);
    const double axis = WHIRL_W / 2.0 + 3 * std::sin(t * 5 + flare);
    for (int x = 3; x < WHIRL_W - 3; ++x) {
      const double d = (x + 0.5 - axis) / half;
      if (std::fabs(d) > 1) continue;
      // The bands: brighter where they turn toward the light, grit in the lower part.
      const double band = 0.5 + 0.5 * std::sin(y * 0.9 + d * 3.5 + flare * 0.7);
      double level = 0.25 + 0.45 * band * (1 - 0.6 * std::fabs(d)) + 0.1 * (1 - t);
      uint8_t colour = datagen::ramp_pick(base::cloud(), level, x, y);
      if (t > 0.7 && rng.chance(0.25)) colour = datagen::ramp_pick(base::earth(), 0.4, x, y);
      if (flare > 0 && band > 0.93 - 0.05 * flare && std::fabs(d) < 0.7)
        colour = flare >= 3 ? level::TEXT : level::visor()[6];
      c.set(x, y, colour);
    }
  }
  // The flare's bolts leaping out of the funnel.
  if (flare >= 2) {
    for (int b = 0; b < flare - 1; ++b) {
      int x = WHIRL_W / 2, y = 8 + b * 9;
      const int dir = b % 2 ? 1 : -1;
      for (int k = 0; k < 6 + 2 * flare; ++k) {
        c.set(x, y, flare == 4 ? level::TEXT : level::visor()[7]);
        x += dir;
        y += rng.range(-1, 1);
      }
    }
    datagen::radial_glow(c, WHIRL_W / 2.0, 16, 2.0 + flare, level::visor(), 1.0, 0.6, false);
  }
  return c;
}

constexpr int HOP_W = 28, HOP_H = 30;

// The hopper: pose 0 falling (legs hanging), 1 squashed on the bounce, 2 curled, 3 rising.
Canvas hopper(int pose) {
  Canvas c(HOP_W, HOP_H);
  const double squash = pose == 1 ? 0.7 : pose == 3 ? 1.15 : 1.0;
  const double cy = pose == 1 ? 17 : 12;
  const auto& leg = base::bark();
  // Legs first, behind the puff.
  if (pose != 2) {
    const double reach = pose == 1 ? 3 : pose == 3 ? 9 : 11;
    datagen::shaded_limb(c, {10, cy + 4}, {7, cy + reach}, 1.3, 0.9, leg, bias(-0.2));
    datagen::shaded_limb(c, {17, cy + 4}, {20, cy + reach}, 1.3, 0.9, leg);
    datagen::shaded_ellipse(c, 6.5, cy + reach + 0.5, 2.0, 1.1, leg);
    datagen::shaded_ellipse(c, 20.5, cy + reach + 0.5, 2.0, 1.1, leg);
  }
  // The puff: three lobes, lit from the upper left.
  const double ry = 7 * squash;
  datagen::shaded_ellipse(c, 18, cy, 7, ry * 0.9, base::cloud(), bias(-0.05));
  datagen::shaded_ellipse(c, 9, cy + 1, 6, ry * 0.85, base::cloud());
  datagen::shaded_ellipse(c, 13.5, cy - 3 * squash, 7, ry, base::cloud(), bias(0.1));
  // Its face looks left: two dark eyes, a grin.
  c.set(8, static_cast<int>(cy - 2), level::OUTLINE);
  c.set(12, static_cast<int>(cy - 2), level::OUTLINE);
  c.set(8, static_cast<int>(cy - 3), level::TEXT);
  c.line(8, static_cast<int>(cy + 2), 11, static_cast<int>(cy + 3), base::stone()[2]);
  return c;
}

Canvas carrier() {
  Canvas c(56, 26);
  datagen::shaded_ellipse(c, 36, 10, 16, 7, base::stone(), bias(-0.15));
  datagen::shaded_ellipse(c, 22, 11, 15, 8, base::stone(), bias(-0.05));
  datagen::shaded_ellipse(c, 12, 12, 9, 6, base::stone());
  datagen::shaded_ellipse(c, 29, 7, 10, 5, base::cloud(), bias(-0.1));
  // Hooked claws hanging under it, the front one open to take the hopper.
  for (double x : {14.0, 26.0}) {
    datagen::shaded_limb(c, {x, 17}, {x - 2, 22}, 1.4, 1.0, base::bark());
    c.line(static_cast<int>(x - 2), 22, static_cast<int>(x - 4), 21, base::bark()[1]);
  }
  // Yellow eyes in the leading edge.
  c.set(7, 10, level::gold()[7]);
  c.set(10, 10, level::gold()[7]);
  return c;
}

constexpr int STRIKE_W = 28, STRIKE_H = 60;

// Lightning: a jagged bolt from the top, forking more in each frame.
Canvas strike(int n) {
  Canvas c(STRIKE_W, STRIKE_H);
  datagen::Rng rng(0x4E5);
  auto bolt = [&](int x, int y0, int length, uint8_t core, uint8_t halo) {
    int y = y0;
    for (int k = 0; k < length && y < STRIKE_H - 1; ++k) {
      c.set(x - 1, y, halo);
      c.set(x + 1, y, halo);
      c.set(x, y, core);
      ++y;
      x += rng.range(-1, 1);
      if (x < 4) x = 4;
      if (x > STRIKE_W - 5) x = STRIKE_W - 5;
    }
  };
  bolt(14, 1, 20 + 18 * n, level::TEXT, level::visor()[5]);
  if (n >= 1) bolt(12, 16, 24, level::TEXT, level::visor()[4]);
  if (n >= 2) {
    bolt(18, 24, 30, level::TEXT, level::visor()[4]);
    datagen::radial_glow(c, 14, 5, 5, level::visor(), 0.9, 0.5, false);
  }
  return c;
}

constexpr int DROP_W = 14, DROP_H = 12;

Canvas raindrop(bool splash) {
  Canvas c(DROP_W, DROP_H);
  const auto& w = base::water();
  if (!splash) {
    // A streak slanting down to the left, its head the brightest.
    for (int k = 0; k < 7; ++k) c.set(10 - k, 2 + k, datagen::ramp_pick(w, 0.35 + 0.09 * k, 10 - k, 2 + k, false));
    c.set(3, 9, w[14]);
    c.set(4, 9, w[12]);
  } else {
    // A crown of water on the floor.
    c.line(3, 10, 10, 10, w[10]);
    c.set(3, 8, w[12]);
    c.set(5, 7, w[14]);
    c.set(8, 7, w[14]);
    c.set(10, 8, w[12]);
    c.set(6, 9, w[8]);
    c.set(7, 9, w[8]);
  }
  return c;
}

Canvas bombs_item() {
  Canvas c(26, 22);
  datagen::shaded_polygon(c, {{3, 8}, {22, 8}, {22, 20}, {3, 20}}, level::steel(), 1.5);
  for (double x : {8.0, 13.0, 18.0}) {
    datagen::shaded_ellipse(c, x, 7, 3.0, 3.0, level::grey(), bias(-0.1));
    c.line(static_cast<int>(x), 4, static_cast<int>(x) + 1, 2, level::gold()[5]);
    c.set(static_cast<int>(x) + 1, 1, level::fire()[14]);
  }
  c.fill_rect(6, 13, 14, 2, level::BOMB_BAR);
  return c;
}

std::vector<datagen::NamedPicture> w4_enem1() {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  auto sprite = [&](int n, const Canvas& c) {
    out.push_back(datagen::sprite_picture(datagen::numbered_name("enem", n), c, p, level::OUTLINE));
  };
  for (int f = 0; f <= 4; ++f) sprite(1 + f, whirlwind(f));
  for (int pose = 0; pose < 4; ++pose) sprite(6 + pose, hopper(pose));
  sprite(10, carrier());
  for (int n = 0; n < 3; ++n) sprite(11 + n, strike(n));
  sprite(14, raindrop(false));
  sprite(15, raindrop(true));
  sprite(16, bombs_item());
  return out;
}

KVD_LIBRARY("w4-enem1.kvd", w4_enem1);

}  // namespace
