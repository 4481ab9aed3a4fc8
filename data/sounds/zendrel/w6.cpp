// Zendrel's sounds: "sf72" the gloop's spit (a wet splat), "sf65" the flathead's croak. (The
// witch's voice after her second talk, "sf87", is the closing line the credits speak too: see
// sounds/credits/.)
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

std::vector<uint8_t> sf72() {
  Noise n(0x72);
  Osc o;
  Wave w = synth(0.22, [&](double t) {
    return (n.low(1400) * 1.5 + 0.5 * o.sine(glide(500, 120, t / 0.22))) * decay(t, 0.06);
  });
  return finish_sound(w, 2.5);
}

std::vector<uint8_t> sf65() {
  Osc o;
  Resonator f;
  Wave w = synth(0.3, [&](double t) {
    const double pulse = std::fmod(t, 0.05) < 0.03 ? 1 : 0.2;
    return f.run(o.saw(90 + 30 * std::sin(t * 20)), 420, 120) * 4 * pulse * attack_release(t, 0.01, 0.3, 0.08);
  });
  return finish_sound(w, 2.0);
}

KVD_SOUND("sf72", sf72);
KVD_SOUND("sf65", sf65);

}  // namespace
