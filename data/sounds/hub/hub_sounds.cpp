// The hub's sounds at 8286 Hz: the hole's rushing ("sf1", longer than the hole's opening), the
// approach's swelling drone ("sf20", about as long as the approach), the laser ("sf34"), the
// bridge hum ("sf13", short: every shot and every hit waits for the rest of it) and a hit on the
// hull ("hit").
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

std::vector<uint8_t> sf1() {
  Noise n(0x5F1);
  Osc o;
  Wave w = synth(1.3, [&](double t) {
    const double f = glide(90, 900, t / 1.3);
    return 0.7 * n.low(400 + 2400 * t / 1.3) * attack_release(t, 0.2, 1.3, 0.4) +
           0.4 * o.saw(f) * attack_release(t, 0.05, 1.3, 0.3);
  });
  press(w, 2.5);
  normalise(w);
  return encode_sound(w);
}

std::vector<uint8_t> sf20() {
  Osc a, b;
  Wave w = synth(2.0, [&](double t) {
    const double f = glide(60, 180, t / 2.0);
    return (0.6 * a.square(f, 0.4) + 0.4 * b.triangle(f * 1.51)) * attack_release(t, 0.6, 2.0, 0.4);
  });
  press(w, 1.8);
  normalise(w);
  return encode_sound(w);
}

std::vector<uint8_t> sf34() {
  Osc o;
  Wave w = synth(0.16, [&](double t) {
    return o.square(glide(2400, 500, t / 0.16), 0.5) * decay(t, 0.06);
  });
  normalise(w);
  return encode_sound(w);
}

// The hum: a low throb short enough that a shot or a hit never waits long for it.
std::vector<uint8_t> sf13() {
  Osc a, b;
  Wave w = synth(0.22, [&](double t) {
    return (0.6 * a.triangle(55) + 0.4 * b.square(110, 0.3)) * attack_release(t, 0.03, 0.22, 0.06);
  });
  press(w, 2.0);
  normalise(w, 0.6);
  return encode_sound(w);
}

std::vector<uint8_t> hit() {
  Noise n(0x417);
  Osc o;
  Wave w = synth(0.3, [&](double t) {
    return 0.9 * n.low(1800) * decay(t, 0.08) + 0.6 * o.square(glide(180, 50, t / 0.3), 0.5) * decay(t, 0.1);
  });
  press(w, 3.0);
  normalise(w);
  return encode_sound(w);
}

KVD_SOUND("sf1", sf1);
KVD_SOUND("sf20", sf20);
KVD_SOUND("sf34", sf34);
KVD_SOUND("sf13", sf13);
KVD_SOUND("hit", hit);

}  // namespace
