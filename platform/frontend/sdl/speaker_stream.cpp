// Reading the speaker ring at the card's pace, locked to machine time.
#include "platform/frontend/sdl/speaker_stream.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/machine.h"

namespace pc::audio {
namespace {

constexpr double SLOTS_PER_SECOND = static_cast<double>(PIT_CLOCK_HZ) / SPEAKER_SLOT_CLOCKS;
constexpr uint32_t SLOT_TAG_MASK = 0xFFFFFF;

// A read position further than this from its target is set anew (an audible jump, only when
// the card has stalled or the machine's clock has leapt).
constexpr double JUMP_SLOTS = 0.100 * SLOTS_PER_SECOND;
// Steering: a proportional-integral loop on the read position's distance from its target. The
// integral learns how far the card's clock is off machine time (a real card a fraction of a per
// mille, SDL's dummy driver several per cent and wandering with the load); the proportional part
// pulls the position back. Natural frequency 2 rad/s, damping 0.7: a card whose speed wanders
// by a per cent a second stays within a few milliseconds, and the jitter of the moments the card
// asks moves the pitch by a tenth of a per cent or so, far below what an ear hears.
constexpr double STEER_P_PER_SECOND = 2.8;
constexpr double STEER_I_PER_SECOND2 = 4.0;
constexpr double STEER_P_LIMIT = 0.02;
constexpr double RATE_LIMIT = 0.10;      // a card further off than this is not followed
constexpr double ERROR_SMOOTHING = 0.1;  // per buffer

constexpr size_t HISTORY_SIZE = 4096;
// Slots played before anything was there are watched this long for a late write.
constexpr double LATE_WATCH_SLOTS = 0.100 * SLOTS_PER_SECOND;
constexpr size_t MISSING_LIMIT = 8192;

}  // namespace

SpeakerStream::SpeakerStream(const std::atomic<uint32_t>* ring, int rate_hz, uint64_t latency_clocks, bool filter)
    : ring_(ring),
      rate_hz_(rate_hz),
      latency_clocks_(latency_clocks),
      filter_on_(filter),
      filter_(rate_hz),
      history_(HISTORY_SIZE) {
  missing_.reserve(MISSING_LIMIT);
  step_ = SLOTS_PER_SECOND / rate_hz_;
}

float SpeakerStream::fetch(int64_t slot) {
  if (slot < 0) return 0;  // before the machine began
  uint32_t entry = ring_[static_cast<uint64_t>(slot) & (SPEAKER_RING_SIZE - 1)].load(std::memory_order_acquire);
  if ((entry >> 8) != (static_cast<uint64_t>(slot) & SLOT_TAG_MASK)) {
    if (missing_.size() < MISSING_LIMIT) missing_.push_back(slot);
    return 0;
  }
  uint32_t level = entry & 0xFF;
  if (level == SPEAKER_SILENT) return 0;
  level = std::min<uint32_t>(level, SPEAKER_SLOT_CLOCKS);
  return static_cast<float>(static_cast<double>(level) / SPEAKER_SLOT_CLOCKS - 0.5);
}

// Slots that were not there when they were played but are there now came too late.
void SpeakerStream::count_late_slots() {
  uint64_t late = 0;
  size_t kept = 0;
  for (int64_t slot : missing_) {
    uint32_t entry = ring_[static_cast<uint64_t>(slot) & (SPEAKER_RING_SIZE - 1)].load(std::memory_order_acquire);
    if ((entry >> 8) == (static_cast<uint64_t>(slot) & SLOT_TAG_MASK)) {
      ++late;
    } else if (static_cast<double>(slot) > position_ - LATE_WATCH_SLOTS) {
      missing_[kept++] = slot;
    }
  }
  missing_.resize(kept);
  if (late) stat_late_.fetch_add(late, std::memory_order_relaxed);
}

void SpeakerStream::reposition(double target) {
  position_ = target;
  error_ = 0;
  int64_t base = static_cast<int64_t>(std::floor(position_ - 0.5));
  history_first_ = base - SlotInterpolator::BEFORE;
  fetched_until_ = history_first_;
  missing_.clear();
  started_ = true;
  stat_jumps_.fetch_add(1, std::memory_order_relaxed);
}

void SpeakerStream::steer(double target, double seconds) {
  error_ += ERROR_SMOOTHING * ((target - position_) - error_);
  double error_s = error_ / SLOTS_PER_SECOND;
  speed_ = std::clamp(speed_ + STEER_I_PER_SECOND2 * error_s * seconds, -RATE_LIMIT, RATE_LIMIT);
  double pull = std::clamp(STEER_P_PER_SECOND * error_s, -STEER_P_LIMIT, STEER_P_LIMIT);
  step_ = SLOTS_PER_SECOND / rate_hz_ * (1 + speed_ + pull);
}

void SpeakerStream::fill(float* out, int count, uint64_t now_clocks) {
  count_late_slots();
  double target = (static_cast<double>(now_clocks) - static_cast<double>(latency_clocks_)) / SPEAKER_SLOT_CLOCKS;
  if (!started_ || std::abs(target - position_) > JUMP_SLOTS) {
    reposition(target);
  } else {
    steer(target, count / rate_hz_);
  }
  for (int i = 0; i < count; ++i) {
    double u = position_ - 0.5;
    int64_t base = static_cast<int64_t>(std::floor(u));
    int64_t first = base - SlotInterpolator::BEFORE;
    int64_t last = base + SlotInterpolator::AFTER;
    if (last - history_first_ >= static_cast<int64_t>(HISTORY_SIZE)) {
      // Keep what the kernel still needs at the front.
      int64_t keep_from = std::min(first, fetched_until_);
      std::copy(history_.begin() + (keep_from - history_first_), history_.begin() + (fetched_until_ - history_first_),
                history_.begin());
      history_first_ = keep_from;
    }
    while (fetched_until_ <= last) {
      history_[fetched_until_ - history_first_] = fetch(fetched_until_);
      ++fetched_until_;
    }
    float v = interpolator_.at(&history_[first - history_first_], u - static_cast<double>(base));
    out[i] = filter_on_ ? filter_.process(v) : v;
    position_ += step_;
  }
  frames_ += static_cast<uint64_t>(count);
  stat_frames_.store(frames_, std::memory_order_relaxed);
  // A card that needs slots faster than nominal plays its frames slower than 48 kHz.
  stat_rate_ppm_.store((1 / (1 + speed_) - 1) * 1e6, std::memory_order_relaxed);
  stat_error_ms_.store(error_ / SLOTS_PER_SECOND * 1000, std::memory_order_relaxed);
}

SpeakerStreamStats SpeakerStream::stats() const {
  SpeakerStreamStats s;
  s.frames = stat_frames_.load(std::memory_order_relaxed);
  s.late_slots = stat_late_.load(std::memory_order_relaxed);
  s.jumps = stat_jumps_.load(std::memory_order_relaxed);
  s.rate_ppm = stat_rate_ppm_.load(std::memory_order_relaxed);
  s.error_ms = stat_error_ms_.load(std::memory_order_relaxed);
  return s;
}

}  // namespace pc::audio
