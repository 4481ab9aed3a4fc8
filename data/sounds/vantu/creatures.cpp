// Vantu's creatures: "sf44" the desert walker's hiss as it rears to spit, "sf54a" the tracked
// robot's servo whine as it stops.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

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

KVD_SOUND("sf44", sf44);
KVD_SOUND("sf54a", sf54a);

}  // namespace
