// The intro's and the menu's sounds, at 8286 Hz. "intro" plays under the two slides (again
// whenever it has ended), "sf11" with the box picture (through the sound-file player), and the
// menu's three phrases one after the other until a key is pressed: together a slow tune that
// comes round again.
#include <cmath>
#include <initializer_list>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

double note_hz(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

struct Note {
  double at, length;
  int pitch;  // semitones from A4
  double gain;
};

// A plucked square lead with a soft vibrato, each note on its own decaying envelope.
Wave phrase(double seconds, std::initializer_list<Note> notes, double duty, uint64_t seed) {
  Wave out = synth(seconds, [](double) { return 0.0; });
  for (const Note& n : notes) {
    Osc o, sub, vib;
    Wave w = synth(n.length, [&](double t) {
      const double f = note_hz(n.pitch) * (1 + 0.004 * vib.sine(5.5));
      const double env = attack_release(t, 0.01, n.length, 0.12) * (0.55 + 0.45 * decay(t, 0.25));
      return n.gain * env * (0.7 * o.square(f, duty) + 0.3 * sub.triangle(f / 2));
    });
    mix_into(out, w, n.at);
  }
  Noise air(seed);
  for (size_t i = 0; i < out.s.size(); ++i) out.s[i] += static_cast<float>(0.02 * air.low(1200));
  normalise(out);
  return out;
}

// "intro": a rising fanfare over a held low fifth, about 3.2 s.
std::vector<uint8_t> intro() {
  Wave w = phrase(3.2,
                  {{0.00, 0.22, -9, 0.8}, {0.22, 0.22, -5, 0.8}, {0.44, 0.22, -2, 0.8}, {0.66, 0.5, 3, 1.0},
                   {1.20, 0.22, 0, 0.8}, {1.42, 0.22, 3, 0.8}, {1.64, 0.22, 7, 0.9}, {1.86, 1.2, 10, 1.0}},
                  0.35, 0x1A);
  Osc low;
  Wave pad = synth(3.2, [&](double t) { return 0.35 * low.triangle(note_hz(-21)) * attack_release(t, 0.3, 3.2, 0.8); });
  mix_into(w, pad, 0);
  normalise(w);
  return encode_sound(w);
}

// The menu's tune in three phrases; the third comes home.
std::vector<uint8_t> menu1() {
  return encode_sound(phrase(2.4, {{0.0, 0.4, -9, 0.9}, {0.45, 0.4, -2, 0.8}, {0.9, 0.4, 3, 0.8}, {1.35, 0.9, 1, 0.9}},
                             0.5, 0x21));
}
std::vector<uint8_t> menu2() {
  return encode_sound(phrase(2.4, {{0.0, 0.4, -7, 0.9}, {0.45, 0.4, 0, 0.8}, {0.9, 0.4, 5, 0.8}, {1.35, 0.9, 3, 0.9}},
                             0.5, 0x22));
}
std::vector<uint8_t> menu3() {
  return encode_sound(phrase(2.6, {{0.0, 0.4, -5, 0.9}, {0.45, 0.4, -2, 0.8}, {0.9, 0.4, 1, 0.8}, {1.35, 1.1, -9, 0.9}},
                             0.5, 0x23));
}

// "sf11": the box arrives: a swell of air rising into a bright shimmering chime, about 1.8 s.
std::vector<uint8_t> sf11() {
  Noise n(0x11B);
  Resonator r;
  Osc a, b, c;
  Wave w = synth(1.8, [&](double t) {
    const double swell = attack_release(t, 0.5, 0.9, 0.3);
    const double whoosh = r.run(n.white(), glide(300, 2400, std::min(1.0, t / 0.8)), 260) * 3.0 * swell;
    const double ct = t - 0.6;
    const double chime = ct < 0 ? 0
                                : decay(ct, 0.45) * (0.5 * a.sine(note_hz(15)) + 0.3 * b.sine(note_hz(22)) +
                                                     0.25 * c.square(note_hz(27), 0.25));
    return 0.6 * whoosh + chime;
  });
  press(w, 1.6);
  normalise(w);
  return encode_sound(w);
}

KVD_SOUND("intro", intro);
KVD_SOUND("menu1", menu1);
KVD_SOUND("menu2", menu2);
KVD_SOUND("menu3", menu3);
KVD_SOUND("sf11", sf11);

}  // namespace
