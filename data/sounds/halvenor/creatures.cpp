// Halvenor's creatures: "sf54b" a flier's hum as it drifts, "sf83" the fire hound's bark when it
// turns.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

// A soft warbling hum that swells and fades, like air through a bell.
std::vector<uint8_t> sf54b() {
  Osc o, p, wob;
  Noise n(0x54);
  Wave w = synth(0.5, [&](double t) {
    const double f = 330 * (1 + 0.08 * wob.sine(7));
    const double tone = 0.6 * o.sine(f) + 0.3 * p.triangle(f * 1.5);
    return (tone + 0.2 * n.low(900)) * std::sin(M_PI * t / 0.5);
  });
  return finish_sound(w, 2.0);
}

// Two short rasping barks with a crackle of flame.
std::vector<uint8_t> sf83() {
  Osc o;
  Noise n(0x83), m(0x84);
  Resonator f1, f2;
  Wave w = synth(0.34, [&](double t) {
    const double k = std::fmod(t, 0.17);
    const double pitch = glide(300, 170, k / 0.17);
    const double src = o.saw(pitch) + 0.6 * n.low(2000);
    const double bark = (f1.run(src, 800, 260) * 2.5 + f2.run(src, 1700, 300) * 1.5) * attack_release(k, 0.01, 0.15, 0.07);
    const double crackle = (m.white() > 0.9 ? 0.5 : 0.0) * decay(t, 0.2);
    return std::tanh(bark * 2) + crackle;
  });
  return finish_sound(w, 1.5);
}

KVD_SOUND("sf54b", sf54b);
KVD_SOUND("sf83", sf83);

}  // namespace
