// "door": the hatch of a walk-in door sliding, a short pneumatic hiss over a servo's whine.
// The door layer starts it at each step of the panel while no other sound plays, so it is
// heard about once for the opening and once for the closing.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

std::vector<uint8_t> door() {
  constexpr double LENGTH_S = 0.45;
  Osc servo, wobble, knock;
  Noise hiss(0xD00);
  Resonator body;
  Wave w = synth(LENGTH_S, [&](double t) {
    const double x = t / LENGTH_S;
    const double whine = servo.square(glide(240, 420, x) * (1 + 0.02 * wobble.sine(17)), 0.35);
    const double air = body.run(hiss.white(), 2200 - 900 * x, 900) * 3.0;
    const double clunk = knock.triangle(90) * decay(std::max(0.0, t - 0.38), 0.02) * (t > 0.38 ? 1 : 0);
    return (0.35 * whine + 0.6 * air) * attack_release(t, 0.02, LENGTH_S, 0.1) + 0.7 * clunk;
  });
  return finish_sound(w, 2.0);
}

KVD_SOUND("door", door);

}  // namespace
