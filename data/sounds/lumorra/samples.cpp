// Lumorra's creatures: "sf85a" the marsh wasp's buzz, "burp1" the glue bulb's gulp as it
// snaps, "sf77a" the drachnid's hiss as it hangs to spit.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

// A wasp going by: a buzzing saw fluttering with its wings, swelling and fading.
std::vector<uint8_t> sf85a() {
  Osc o, wing;
  Resonator f1;
  Wave w = synth(0.4, [&](double t) {
    const double x = t / 0.4;
    const double pitch = 210 + 40 * std::sin(M_PI * x);
    const double buzz = o.saw(pitch) * (0.6 + 0.4 * wing.sine(37));
    return f1.run(buzz, 900, 500) * 3 * std::sin(M_PI * x);
  });
  return finish_sound(w, 2.0);
}

// A wet gulp: a low voiced bubble falling in pitch, with a smack at its start.
std::vector<uint8_t> burp1() {
  Osc o;
  Noise n(0xB1);
  Resonator f1, f2;
  Wave w = synth(0.34, [&](double t) {
    const double x = t / 0.34;
    const double src = o.saw(glide(140, 70, x));
    const double voice = f1.run(src, glide(700, 350, x), 180) * 3 + f2.run(src, 1300, 250);
    const double smack = n.white() * decay(t, 0.01);
    return voice * attack_release(t, 0.01, 0.34, 0.12) + 0.6 * smack;
  });
  return finish_sound(w, 2.5);
}

// The spider's hiss: breathy noise through a narrowing band, with a chitter of fangs.
std::vector<uint8_t> sf77a() {
  Noise n(0x77);
  Osc click;
  Resonator f1;
  Wave w = synth(0.55, [&](double t) {
    const double x = t / 0.55;
    const double hiss = f1.run(n.white(), glide(2600, 1500, x), 900) * 2.5;
    const double k = std::fmod(t, 0.06);
    const double chitter = t < 0.25 ? click.square(1700) * decay(k, 0.006) : 0;
    return (hiss + 0.5 * chitter) * attack_release(t, 0.03, 0.55, 0.2);
  });
  return finish_sound(w, 2.0);
}

KVD_SOUND("sf85a", sf85a);
KVD_SOUND("burp1", burp1);
KVD_SOUND("sf77a", sf77a);

}  // namespace
