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
// The pressing of the voice, and its ring: a 55 Hz swell of 15 % in the level.
constexpr double VOICE_DRIVE = 4.5;
constexpr double RING_HZ = 55;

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
  if (!wav.empty() && read_wav(wav, voice))
    voice = trim_silences(resample(voice, sample_rate(TICKS_8286_HZ)));
  else
    voice = babble();
  Osc ring(voice.rate);
  voice = speech_for_speaker(voice, VOICE_DRIVE,
                             [&ring] { return 0.85 + 0.15 * ring.sine(RING_HZ); });
  const size_t limit = static_cast<size_t>(MAX_SECONDS * voice.rate);
  if (voice.s.size() > limit) voice.s.resize(limit);
  Wave w = join(join(chirp(), synth(0.12, [](double) { return 0.0; })), voice);
  return finish_sound(w);
}

KVD_SOUND("computer", computer);

}  // namespace
