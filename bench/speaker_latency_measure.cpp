// Measures the speaker path end to end, with samples played the way the game's sound driver
// plays them: channel 0 at divisor 72, channel 2 in mode 0, the speaker gate on, a handler on
// vector 08h that writes one pulse width a tick from the machine's timer thread. Reports the
// latency from a sample's start to the first non-silent frame handed to SDL, underruns over
// the run, and the CPU time of the window thread while the screen stands still.
//
//   speaker_latency_measure [seconds]     (60 by default)
//
// Runs its own Xvfb and SDL's dummy audio driver unless DISPLAY and SDL_AUDIODRIVER are set
// and KVD_MEASURE_HOST=1 asks for the host's display and sound card.
#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/frontend/sdl/sound_card.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"
#include "tests/frontend/x_session.h"
#include "tests/support/private_machine.h"

namespace {

constexpr uint8_t IDLE_PULSE = 34;
constexpr uint16_t SAMPLE_DIVISOR = 72;
constexpr uint16_t AFTER_SAMPLE_DIVISOR = 19886;  // 60 Hz
constexpr int TICKS_PER_BYTE = 2;                 // 8286 bytes a second
constexpr double SILENT_BELOW = 1e-4;

// --- A sample driver as the game has it --------------------------------------------------------
std::vector<uint8_t> g_sample;
size_t g_position = 0;
uint8_t g_pulse = IDLE_PULSE;
int g_ticks_left = 0;
uint32_t g_saved_vector = 0;
std::atomic<bool> g_busy{false};

void sample_tick() {
  pc::out_port(0x42, g_pulse);
  if (--g_ticks_left != 0) {
    pc::out_port(0x20, 0x20);
    return;
  }
  g_ticks_left = TICKS_PER_BYTE;
  uint8_t next = g_sample[g_position++];
  if (next != 0) {
    g_pulse = next;
    pc::out_port(0x20, 0x20);
    return;
  }
  pc::out_port(0x20, 0x20);
  pc::disable_interrupts();
  pc::set_vector(0x08, g_saved_vector);
  pc::out_port(0x43, 0x34);
  pc::out_port(0x40, AFTER_SAMPLE_DIVISOR & 0xFF);
  pc::out_port(0x40, AFTER_SAMPLE_DIVISOR >> 8);
  pc::enable_interrupts();
  pc::out_port(0x21, 0x00);
  pc::out_port(0x61, pc::in_port(0x61) & 0xFC);
  g_busy.store(false);
}

// Returns the machine time at which the sample started.
uint64_t start_sample() {
  g_position = 0;
  g_pulse = IDLE_PULSE;
  g_ticks_left = TICKS_PER_BYTE;
  pc::disable_interrupts();
  pc::out_port(0x43, 0x34);
  pc::out_port(0x40, SAMPLE_DIVISOR & 0xFF);
  pc::out_port(0x40, SAMPLE_DIVISOR >> 8);
  pc::out_port(0x43, 0x90);
  g_saved_vector = pc::get_vector(0x08);
  pc::set_vector(0x08, pc::handler_address(sample_tick));
  pc::out_port(0x21, 0xFC);
  pc::out_port(0x61, pc::in_port(0x61) | 0x03);
  uint64_t at = pc::clock_now();
  g_busy.store(true);
  pc::enable_interrupts();
  return at;
}

// --- What the tap sees -------------------------------------------------------------------------
struct Watch {
  std::mutex lock;
  bool awaiting_onset = false;
  uint64_t sample_start = 0;
  std::vector<double> latencies_ms;       // to the buffer's hand-over
  std::vector<double> frame_latencies_ms;  // to the frame's own place in the buffer
  uint64_t buffers = 0;
  uint64_t last_at = 0;
  double max_gap_ms = 0;
  uint64_t long_gaps = 0;
  double buffer_ms = 10;
  std::vector<double> writer_lags_ms;
  bool measuring = false;
  double max_error_ms = 0;  // the read position's furthest (smoothed) distance from its target  // machine time less the newest slot written, while playing
};
Watch g_watch;

void on_buffer(void*, const float* frames, int count, uint64_t at) {
  std::lock_guard<std::mutex> guard(g_watch.lock);
  if (g_watch.buffers++ > 0) {
    double gap = static_cast<double>(at - g_watch.last_at) * 1000 / pc::PIT_CLOCK_HZ;
    g_watch.max_gap_ms = std::max(g_watch.max_gap_ms, gap);
    if (gap > 2 * g_watch.buffer_ms) ++g_watch.long_gaps;
  }
  g_watch.last_at = at;
  if (g_watch.measuring) {
    double e = pc::audio::sound_card_info().stream.error_ms;
    g_watch.max_error_ms = std::max(g_watch.max_error_ms, std::abs(e));
  }
  uint64_t last = pc::machine()->speaker_last_slot.load();
  if (g_busy.load() && last * pc::SPEAKER_SLOT_CLOCKS >= g_watch.sample_start) {
    double lag = (static_cast<double>(at) / pc::SPEAKER_SLOT_CLOCKS - static_cast<double>(last)) * 1000 / (double(pc::PIT_CLOCK_HZ) / pc::SPEAKER_SLOT_CLOCKS);
    g_watch.writer_lags_ms.push_back(lag);
  }
  if (!g_watch.awaiting_onset) return;
  for (int i = 0; i < count; ++i)
    if (std::abs(frames[i]) > SILENT_BELOW) {
      double ms = static_cast<double>(static_cast<int64_t>(at - g_watch.sample_start)) * 1000 / pc::PIT_CLOCK_HZ;
      g_watch.latencies_ms.push_back(ms);
      g_watch.frame_latencies_ms.push_back(ms + i * 1000.0 / pc::audio::CARD_RATE_HZ);
      g_watch.awaiting_onset = false;
      break;
    }
}

// --- CPU time of this process's threads, by name -------------------------------------------------
std::map<std::string, uint64_t> thread_cpu_ns() {
  std::map<std::string, uint64_t> out;
  DIR* d = opendir("/proc/self/task");
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::string base = std::string("/proc/self/task/") + e->d_name;
    std::ifstream comm(base + "/comm"), sched(base + "/schedstat");
    std::string name;
    uint64_t ns = 0;
    std::getline(comm, name);
    sched >> ns;
    out[name + " (" + e->d_name + ")"] += ns;
  }
  closedir(d);
  return out;
}

