// "open4" .. "open7": the four phrases the world-6 end scene plays in turn, round after round
// (the title pages and the ship's last scene play them too, eight to a page, so their lengths
// set those pages' pace). Together they make one slow tune on a plucked, bell-like voice with
// a drone under it: about 1.2 s each.
#include <cmath>
#include <vector>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

constexpr double NOTE_S = 0.3;

// A phrase of four notes (semitones above A3), each a pluck decaying over the drone.
Wave phrase(std::vector<int> notes, int drone) {
  Osc drone_osc, drone_fifth;
  std::vector<Osc> voices(notes.size());
  const double length = NOTE_S * notes.size();
  return synth(length, [&](double t) {
    double out = 0.25 * drone_osc.triangle(110 * std::pow(2.0, drone / 12.0)) +
                 0.15 * drone_fifth.triangle(165 * std::pow(2.0, drone / 12.0));
    for (size_t i = 0; i < notes.size(); ++i) {
      const double start = NOTE_S * i;
      const double hz = 220 * std::pow(2.0, notes[i] / 12.0);
      const double v = voices[i].sine(hz) + 0.3 * voices[i].square(hz * 2, 0.3);
      if (t >= start) out += 0.8 * v * decay(t - start, 0.18);
    }
    return out * attack_release(t, 0.01, length, 0.05);
  });
}

std::vector<uint8_t> open4() { return finish_sound(phrase({0, 3, 7, 10}, 0), 1.2); }
std::vector<uint8_t> open5() { return finish_sound(phrase({8, 7, 3, 5}, -4), 1.2); }
std::vector<uint8_t> open6() { return finish_sound(phrase({3, 7, 12, 10}, -2), 1.2); }
std::vector<uint8_t> open7() { return finish_sound(phrase({7, 5, 3, 0}, 0), 1.2); }

KVD_SOUND("open4", open4);
KVD_SOUND("open5", open5);
KVD_SOUND("open6", open6);
KVD_SOUND("open7", open7);

}  // namespace
