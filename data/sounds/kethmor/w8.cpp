// Kethmor's snake: "sf15", its spit, a sharp hiss ending in a wet spatter.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

std::vector<uint8_t> sf15() {
  Noise n(0x15);
  Resonator f1, f2;
  Wave w = synth(0.32, [&](double t) {
    const double hiss = f1.run(n.white(), glide(3200, 2000, t / 0.32), 1200) * 2.2 * attack_release(t, 0.01, 0.2, 0.08);
    const double spat = t > 0.18 ? f2.run(n.white(), 700, 500) * 3 * decay(t - 0.18, 0.04) : 0;
    return hiss + spat;
  });
  return finish_sound(w, 2.0);
}

KVD_SOUND("sf15", sf15);

}  // namespace
