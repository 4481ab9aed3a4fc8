// World 6's sounds: "sf72" the gloop's spit (a wet splat), "sf65" the flathead's croak, and
// "sf87" the witch's voice after her second talk, played through the sound-file player (a
// cackling voice under 4 s).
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

// Syllables of a voice: a glottal saw through two moving formants, the pitch rising in each
// cackle.
std::vector<uint8_t> sf87() {
  Osc o, vib;
  Resonator f1, f2, f3;
  const double length = 2.4;
  Wave w = synth(length, [&](double t) {
    const double syllable = std::fmod(t, 0.16) / 0.16;
    const int k = static_cast<int>(t / 0.16);
    const bool laugh = t > 1.3;
    const double pitch = (laugh ? 330 + 120 * syllable : 210 + 40 * std::sin(k * 1.7)) * (1 + 0.03 * vib.sine(6));
    const double vowel = 0.5 + 0.5 * std::sin(k * 2.3);
    const double src = o.saw(pitch);
    const double voice = f1.run(src, 350 + 450 * vowel, 110) * 3 + f2.run(src, 1100 + 900 * (1 - vowel), 180) * 2 +
                         f3.run(src, 2600, 300);
    const double env = std::sin(M_PI * syllable) * (syllable < 0.85 ? 1 : 0.3);
    return voice * env * attack_release(t, 0.02, length, 0.2);
  });
  return finish_sound(w, 1.8);
}

KVD_SOUND("sf72", sf72);
KVD_SOUND("sf65", sf65);
KVD_SOUND("sf87", sf87);

}  // namespace
