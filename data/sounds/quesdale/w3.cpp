// World 3's creatures: "sf78b" the leaper's yowl, "sf67" the thrower's grunt, "sf43" the
// rider's clicking, "sf75a" the guardian's roar as it strikes.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

// A cat's yowl: a voiced tone through two formants, bending up and back down.
std::vector<uint8_t> sf78b() {
  Osc o, vib;
  Resonator f1, f2;
  Wave w = synth(0.32, [&](double t) {
    const double x = t / 0.32;
    const double pitch = 520 + 480 * std::sin(M_PI * x) * (1 + 0.04 * vib.sine(11));
    const double src = o.saw(pitch);
    return (f1.run(src, 700 + 600 * x, 200) * 3 + f2.run(src, 1900, 300) * 2) * attack_release(t, 0.02, 0.32, 0.1);
  });
  return finish_sound(w, 1.5);
}

// A grunt with the whoosh of the throw.
std::vector<uint8_t> sf67() {
  Osc o;
  Noise n(0x67);
  Resonator f1;
  Wave w = synth(0.26, [&](double t) {
    const double grunt = f1.run(o.saw(glide(130, 90, t / 0.26)), 480, 160) * 4 * decay(t, 0.09);
    const double whoosh = n.low(1800) * std::sin(M_PI * std::min(1.0, t / 0.26)) * 1.4;
    return 0.7 * grunt + 0.5 * whoosh;
  });
  return finish_sound(w, 3.0);
}

// Chitinous clicks, three of them.
std::vector<uint8_t> sf43() {
  Noise n(0x43);
  Osc o;
  Wave w = synth(0.16, [&](double t) {
    const double k = std::fmod(t, 0.05);
    return (0.8 * n.white() * decay(k, 0.004) + 0.4 * o.square(2300) * decay(k, 0.008));
  });
  return finish_sound(w, 3.0);
}

// The guardian's roar: a low rasping voice under grinding noise.
std::vector<uint8_t> sf75a() {
  Osc o, p, vib;
  Noise n(0x75);
  Resonator f1, f2;
  Wave w = synth(0.6, [&](double t) {
    const double x = t / 0.6;
    const double pitch = glide(95, 60, x) * (1 + 0.08 * vib.sine(23));
    const double src = 0.6 * o.saw(pitch) + 0.4 * p.square(pitch * 1.01, 0.3) + 0.5 * n.low(1200);
    const double voice = f1.run(src, 600, 220) * 2.5 + f2.run(src, 1150, 260) * 1.8;
    return std::tanh(voice * 2.5) * attack_release(t, 0.03, 0.6, 0.2);
  });
  return finish_sound(w);
}

KVD_SOUND("sf78b", sf78b);
KVD_SOUND("sf67", sf67);
KVD_SOUND("sf43", sf43);
KVD_SOUND("sf75a", sf75a);

}  // namespace
