// The credits' sounds: "boing" after each page (a plucked spring that bounces down in pitch,
// played through the sound-file player), and "sf87", the closing line spoken three times over
// the last page (world 6's boss speaks it too).
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"
#include "data/sounds/title/spoken.h"

namespace {

using namespace datagen;

constexpr double BOING_SECONDS = 0.55;

std::vector<uint8_t> boing() {
  Osc spring, wobble;
  Wave w = synth(BOING_SECONDS, [&](double t) {
    const double f = t / BOING_SECONDS;
    const double pitch = glide(520, 150, std::min(1.0, f * 1.6)) * (1 + 0.08 * wobble.sine(17));
    return spring.triangle(pitch) * decay(t, 0.2) * attack_release(t, 0.002, BOING_SECONDS, 0.05);
  });
  return finish_sound(w);
}

std::vector<uint8_t> closing_line() {
  return finish_sound(voices::spoken({"Until we meet again.", 18, 120, 3.0, 0x87}));
}

KVD_SOUND("boing", boing);
KVD_SOUND("sf87", closing_line);

}  // namespace