void report_idle_cpu(const char* what, double seconds) {
  auto before = thread_cpu_ns();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  auto after = thread_cpu_ns();
  std::printf("idle CPU, %s, over %.0f s:\n", what, seconds);
  for (const auto& [name, ns] : after) {
    auto it = before.find(name);
    if (it == before.end()) continue;
    double share = static_cast<double>(ns - it->second) / (seconds * 1e9) * 100;
    if (share >= 0.005 || name.rfind("kvd-window", 0) == 0) std::printf("  %-28s %.3f %% of a core\n", name.c_str(), share);
  }
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

}  // namespace

static xtest::XServer g_server;

int main(int argc, char** argv) {
  double run_seconds = argc > 1 ? std::atof(argv[1]) : 60;
  xtest::XServer& server = g_server;
  const char* host = std::getenv("KVD_MEASURE_HOST");
  if (!host || std::strcmp(host, "1") != 0) {
    std::string why;
    if (!server.start(1280, 1024, why)) {
      std::fprintf(stderr, "no X server: %s\n", why.c_str());
      return 2;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The X server goes after the window: this runs after the machine's end steps.
    std::atexit([] { g_server.stop(); });
  }
  testkit::start_private_machine("sdl", "real");
  if (pc::machine()->video_kind != pc::VideoKind::SDL) {
    std::fprintf(stderr, "no window\n");
    return 2;
  }
  pc::audio::SpeakerTap tap{&on_buffer, nullptr};
  pc::audio::set_speaker_tap(&tap);
  auto wait_until = [](auto pred, double timeout_s) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    while (!pred() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pred();
  };
  if (!wait_until([] { return pc::audio::sound_card_info().open; }, 10)) {
    std::fprintf(stderr, "no sound card\n");
    return 2;
  }
  auto card = pc::audio::sound_card_info();
  g_watch.buffer_ms = card.buffer_frames * 1000.0 / card.rate_hz;
  std::printf("sound card: %s, %d Hz, %d frames a buffer (%.2f ms), read %.2f ms behind machine time\n",
              std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "default", card.rate_hz,
              card.buffer_frames, g_watch.buffer_ms, card.read_latency_ms);
  // The card's rate against machine time settles over the first seconds.
  std::this_thread::sleep_for(std::chrono::seconds(6));

  // A 0.3 s sample: a 700 Hz tone at 8286 bytes a second, then 0.2 s of silence, over and over.
  constexpr double BYTE_HZ = double(pc::PIT_CLOCK_HZ) / SAMPLE_DIVISOR / TICKS_PER_BYTE;
  g_sample.clear();
  for (int i = 0; i < static_cast<int>(0.3 * BYTE_HZ); ++i)
    g_sample.push_back(static_cast<uint8_t>(std::lround(36 - 30 * std::sin(2 * std::numbers::pi * 700 * i / BYTE_HZ))));
  g_sample.push_back(0);
  auto before = pc::audio::sound_card_info().stream;
  {
    std::lock_guard<std::mutex> guard(g_watch.lock);
    g_watch.measuring = true;
  }
  uint64_t run_start = pc::clock_now();
  int samples = 0;
  while (static_cast<double>(pc::clock_now() - run_start) / pc::PIT_CLOCK_HZ < run_seconds) {
    {
      std::lock_guard<std::mutex> guard(g_watch.lock);
      g_watch.awaiting_onset = false;
    }
    uint64_t at = start_sample();
    {
      std::lock_guard<std::mutex> guard(g_watch.lock);
      g_watch.sample_start = at;
      g_watch.awaiting_onset = true;
    }
    while (g_busy.load()) pc::clock_poll();
    ++samples;
    pc::clock_spend_ns(200000000);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto after = pc::audio::sound_card_info().stream;
  {
    std::lock_guard<std::mutex> guard(g_watch.lock);
    auto& l = g_watch.latencies_ms;
    std::printf("run: %.1f s, %d samples, %zu onsets seen\n", static_cast<double>(pc::clock_now() - run_start) / pc::PIT_CLOCK_HZ,
                samples, l.size());
    std::printf("latency, sample start to the buffer with its first non-silent frame handed to SDL: "
                "min %.2f, median %.2f, 99th %.2f, max %.2f ms\n",
                percentile(l, 0), percentile(l, 0.5), percentile(l, 0.99), percentile(l, 1));
    auto& f = g_watch.frame_latencies_ms;
    std::printf("latency to that frame's own place in the buffer: min %.2f, median %.2f, max %.2f ms\n", percentile(f, 0),
                percentile(f, 0.5), percentile(f, 1));
    std::printf("underruns: %llu late slots (written after they were played), %llu position jumps, "
                "%llu gaps between buffers over twice a buffer (longest %.2f ms)\n",
                static_cast<unsigned long long>(after.late_slots - before.late_slots),
                static_cast<unsigned long long>(after.jumps - before.jumps),
                static_cast<unsigned long long>(g_watch.long_gaps), g_watch.max_gap_ms);
    auto& w = g_watch.writer_lags_ms;
    std::printf("the timer's lag behind machine time while a sample plays: median %.2f, 99th %.2f, max %.2f ms\n",
                percentile(w, 0.5), percentile(w, 0.99), percentile(w, 1));
    std::printf("card rate against machine time: %+.0f ppm; read position %.3f ms from its target at the end, "
                "%.3f ms at most\n", after.rate_ppm, after.error_ms, g_watch.max_error_ms);
  }
  pc::audio::set_speaker_tap(nullptr);

  bios::set_video_mode(pc::MODE_VGA);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  report_idle_cpu("mode 13h, the screen unchanged", 10);
  bios::set_video_mode(pc::MODE_TEXT);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  report_idle_cpu("text mode, the cursor blinking", 10);
  return 0;
}
