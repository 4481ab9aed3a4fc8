// Gorv's creatures: "sf50" the regenerating walker's wet gurgle (the last robot's stop uses it
// too).
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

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

KVD_SOUND("sf50", sf50);

}  // namespace
