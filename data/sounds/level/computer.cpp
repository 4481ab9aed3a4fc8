// "computer": the ship computer's voice, played by the sound-file player while the end
// pictures and the ship's log are shown. The line (computer.txt) is spoken at build time by
// the speech synthesiser; here it is brought to 8286 Hz, its silences trimmed, its low end
// (which the speaker cannot play) taken out and its level pressed up so that it carries on
// the speaker, with a faint ring for a machine's voice and a chirp before it. Without the
// recording a voice-like babble is synthesised instead: vowels through formant filters with
// consonant bursts between them.
#include <algorithm>
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"
#include "data/gen/wav.h"

namespace {

using namespace datagen;

constexpr double MAX_SECONDS = 7.6;  // the file must stay under 65535 bytes
constexpr double SILENCE = 0.02;

Wave trimmed(const Wave& in) {
  size_t first = 0, last = in.s.size();
  while (first < last && std::fabs(in.s[first]) < SILENCE) ++first;
  while (last > first && std::fabs(in.s[last - 1]) < SILENCE) --last;
  Wave out;
  out.rate = in.rate;
  out.s.assign(in.s.begin() + first, in.s.begin() + last);
  return out;
}

Wave speaker_voice(Wave w) {
  normalise(w, 1.0);
  const double a = std::exp(-2 * M_PI * 160 / w.rate);  // one-pole high-pass at 160 Hz
  double prev_in = 0, prev_out = 0;
  Osc ring(w.rate);
  for (size_t i = 0; i < w.s.size(); ++i) {
    const double x = w.s[i];
    prev_out = a * (prev_out + x - prev_in);
    prev_in = x;
    const double pressed = std::tanh(prev_out * 4.5) / std::tanh(4.5);
    w.s[i] = static_cast<float>(pressed * (0.85 + 0.15 * ring.sine(55)));
  }
  return w;
}

Wave chirp() {
  Osc o;
  return synth(0.09, [&](double t) { return 0.7 * o.square(t < 0.045 ? 1320 : 1760, 0.5) * attack_release(t, 0.003, 0.09, 0.01); });
}

// Vowel formants (Hz) of the babble.
constexpr double VOWELS[][2] = {{730, 1090}, {530, 1840}, {300, 2250}, {570, 850}, {440, 1020}, {660, 1700}};

Wave babble() {
  Rng rng(0xC0);
  Wave w;
  for (int word = 0; word < 6; ++word) {
    const int syllables = rng.range(1, 3);
    for (int s = 0; s < syllables; ++s) {
      Noise burst(rng.next());
      w = join(w, synth(0.04, [&](double t) { return 0.5 * burst.low(3000) * decay(t, 0.015); }));
      const auto& v = VOWELS[rng.range(0, 5)];
      Osc glottis;
      Resonator f1, f2;
      const double length = rng.uniform(0.12, 0.22), pitch = 118 - word * 3 + rng.uniform(-6, 6);
      w = join(w, synth(length, [&](double t) {
        const double src = glottis.saw(pitch);
        return (f1.run(src, v[0], 90) * 4 + f2.run(src, v[1], 120) * 2.5) * attack_release(t, 0.02, length, 0.04);
      }));
    }
    w = join(w, synth(0.12, [](double) { return 0.0; }));
  }
  return w;
}

std::vector<uint8_t> computer() {
  Wave voice;
  const std::string& wav = generator_inputs().speech_wav;
  if (!wav.empty() && read_wav(wav, voice)) voice = trimmed(resample(voice, sample_rate(TICKS_8286_HZ)));
  else voice = babble();
  voice = speaker_voice(voice);
  const size_t limit = static_cast<size_t>(MAX_SECONDS * voice.rate);
  if (voice.s.size() > limit) voice.s.resize(limit);
  Wave w = join(join(chirp(), synth(0.12, [](double) { return 0.0; })), voice);
  return finish_sound(w);
}

KVD_SOUND("computer", computer);

}  // namespace
