// The ship story's sounds: "ssss", one step of the turning ship (a short soft whoosh over the
// drive's hum; it plays about a hundred times, each image of the ship held for one playing),
// and "sss", the ship's log speaking before each story panel.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"
#include "data/sounds/title/spoken.h"

namespace {

using namespace datagen;

constexpr double STEP_SECONDS = 0.13;

std::vector<uint8_t> ship_step() {
  Noise air(0x5555);
  Osc hum;
  Wave w = synth(STEP_SECONDS, [&](double t) {
    const double f = t / STEP_SECONDS;
    const double whoosh = air.low(900 + 1800 * std::sin(M_PI * f)) * std::sin(M_PI * f);
    return 0.6 * whoosh + 0.35 * hum.triangle(glide(110, 82, f)) * attack_release(t, 0.006, STEP_SECONDS, 0.03);
  });
  return finish_sound(w, 2.0);
}

std::vector<uint8_t> ship_log() {
  Wave chirp = synth(0.08, [o = Osc()](double t) mutable { return 0.6 * o.square(t < 0.04 ? 988 : 1319, 0.5); });
  Wave w = join(join(chirp, synth(0.1, [](double) { return 0.0; })),
                voices::spoken({"Ship's log, Kestrel. Entry recorded.", 32, 135, 6.5, 0x5155}));
  return finish_sound(w);
}

KVD_SOUND("ssss", ship_step);
KVD_SOUND("sss", ship_log);

}  // namespace
