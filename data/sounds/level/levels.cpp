// The sounds every level program loads, at 8286 Hz. Those the game waits for (deaths, the
// pick-ups and refill steps, the beam's frames) are short: the beam shows each of its nine
// frames for one "sf11a", an energy refill plays "sf33" up to 25 times in a row.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

// "mfir": the shot, a bright zap falling fast.
std::vector<uint8_t> mfir() {
  Osc o;
  Noise n(0x11);
  Wave w = synth(0.14, [&](double t) {
    const double f = glide(1900, 320, t / 0.14);
    return 0.75 * o.square(f, 0.3) * decay(t, 0.05) + 0.3 * n.white() * decay(t, 0.012);
  });
  return finish_sound(w, 1.5);
}

// "sf36s": a plain shot's small impact, a crack of noise with a low knock.
std::vector<uint8_t> sf36s() {
  Osc o;
  Noise n(0x12);
  Wave w = synth(0.11, [&](double t) {
    return 0.8 * n.low(2600) * decay(t, 0.025) + 0.6 * o.triangle(glide(260, 120, t / 0.11)) * decay(t, 0.04);
  });
  return finish_sound(w, 3.0);
}

// "sf36l": an explosion: a thump, then rumbling noise dying away.
std::vector<uint8_t> sf36l() {
  Osc o;
  Noise n(0x13), m(0x14);
  Wave w = synth(0.42, [&](double t) {
    const double rumble = n.low(900) * 2.2 * decay(t, 0.13);
    const double thump = o.square(glide(140, 45, t / 0.25), 0.5) * decay(t, 0.06);
    const double crackle = (m.white() > 0.93 ? 1.0 : 0.0) * decay(t, 0.15);
    return 0.8 * rumble + 0.55 * thump + 0.35 * crackle;
  });
  return finish_sound(w, 3.5);
}

// "sf69a": the hero is hit: a buzzing yelp that drops.
std::vector<uint8_t> sf69a() {
  Osc o, vib;
  Wave w = synth(0.2, [&](double t) {
    const double f = glide(720, 240, t / 0.2) * (1 + 0.06 * vib.sine(38));
    return o.square(f, 0.4) * attack_release(t, 0.005, 0.2, 0.08);
  });
  return finish_sound(w);
}

// "sf11a": one beam frame: a short shimmer (nine in a row make the beam, about 1.1 s).
std::vector<uint8_t> sf11a() {
  Osc a, b, trem;
  Wave w = synth(0.12, [&](double t) {
    const double shimmer = 0.5 + 0.5 * trem.square(60);
    return (0.6 * a.sine(glide(1500, 1900, t / 0.12)) + 0.4 * b.triangle(2850)) * shimmer *
           attack_release(t, 0.01, 0.12, 0.04);
  });
  return finish_sound(w);
}

// "sf11b": the beam's close and the great pick-ups: a rising three-note chime.
std::vector<uint8_t> sf11b() {
  Wave w = synth(0.48, [](double) { return 0.0; });
  const double notes[3] = {784, 1047, 1568};
  for (int i = 0; i < 3; ++i) {
    Osc o, h;
    const Wave note = synth(0.26, [&](double t) {
      return (0.7 * o.triangle(notes[i]) + 0.3 * h.sine(notes[i] * 2)) * decay(t, 0.09) * attack_release(t, 0.004, 0.26, 0.02);
    });
    mix_into(w, note, i * 0.1);
  }
  return finish_sound(w);
}

// A pick-up blip: a quick sweep between two pitches.
Wave blip(double from, double to, double seconds, double duty) {
  Osc o;
  return synth(seconds, [&](double t) {
    return o.square(glide(from, to, t / seconds), duty) * attack_release(t, 0.004, seconds, seconds * 0.4);
  });
}

// "sf33": energy (and each +10 of a refill): a bright rising blip.
std::vector<uint8_t> sf33() {
  return finish_sound(blip(620, 1450, 0.09, 0.5));
}

// "sf9": salt shots: a glassy ping.
std::vector<uint8_t> sf9() {
  Osc a, b;
  Wave w = synth(0.13, [&](double t) { return (0.7 * a.sine(2093) + 0.3 * b.sine(3136)) * decay(t, 0.035); });
  return finish_sound(w, 2.0);
}

// "sf32a": bombs: two low knocks.
std::vector<uint8_t> sf32a() {
  return finish_sound(join(blip(330, 300, 0.055, 0.5), blip(440, 400, 0.065, 0.5)));
}

// "sf55a": missiles: a two-step rising call.
std::vector<uint8_t> sf55a() {
  return finish_sound(join(blip(880, 900, 0.06, 0.25), blip(1175, 1250, 0.075, 0.25)));
}

// "sf87a": the shard: a long sparkling rise.
std::vector<uint8_t> sf87a() {
  Osc a, b, trem;
  Wave w = synth(0.5, [&](double t) {
    const double f = glide(400, 2400, t / 0.5);
    return (0.6 * a.triangle(f) + 0.4 * b.square(f * 1.5, 0.5)) * (0.6 + 0.4 * trem.sine(18)) *
           attack_release(t, 0.02, 0.5, 0.12);
  });
  return finish_sound(w);
}

KVD_SOUND("mfir", mfir);
KVD_SOUND("sf36s", sf36s);
KVD_SOUND("sf36l", sf36l);
KVD_SOUND("sf69a", sf69a);
KVD_SOUND("sf11a", sf11a);
KVD_SOUND("sf11b", sf11b);
KVD_SOUND("sf33", sf33);
KVD_SOUND("sf9", sf9);
KVD_SOUND("sf32a", sf32a);
KVD_SOUND("sf55a", sf55a);
KVD_SOUND("sf87a", sf87a);

}  // namespace
