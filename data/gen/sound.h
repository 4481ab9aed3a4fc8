// Sound synthesis for the game's sound files: a wave of float samples in -1..1 at the file's
// rate, oscillators that keep their phase through pitch sweeps, seeded noise, filters and
// envelopes, and the wave's pulse widths in the sound-file format (format/sound_file.h: a
// 32-byte header whose byte 5 is the driver ticks per sample, then one pulse width 1..72 per
// sample, then a single 0 byte).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/gen/rng.h"
#include "format/sound_file.h"

namespace datagen {

// The rates the game's files use: the driver's tick rate over the ticks each sample is held.
constexpr uint8_t TICKS_8286_HZ = 2;
constexpr uint8_t TICKS_5524_HZ = 3;
constexpr int SOUND_FILE_LIMIT_BYTES = 65535;        // the loader's 16-bit length + 1

inline double sample_rate(uint8_t ticks) { return static_cast<double>(snd::DRIVER_TICK_HZ) / ticks; }

struct Wave {
  double rate = sample_rate(TICKS_8286_HZ);
  std::vector<float> s;
  double seconds() const { return s.size() / rate; }
};

// `seconds` of samples, each fn(t) with t the time in seconds.
Wave synth(double seconds, const std::function<double(double t)>& fn,
           double rate = sample_rate(TICKS_8286_HZ));
// a followed by b.
Wave join(const Wave& a, const Wave& b);
// b added into a from `at` seconds on (a grows as needed).
void mix_into(Wave& a, const Wave& b, double at, double gain = 1.0);

// An oscillator whose phase carries on when its frequency changes.
class Osc {
 public:
  explicit Osc(double rate = sample_rate(TICKS_8286_HZ)) : rate_(rate) {}
  double sine(double hz);
  double square(double hz, double duty = 0.5);
  double saw(double hz);
  double triangle(double hz);

 private:
  double step(double hz);
  double rate_, phase_ = 0;
};

// Seeded white noise and a low-passed version of it.
class Noise {
 public:
  explicit Noise(uint64_t seed, double rate = sample_rate(TICKS_8286_HZ)) : rng_(seed), rate_(rate) {}
  double white() { return rng_.uniform() * 2 - 1; }
  double low(double cutoff_hz);

 private:
  Rng rng_;
  double rate_, state_ = 0;
};

// A two-pole band-pass resonator (for formants and ringing bodies).
class Resonator {
 public:
  explicit Resonator(double rate = sample_rate(TICKS_8286_HZ)) : rate_(rate) {}
  double run(double in, double centre_hz, double bandwidth_hz);

 private:
  double rate_, y1_ = 0, y2_ = 0;
};

// Envelopes and curves over t in seconds.
double decay(double t, double tau);  // e^(-t / tau)
double attack_release(double t, double attack, double length, double release);
double glide(double from, double to, double fraction);  // exponential sweep, fraction 0..1

// Soft clipping that presses the quiet parts up (tanh with the given drive, peak kept at 1):
// noisy sounds carry on the speaker as loud as the tonal ones.
void press(Wave& w, double drive);

// Peak-normalised to `peak`, with 3 ms fades at both ends so no sound starts or ends in a click.
void normalise(Wave& w, double peak = 0.95);

// Speech for the speaker (the ship computer, the title's voices). trim_silences: a recording
// without the silences at its ends (samples quieter than SPEECH_SILENCE of full scale).
// speech_for_speaker: the line brought to full scale, its low end (which the speaker cannot
// play) taken out by a one-pole high-pass at SPEAKER_LOW_CUT_HZ, its level pressed up by a tanh
// of `drive`, and each sample then multiplied by ring() when a ring is given (a machine's voice).
constexpr double SPEECH_SILENCE = 0.02;
constexpr double SPEAKER_LOW_CUT_HZ = 160;
Wave trim_silences(const Wave& recording);
Wave speech_for_speaker(Wave voice, double drive, const std::function<double()>& ring = {});

// The sound file: header, pulses (amplitude a -> width 36 - 35a, kept in 1..72), final 0.
std::vector<uint8_t> encode_sound(const Wave& w, uint8_t ticks = TICKS_8286_HZ);

// The end of a sound recipe: pressed with `drive` (none when 0), normalised, encoded at 8286 Hz.
std::vector<uint8_t> finish_sound(Wave w, double drive = 0);

}  // namespace datagen
