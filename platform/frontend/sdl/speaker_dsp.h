// Signal processing of the speaker stream: band-limited interpolation of the slot levels
// (16572 a second) at any position, and the small speaker's response (a high-pass near 120 Hz
// and a low-pass near 4.5 kHz).
#pragma once

#include <vector>

namespace pc::audio {

// Windowed-sinc interpolation, kept as a table of kernel phases.
class SlotInterpolator {
 public:
  static constexpr int TAPS = 32;            // slots that shape each output frame
  static constexpr int BEFORE = TAPS / 2 - 1;  // of them before the position's slot
  static constexpr int AFTER = TAPS / 2;       // and after it

  SlotInterpolator();
  // The stream's value at slot position base + frac (0 <= frac < 1). x points at the value of
  // slot base - BEFORE; x[0 .. TAPS - 1] are read.
  float at(const float* x, double frac) const;

 private:
  static constexpr int PHASES = 512;
  std::vector<float> table_;  // (PHASES + 1) rows of TAPS coefficients
};

// One second-order section (the usual bilinear-transform designs).
class Biquad {
 public:
  static Biquad high_pass(double cutoff_hz, double rate_hz);
  static Biquad low_pass(double cutoff_hz, double rate_hz);
  float process(float x);
  void reset();

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// The small speaker's response.
class SpeakerFilter {
 public:
  static constexpr double HIGH_PASS_HZ = 120;
  static constexpr double LOW_PASS_HZ = 4500;

  explicit SpeakerFilter(double rate_hz);
  float process(float x) { return low_.process(high_.process(x)); }
  void reset();

 private:
  Biquad high_, low_;
};

}  // namespace pc::audio
