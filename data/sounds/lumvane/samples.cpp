// Lumvane's creatures: "sf60a" the whirlwind's flare (a crackle of lightning in a rush of
// wind), "sf8" the hopper's bounce off the moor, "sf57a" the mist giant hovering (short: it
// starts again nearly every hovering frame).
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

std::vector<uint8_t> sf60a() {
  Noise wind(0x60A), crack(0x60B);
  Wave w = synth(0.35, [&](double t) {
    const double rush = wind.low(900 + 1500 * t) * std::sin(M_PI * t / 0.35) * 1.6;
    const double k = std::fmod(t, 0.045);
    const double crackle = crack.white() * decay(k, 0.006) * (t < 0.25 ? 1 : 0.3);
    return 0.6 * rush + 0.7 * crackle;
  });
  return finish_sound(w, 2.5);
}

std::vector<uint8_t> sf8() {
  Osc o;
  Wave w = synth(0.2, [&](double t) {
    const double pitch = 180 + 420 * (1 - decay(t, 0.05));
    return o.sine(pitch) * decay(t, 0.08) + 0.3 * o.triangle(pitch * 2) * decay(t, 0.03);
  });
  return finish_sound(w, 1.5);
}

std::vector<uint8_t> sf57a() {
  Osc a, b;
  Noise n(0x57A);
  Wave w = synth(0.09, [&](double t) {
    return (0.5 * a.sine(110) + 0.3 * b.sine(166) + 0.4 * n.low(600)) * attack_release(t, 0.01, 0.09, 0.04);
  });
  return finish_sound(w, 2.0);
}

KVD_SOUND("sf60a", sf60a);
KVD_SOUND("sf8", sf8);
KVD_SOUND("sf57a", sf57a);

}  // namespace
