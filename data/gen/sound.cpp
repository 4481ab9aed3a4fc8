/*
 * Builds waves sample by sample, shapes them and turns them into the pulse widths of a sound file.
 * synth calls its function once per sample in time order, so an Osc, Noise or Resonator used
 * inside it can carry its state from one sample to the next. finish_sound then presses, normalises
 * and encodes the wave, while trim_silences and speech_for_speaker prepare recorded speech.
 */
#include "data/gen/sound.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr int IDLE_PULSE_CENTRE = 36;  // amplitude 0
constexpr double PULSE_SWING = 35.0;   // amplitude 1 -> width 1, -1 -> 71
constexpr double FADE_SECONDS = 0.003;
constexpr const char* SOUND_TAG = "KVDSN";  // a tag of ours in the header; only byte 5 is read
}  // namespace

Wave synth(double seconds, const std::function<double(double)>& fn, double rate) {
  Wave w;
  w.rate = rate;
  const size_t n = static_cast<size_t>(std::lround(seconds * rate));
  w.s.resize(n);
  for (size_t i = 0; i < n; ++i) w.s[i] = static_cast<float>(fn(i / rate));
  return w;
}

Wave join(const Wave& a, const Wave& b) {
  Wave w = a;
  w.s.insert(w.s.end(), b.s.begin(), b.s.end());
  return w;
}

// Samples are added one for one, so b must be at a's rate, which also places the start.
void mix_into(Wave& a, const Wave& b, double at, double gain) {
  const size_t start = static_cast<size_t>(std::lround(at * a.rate));
  if (a.s.size() < start + b.s.size()) a.s.resize(start + b.s.size(), 0.0f);
  for (size_t i = 0; i < b.s.size(); ++i) a.s[start + i] += static_cast<float>(gain * b.s[i]);
}

// Returns the phase from before the advance, so the first sample is at phase 0. The wrap keeps it
// below 1: 0.9 plus 0.25 becomes 0.15.
double Osc::step(double hz) {
  const double p = phase_;
  phase_ += hz / rate_;
  phase_ -= std::floor(phase_);
  return p;
}
double Osc::sine(double hz) { return std::sin(TWO_PI * step(hz)); }
double Osc::square(double hz, double duty) { return step(hz) < duty ? 1.0 : -1.0; }
double Osc::saw(double hz) { return 2.0 * step(hz) - 1.0; }
double Osc::triangle(double hz) {
  const double p = step(hz);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

double Noise::low(double cutoff_hz) {
  const double a = 1.0 - std::exp(-TWO_PI * cutoff_hz / rate_);
  state_ += a * (white() - state_);
  return state_;
}

double Resonator::run(double in, double centre_hz, double bandwidth_hz) {
  // The pole radius: a narrower band brings r nearer 1, and the ringing lasts longer.
  const double r = std::exp(-M_PI * bandwidth_hz / rate_);
  const double c = 2 * r * std::cos(TWO_PI * centre_hz / rate_);
  const double y = (1 - r) * in + c * y1_ - r * r * y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double decay(double t, double tau) { return std::exp(-t / tau); }

double attack_release(double t, double attack, double length, double release) {
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0, (length - t) / release);
  return 1.0;
}

// Equal fractions give equal ratios, so 200 to 800 passes 400 halfway; both ends must be nonzero
// and of one sign.
double glide(double from, double to, double fraction) {
  return from * std::pow(to / from, std::clamp(fraction, 0.0, 1.0));
}

void press(Wave& w, double drive) {
  float top = 0;
  for (float v : w.s) top = std::max(top, std::fabs(v));
  // A silent wave has no peak to divide by.
  if (top <= 0) return;
  for (float& v : w.s) v = static_cast<float>(std::tanh(drive * v / top) / std::tanh(drive));
}

void normalise(Wave& w, double peak) {
  float top = 0;
  for (float v : w.s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : w.s) v = static_cast<float>(v * peak / top);
  // About 24 samples at 8286 Hz; the cap at half the length keeps the two fades from overlapping
  // in a very short wave.
  const size_t fade = std::min(w.s.size() / 2, static_cast<size_t>(FADE_SECONDS * w.rate));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / fade;
    w.s[i] *= g;
    w.s[w.s.size() - 1 - i] *= g;
  }
}

// A recording that is quiet throughout comes out empty; pauses inside the speech stay.
Wave trim_silences(const Wave& recording) {
  size_t first = 0, last = recording.s.size();
  while (first < last && std::fabs(recording.s[first]) < SPEECH_SILENCE) ++first;
  while (last > first && std::fabs(recording.s[last - 1]) < SPEECH_SILENCE) --last;
  Wave out;
  out.rate = recording.rate;
  out.s.assign(recording.s.begin() + first, recording.s.begin() + last);
  return out;
}

Wave speech_for_speaker(Wave voice, double drive, const std::function<double()>& ring) {
  normalise(voice, 1.0);
  const double a = std::exp(-2 * M_PI * SPEAKER_LOW_CUT_HZ / voice.rate);
  double prev_in = 0, prev_out = 0;
  for (float& s : voice.s) {
    const double x = s;
    prev_out = a * (prev_out + x - prev_in);
    prev_in = x;
    double pressed = std::tanh(prev_out * drive) / std::tanh(drive);
    // ring runs once per sample in order, so it can keep a phase of its own.
    if (ring) pressed *= ring();
    s = static_cast<float>(pressed);
  }
  return voice;
}

std::vector<uint8_t> encode_sound(const Wave& w, uint8_t ticks) {
  std::vector<uint8_t> pulses;
  pulses.reserve(w.s.size());
  for (float v : w.s) {
    // Amplitude 0.5 gives 18.5, which rounds to 19.
    const long p = std::lround(IDLE_PULSE_CENTRE - PULSE_SWING * std::clamp(v, -1.0f, 1.0f));
    pulses.push_back(
        static_cast<uint8_t>(std::clamp<long>(p, snd::MIN_PULSE_CLOCKS, snd::MAX_PULSE_CLOCKS)));
  }
  return snd::encode_sound_file(ticks, pulses, SOUND_TAG);
}

std::vector<uint8_t> finish_sound(Wave w, double drive) {
  // Pressing brings the peak to 1, so normalising comes after it to set the final level and the
  // fades.
  if (drive > 0) press(w, drive);
  normalise(w);
  return encode_sound(w);
}

}  // namespace datagen
