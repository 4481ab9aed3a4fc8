// World 7's creatures: "sf42" the conveyor walker's snarl and hammer clank, "sf44" the desert
// walker's hiss as it rears to spit, "sf54a" the tracked robot's servo whine as it stops, "sf50"
// the regenerating walker's wet gurgle (the last robot's stop uses it too).
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

// A short growl, then two clanks of a hammer on metal.
std::vector<uint8_t> sf42() {
  Osc o, vib;
  Noise n(0x42);
  Resonator f1, ring1, ring2;
  Wave w = synth(0.42, [&](double t) {
    const double growl = f1.run(o.saw(glide(150, 110, t / 0.2)) * (1 + 0.3 * vib.sine(31)), 520, 180) *
                         3 * attack_release(t, 0.01, 0.2, 0.08);
    double clank = 0;
    for (double at : {0.2, 0.31}) {
      if (t < at) continue;
      const double k = t - at;
      clank += (ring1.run(n.white(), 1850, 60) * 4 + ring2.run(n.white(), 2900, 90) * 3) * decay(k, 0.03);
    }
    return 0.6 * growl + 0.6 * clank;
  });
  return finish_sound(w, 2.0);
}

// A hiss that rises, with a throaty click at its start.
std::vector<uint8_t> sf44() {
  Noise n(0x44);
  Osc o;
  Wave w = synth(0.34, [&](double t) {
    const double x = t / 0.34;
    const double hiss = n.low(2200 + 1600 * x) * attack_release(t, 0.05, 0.34, 0.1) * 1.6;
    const double click = o.square(190) * decay(t, 0.02);
    return 0.8 * hiss + 0.4 * click;
  });
  return finish_sound(w, 3.0);
}

// A servo winding down, with the clunk of the tracks stopping.
std::vector<uint8_t> sf54a() {
  Osc o, p;
  Noise n(0x54);
  Resonator body;
  Wave w = synth(0.4, [&](double t) {
    const double x = t / 0.4;
    const double whine = (0.6 * o.square(glide(900, 300, x), 0.3) + 0.3 * p.sine(glide(1800, 600, x))) *
                         attack_release(t, 0.01, 0.4, 0.12);
    const double clunk = body.run(n.white(), 160, 60) * 5 * decay(std::max(0.0, t - 0.28), 0.03) *
                         (t > 0.28 ? 1 : 0);
    return 0.5 * whine + 0.6 * clunk;
  });
  return finish_sound(w, 1.5);
}

// Bubbles through something thick: a few wobbling pitches over low noise.
std::vector<uint8_t> sf50() {
  Osc o;
  Noise n(0x50);
  Resonator f1;
  Wave w = synth(0.5, [&](double t) {
    const double k = std::fmod(t, 0.083);
    const double bubble = o.sine(260 + 900 * k / 0.083 + 80 * std::sin(t * 40)) * decay(k, 0.025);
    const double goo = f1.run(n.white(), 300, 120) * 2.5;
    return (0.7 * bubble + 0.4 * goo) * attack_release(t, 0.02, 0.5, 0.12);
  });
  return finish_sound(w, 2.0);
}

KVD_SOUND("sf42", sf42);
KVD_SOUND("sf44", sf44);
KVD_SOUND("sf54a", sf54a);
KVD_SOUND("sf50", sf50);

}  // namespace
