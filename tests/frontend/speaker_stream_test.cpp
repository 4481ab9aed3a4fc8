// The speaker stream as the sound card gets it: resampling, the speaker's response, silence and
// the lock of the read position to machine time. The card is simulated: each buffer is asked
// for at a machine time the test chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "platform/frontend/sdl/speaker_dsp.h"
#include "platform/frontend/sdl/speaker_stream.h"
#include "platform/machine/machine.h"

namespace {

using pc::audio::SpeakerStream;

constexpr int RATE = 48000;
constexpr double SLOT_HZ = static_cast<double>(pc::PIT_CLOCK_HZ) / pc::SPEAKER_SLOT_CLOCKS;
constexpr int BUFFER = 480;
constexpr uint64_t LATENCY = pc::PIT_CLOCK_HZ * 16 / 1000;

// A ring as the machine starts it: every entry a slot nobody wrote.
struct Ring {
  std::vector<std::atomic<uint32_t>> entries = std::vector<std::atomic<uint32_t>>(pc::SPEAKER_RING_SIZE);
  Ring() {
    for (auto& e : entries) e.store(0xFFFFFFFF);
  }
  void put(uint64_t slot, uint32_t level) {
    entries[slot & (pc::SPEAKER_RING_SIZE - 1)].store(static_cast<uint32_t>((slot & 0xFFFFFF) << 8) | level);
  }
};

// A card that asks for a buffer every BUFFER frames of its own clock, which runs at
// speed * 48 kHz of machine time, with an optional jitter of the moment it asks.
struct Card {
  SpeakerStream& stream;
  double speed;
  double jitter_ms;
  double seconds = 1.0;  // machine time of the next request, before jitter
  int burst = 0;         // the first requests all come at once
  std::mt19937 random{7};
  std::vector<float> out;

  explicit Card(SpeakerStream& s, double card_speed = 1.0, double jitter = 0)
      : stream(s), speed(card_speed), jitter_ms(jitter) {}

  void play(double until_seconds, const std::function<void(uint64_t)>& before = nullptr) {
    std::uniform_real_distribution<double> j(0, jitter_ms / 1000);
    std::vector<float> buffer(BUFFER);
    while (seconds < until_seconds) {
      uint64_t at = static_cast<uint64_t>((seconds + (jitter_ms > 0 ? j(random) : 0)) * pc::PIT_CLOCK_HZ);
      if (before) before(at);
      stream.fill(buffer.data(), BUFFER, at);
      out.insert(out.end(), buffer.begin(), buffer.end());
      if (burst > 0) {
        --burst;
        continue;
      }
      seconds += BUFFER / (RATE * speed);
    }
  }
};

uint64_t slot_at(double seconds) { return static_cast<uint64_t>(seconds * SLOT_HZ); }

// The first and last frames louder than the threshold; -1 when none.
std::pair<long, long> loud_span(const std::vector<float>& v, float threshold) {
  long first = -1, last = -1;
  for (size_t i = 0; i < v.size(); ++i)
    if (std::abs(v[i]) > threshold) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
    }
  return {first, last};
}

TEST(SpeakerStream, ASampleComesOutAtTheCardRateWithItsLength) {
  Ring ring;
  const uint64_t start = slot_at(2.0);
  const uint64_t slots = slot_at(0.5);
  for (uint64_t s = 0; s < slots; ++s) ring.put(start + s, 60);  // a steady push of the cone
  SpeakerStream stream(ring.entries.data(), RATE, LATENCY, false);
  Card card(stream);
  card.play(3.0);
  auto [first, last] = loud_span(card.out, 0.1f);
  ASSERT_GE(first, 0);
  double expected = slots * RATE / SLOT_HZ;
  EXPECT_NEAR(static_cast<double>(last - first + 1), expected, 4);
  // Level 60 of 72 is the cone at 60 / 72 - 0.5.
  EXPECT_NEAR(card.out[first + 1000], 60.0 / 72 - 0.5, 1e-4);
  // It is heard the read latency after its machine time.
  double heard_at = 1.0 + static_cast<double>(first) / RATE;
  EXPECT_NEAR(heard_at - 2.0, static_cast<double>(LATENCY) / pc::PIT_CLOCK_HZ, 0.0005);
  // Silence before and after, exactly.
  for (long i = 0; i < first - 100; ++i) ASSERT_EQ(card.out[i], 0.0f) << i;
  for (size_t i = last + 100; i < card.out.size(); ++i) ASSERT_EQ(card.out[i], 0.0f) << i;
  EXPECT_EQ(stream.stats().jumps, 1u);
}

