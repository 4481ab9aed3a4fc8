// The yardstick a frame's cost is read against: one copy of a whole screen (64000 bytes) between
// two buffers that sit in the cache, timed in the same process as the frames, so that the ratio
// says how many screen copies a frame costs on whatever machine runs the benchmark.
//
// Also the machine-time limit of a benchmark's private machine: frames run as fast as the host
// allows, and a run of several hundred thousand of them must not end at the virtual clock's
// default limit.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace yardstick {

constexpr size_t SCREEN_BYTES = 64000;
constexpr int COPIES_PER_BATCH = 64;
constexpr int WARM_UP_COPIES = 256;
constexpr auto MEASURE_TIME = std::chrono::milliseconds(20);

// About three years of machine time: far more than any number of frames a run takes.
constexpr const char* BENCH_TIME_LIMIT_SECONDS = "100000000";

// Set the private machine's machine-time limit (before the machine starts: it reads it once).
inline void set_bench_time_limit() { setenv("KVD_TIME_LIMIT", BENCH_TIME_LIMIT_SECONDS, 1); }

// Nanoseconds one 64000-byte memcpy takes between two hot buffers: the mean of back-to-back
// copies over MEASURE_TIME, after a warm-up.
inline double memcpy_screen_ns() {
  alignas(64) static uint8_t from[SCREEN_BYTES];
  alignas(64) static uint8_t to[SCREEN_BYTES];
  for (size_t i = 0; i < SCREEN_BYTES; ++i) from[i] = static_cast<uint8_t>(i * 7);
  for (int i = 0; i < WARM_UP_COPIES; ++i) {
    std::memcpy(to, from, SCREEN_BYTES);
    benchmark::ClobberMemory();
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point now = start;
  long copies = 0;
  while (now - start < MEASURE_TIME) {
    for (int i = 0; i < COPIES_PER_BATCH; ++i) {
      std::memcpy(to, from, SCREEN_BYTES);
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(to);
    copies += COPIES_PER_BATCH;
    now = Clock::now();
  }
  const double elapsed_ns = std::chrono::duration<double, std::nano>(now - start).count();
  return elapsed_ns / static_cast<double>(copies);
}

// Times the frames of a benchmark's loop and puts them beside the yardstick: counters frame_us,
// memcpy64000_us and frame_per_memcpy (the ratio), the copy measured right after the frames.
class FramesAgainstMemcpy {
 public:
  FramesAgainstMemcpy() : start_(std::chrono::steady_clock::now()) {}

  void report(benchmark::State& st) const {
    const double frames_ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start_).count();
    if (st.iterations() == 0) return;
    const double frame_ns = frames_ns / static_cast<double>(st.iterations());
    const double copy_ns = memcpy_screen_ns();
    st.counters["frame_us"] = frame_ns / 1000;
    st.counters["memcpy64000_us"] = copy_ns / 1000;
    st.counters["frame_per_memcpy"] = frame_ns / copy_ns;
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace yardstick
