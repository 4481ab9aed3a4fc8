// Varnoks' creature: "sf42" the conveyor walker's snarl and hammer clank.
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

KVD_SOUND("sf42", sf42);

}  // namespace