TEST(SpeakerStream, SinesPassCleanlyWithoutImages) {
  for (double hz : {200.0, 1000.0, 3000.0, 6000.0}) {
    Ring ring;
    const uint64_t start = slot_at(1.5);
    const uint64_t slots = slot_at(1.0);
    for (uint64_t s = 0; s < slots; ++s) {
      double phase = 2 * std::numbers::pi * hz * static_cast<double>(s) / SLOT_HZ;
      ring.put(start + s, static_cast<uint32_t>(std::lround(36 + 30 * std::sin(phase))));
    }
    SpeakerStream stream(ring.entries.data(), RATE, LATENCY, false);
    Card card(stream);
    card.play(2.6);
    // Fit the ideal sine (amplitude 30 / 72 around the idle centre) in the middle of the sound
    // and measure what is left: the rounding of the levels and whatever the resampling adds.
    long begin = static_cast<long>((1.5 + 0.2 - 1.0) * RATE + LATENCY * RATE / double(pc::PIT_CLOCK_HZ));
    long n = RATE / 2;
    double c = 0, s = 0, dc = 0;
    for (long i = 0; i < n; ++i) {
      double w = 2 * std::numbers::pi * hz * i / RATE;
      c += card.out[begin + i] * std::cos(w);
      s += card.out[begin + i] * std::sin(w);
      dc += card.out[begin + i];
    }
    double amplitude = 2 * std::hypot(c, s) / n;
    dc /= n;
    double residual = 0;
    double phase0 = std::atan2(c, s);
    for (long i = 0; i < n; ++i) {
      double ideal = dc + amplitude * std::sin(2 * std::numbers::pi * hz * i / RATE + phase0);
      residual += (card.out[begin + i] - ideal) * (card.out[begin + i] - ideal);
    }
    double rms = std::sqrt(residual / n);
    EXPECT_NEAR(amplitude, 30.0 / 72, 30.0 / 72 * 0.02) << hz << " Hz";
    // The levels are whole numbers: half a level of rounding is 0.004 rms; images of the
    // 16572 Hz stream would add far more.
    EXPECT_LT(rms, 0.006) << hz << " Hz";
  }
}

TEST(SpeakerStream, SilenceIsTheRestingCone) {
  Ring ring;
  const uint64_t start = slot_at(1.2);
  for (uint64_t s = 0; s < 2000; ++s) ring.put(start + s, pc::SPEAKER_SILENT);       // gate off
  for (uint64_t s = 0; s < 2000; ++s) ring.put(start + 4000 + s - pc::SPEAKER_RING_SIZE, 50);  // a lap ago
  SpeakerStream stream(ring.entries.data(), RATE, LATENCY, true);
  Card card(stream);
  card.seconds = 0.0;
  card.play(2.0);
  for (size_t i = 0; i < card.out.size(); ++i) ASSERT_EQ(card.out[i], 0.0f) << i;
}

TEST(SpeakerStream, TheReadPositionStaysLockedToMachineTime) {
  struct Case {
    double speed;
    double jitter_ms;
    int burst;
  };
  // Real cards are a fraction of a per mille off; SDL's dummy driver several per cent.
  for (Case c : {Case{1.0, 0, 0}, Case{0.997, 0, 0}, Case{1.003, 3, 0}, Case{0.99, 2, 3}, Case{1.0, 8, 0},
                 Case{0.94, 1, 2}, Case{1.05, 1, 0}}) {
    Ring ring;
    SpeakerStream stream(ring.entries.data(), RATE, LATENCY, false);
    Card card(stream, c.speed, c.jitter_ms);
    card.burst = c.burst;
    card.play(90.0);
    auto st = stream.stats();
    EXPECT_EQ(st.jumps, 1u) << "speed " << c.speed << " jitter " << c.jitter_ms;
    EXPECT_LT(std::abs(st.error_ms), 1.0) << "speed " << c.speed << " jitter " << c.jitter_ms;
    // The learnt rate wobbles with the jitter, by far less than a pitch difference one hears.
    EXPECT_NEAR(st.rate_ppm, (c.speed - 1) * 1e6, 200 + 60 * c.jitter_ms) << "speed " << c.speed << " jitter " << c.jitter_ms;
  }
}

