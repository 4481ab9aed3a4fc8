// Interpolation kernel and filter sections of the speaker stream.
#include "platform/frontend/sdl/speaker_dsp.h"

#include <cmath>
#include <numbers>

namespace pc::audio {
namespace {

constexpr double SLOT_RATE_HZ = 1193182.0 / 72.0;
// The pass band ends below the slot rate's Nyquist frequency (8286 Hz) so that the images of
// the 16572 Hz stream above it are removed; the speaker's own low-pass sits lower still.
constexpr double KERNEL_CUTOFF_HZ = 7000;
constexpr double KAISER_BETA = 8.0;
// Filter state smaller than this is flushed so that silence never runs into denormals.
constexpr double DENORMAL_FLOOR = 1e-25;

double bessel_i0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
    if (term < 1e-12 * sum) break;
  }
  return sum;
}

double sinc(double x) {
  if (std::abs(x) < 1e-12) return 1;
  return std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

}  // namespace

SlotInterpolator::SlotInterpolator() : table_((PHASES + 1) * TAPS) {
  const double fc = KERNEL_CUTOFF_HZ / SLOT_RATE_HZ;  // cycles a slot
  const double half = TAPS / 2.0;
  const double i0_beta = bessel_i0(KAISER_BETA);
  for (int p = 0; p <= PHASES; ++p) {
    double frac = static_cast<double>(p) / PHASES;
    double row[TAPS];
    double sum = 0;
    for (int k = 0; k < TAPS; ++k) {
      double d = k - BEFORE - frac;  // distance of tap k's slot from the position
      double r = d / half;
      double w = (std::abs(r) < 1) ? bessel_i0(KAISER_BETA * std::sqrt(1 - r * r)) / i0_beta : 0;
      row[k] = 2 * fc * sinc(2 * fc * d) * w;
      sum += row[k];
    }
    // Every phase passes a steady level unchanged: no ripple on the idle level.
    for (int k = 0; k < TAPS; ++k) table_[p * TAPS + k] = static_cast<float>(row[k] / sum);
  }
}

float SlotInterpolator::at(const float* x, double frac) const {
  double scaled = frac * PHASES;
  int p = static_cast<int>(scaled);
  if (p >= PHASES) p = PHASES - 1;
  if (p < 0) p = 0;
  float t = static_cast<float>(scaled - p);
  const float* a = &table_[p * TAPS];
  const float* b = a + TAPS;
  float sa = 0, sb = 0;
  for (int k = 0; k < TAPS; ++k) {
    sa += a[k] * x[k];
    sb += b[k] * x[k];
  }
  return sa + (sb - sa) * t;
}

Biquad Biquad::high_pass(double cutoff_hz, double rate_hz) {
  double w = 2 * std::numbers::pi * cutoff_hz / rate_hz;
  double alpha = std::sin(w) / std::numbers::sqrt2;  // sin(w) / 2Q with Q = 1/sqrt(2): Butterworth
  double c = std::cos(w);
  double a0 = 1 + alpha;
  Biquad q;
  q.b0_ = (1 + c) / 2 / a0;
  q.b1_ = -(1 + c) / a0;
  q.b2_ = (1 + c) / 2 / a0;
  q.a1_ = -2 * c / a0;
  q.a2_ = (1 - alpha) / a0;
  return q;
}

Biquad Biquad::low_pass(double cutoff_hz, double rate_hz) {
  double w = 2 * std::numbers::pi * cutoff_hz / rate_hz;
  double alpha = std::sin(w) / std::numbers::sqrt2;
  double c = std::cos(w);
  double a0 = 1 + alpha;
  Biquad q;
  q.b0_ = (1 - c) / 2 / a0;
  q.b1_ = (1 - c) / a0;
  q.b2_ = (1 - c) / 2 / a0;
  q.a1_ = -2 * c / a0;
  q.a2_ = (1 - alpha) / a0;
  return q;
}

// Transposed direct form II.
float Biquad::process(float x) {
  double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  if (std::abs(z1_) < DENORMAL_FLOOR) z1_ = 0;
  if (std::abs(z2_) < DENORMAL_FLOOR) z2_ = 0;
  return static_cast<float>(y);
}

void Biquad::reset() { z1_ = z2_ = 0; }

SpeakerFilter::SpeakerFilter(double rate_hz)
    : high_(Biquad::high_pass(HIGH_PASS_HZ, rate_hz)), low_(Biquad::low_pass(LOW_PASS_HZ, rate_hz)) {}

void SpeakerFilter::reset() {
  high_.reset();
  low_.reset();
}

}  // namespace pc::audio
