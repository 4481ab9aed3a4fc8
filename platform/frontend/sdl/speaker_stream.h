// The speaker as the sound card plays it. The machine's timer writes one level a 72-clock slot
// into the speaker ring; this reads them a fixed latency behind machine time, turns each level
// into the cone's position (level / 72 - 0.5; a silent or never written slot rests at 0),
// resamples to the card's rate and applies the small speaker's response.
//
// The read position stays locked to machine time: a slow loop learns how far the card's clock
// is off machine time and steers the position back to its target with slight changes of speed,
// so nothing drifts over a long run; only a position far off (a stalled card) is set anew.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/frontend/sdl/speaker_dsp.h"

namespace pc::audio {

struct SpeakerStreamStats {
  uint64_t frames = 0;      // frames produced
  uint64_t late_slots = 0;  // slots the timer wrote only after they had been played
  uint64_t jumps = 0;       // times the read position was set anew (the first start included)
  double rate_ppm = 0;      // the card's measured rate against machine time, from nominal
  double error_ms = 0;      // smoothed distance of the read position from its target
};

class SpeakerStream {
 public:
  // ring: the machine's SPEAKER_RING_SIZE entries. latency_clocks: how far behind machine time
  // the first frame of each buffer is read.
  SpeakerStream(const std::atomic<uint32_t>* ring, int rate_hz, uint64_t latency_clocks, bool filter);

  // The next count frames, for a buffer the card asks for at machine time now_clocks.
  void fill(float* out, int count, uint64_t now_clocks);

  SpeakerStreamStats stats() const;

 private:
  float fetch(int64_t slot);
  void reposition(double target);
  void steer(double target, double seconds);
  void count_late_slots();

  const std::atomic<uint32_t>* ring_;
  const double rate_hz_;
  const uint64_t latency_clocks_;
  const bool filter_on_;
  SlotInterpolator interpolator_;
  SpeakerFilter filter_;

  bool started_ = false;
  double position_ = 0;  // read position in slots (slot n's level sits at n + 0.5)
  double step_ = 0;      // slots a frame
  double error_ = 0;     // smoothed target - position, in slots
  double speed_ = 0;     // the learnt speed-up of the read against nominal (the card's offset)
  uint64_t frames_ = 0;

  // Slot levels around the read position; history_[i] is slot history_first_ + i.
  std::vector<float> history_;
  int64_t history_first_ = 0;
  int64_t fetched_until_ = 0;  // the next slot to fetch

  std::vector<int64_t> missing_;  // slots fetched before anything was written there

  std::atomic<uint64_t> stat_frames_{0}, stat_late_{0}, stat_jumps_{0};
  std::atomic<double> stat_rate_ppm_{0}, stat_error_ms_{0};
};

}  // namespace pc::audio