TEST(SpeakerStream, ACardWhoseSpeedWandersIsFollowedClosely) {
  // SDL's dummy driver under load: 2 % to 6 % slow, changing over seconds.
  Ring ring;
  SpeakerStream stream(ring.entries.data(), RATE, LATENCY, false);
  Card card(stream, 0.96, 1);
  double worst_start_ms = 0, worst_ms = 0;
  for (double t = 1.0; t < 60.0; t += 0.1) {
    card.speed = 0.96 + 0.02 * std::sin(t / 3);
    card.play(t + 0.1);
    double& worst = t < 5 ? worst_start_ms : worst_ms;
    worst = std::max(worst, std::abs(stream.stats().error_ms));
  }
  EXPECT_EQ(stream.stats().jumps, 1u);
  EXPECT_LT(worst_start_ms, 10.0) << "while the card's offset is learnt";
  EXPECT_LT(worst_ms, 3.0);
}

TEST(SpeakerStream, ACardThatStallsIsSetBackOnTime) {
  Ring ring;
  SpeakerStream stream(ring.entries.data(), RATE, LATENCY, false);
  Card card(stream);
  card.play(5.0);
  card.seconds += 0.5;  // half a second without a request
  card.play(6.0);
  EXPECT_EQ(stream.stats().jumps, 2u);
  EXPECT_LT(std::abs(stream.stats().error_ms), 0.5);
}

TEST(SpeakerStream, SlotsWrittenAfterTheyWerePlayedAreCountedLate) {
  for (double lag_ms : {2.0, 25.0}) {
    Ring ring;
    SpeakerStream stream(ring.entries.data(), RATE, LATENCY, false);
    Card card(stream);
    uint64_t written = slot_at(1.0);
    const uint64_t end = slot_at(3.0);
    // A timer that writes every slot lag_ms after its moment, from 1 s to 3 s.
    card.play(4.0, [&](uint64_t at) {
      double now = static_cast<double>(at) / pc::PIT_CLOCK_HZ - lag_ms / 1000;
      uint64_t until = std::min(end, slot_at(now));
      for (; written < until; ++written) ring.put(written, 40);
    });
    if (lag_ms < 16 - 10 - 1)
      EXPECT_EQ(stream.stats().late_slots, 0u) << lag_ms << " ms";
    else
      EXPECT_GT(stream.stats().late_slots, 1000u) << lag_ms << " ms";
  }
}

TEST(SpeakerFilter, ActsLikeASmallSpeaker) {
  struct Band {
    double hz;
    double min_db, max_db;
  };
  const Band bands[] = {{40, -99, -15}, {120, -3.6, -2.4}, {1000, -0.3, 0.1}, {4500, -3.6, -2.4}, {12000, -99, -12}};
  for (const Band& b : bands) {
    pc::audio::SpeakerFilter filter(RATE);
    double peak = 0;
    for (int i = 0; i < RATE; ++i) {
      float y = filter.process(static_cast<float>(std::sin(2 * std::numbers::pi * b.hz * i / RATE)));
      if (i > RATE / 2) peak = std::max(peak, static_cast<double>(std::abs(y)));
    }
    double db = 20 * std::log10(peak);
    EXPECT_GE(db, b.min_db) << b.hz << " Hz";
    EXPECT_LE(db, b.max_db) << b.hz << " Hz";
  }
  // A steady level (the idle pulse's centre offset) fades away: no lasting push of the cone.
  pc::audio::SpeakerFilter filter(RATE);
  float y = 0;
  for (int i = 0; i < RATE / 10; ++i) y = filter.process(38.0f / 72 - 0.5f);
  EXPECT_LT(std::abs(y), 1e-4);
}

}  // namespace
