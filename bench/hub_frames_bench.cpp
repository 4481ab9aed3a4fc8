// Whole frames of the hub's flight to world 4 (asteroids, armed): the frame with the starfield,
// hazards, console and gauges over the game's own pictures, steering and shots between frames,
// on a private headless machine in the virtual clock (presenting paces nothing), with a fixed
// seed. The arrival never comes (its frame count is held off) and hits never use up the energy.
// Items per second are frames per second of wall time; frame_per_memcpy is a frame's wall time
// over that of one 64000-byte memcpy between hot buffers, measured right after the frames
// (bench/memcpy_yardstick.h).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>

#include "bench/memcpy_yardstick.h"
#include "common/services.h"
#include "hub/console.h"
#include "hub/hazards.h"
#include "hub/hub_main.h"
#include "hub/hub_state.h"
#include "hub/starfield.h"
#include "platform/dos/timing.h"
#include "platform/kit/kit.h"
#include "platform/machine/machine.h"

namespace {

constexpr unsigned FIXED_SEED = 1995;
constexpr int FIXED_FRAMES = 2000;
constexpr uint8_t LETTERS[] = {'R', 'R', 'F', 'L', 'L', 'U', 'F', 'D', 0, 0};
constexpr int FRAMES_PER_KEY = 4;

struct Flight {
  long frame = 0;
  Flight() {
    setenv("KVD_VIDEO", "none", 1);
    setenv("KVD_CLOCK", "virtual", 1);
    unsetenv("KVD_MACHINE_FD");
    unsetenv("KVD_KEYS");
    unsetenv("KVD_CAPTURE");
    yardstick::set_bench_time_limit();
    pc::machine_start();
    if (chdir(KVD_GAME_DIR) != 0) std::abort();
    hub::reset_hub();
    hub::HubState& h = hub::hub();
    h.stage = hub::HUB_TO_WORLD4;
    h.armed = 1;
    h.record.energy = h.record.energy_max = 250;
    h.record.difficulty = 1;
    dos::srand(FIXED_SEED);
    hub::reset_hub_state();
    for (int s = 0; s < hub::HUB_SAMPLE_COUNT; ++s) h.samples[s] = svc::load_whole_file(hub::HUB_SAMPLE_NAMES[s]);
    hub::apply_stage_row();
    hub::load_hazard_images();
    hub::load_star_images();
    hub::load_console_images();
    svc::set_mode_and_palette("./bridge.kvd", "brdg2v.pcx", kit::DISPLAY_TYPE_VGA);
    kit::pcx_show_library_image("./bridge.kvd", "brdg2v.pcx", 0, 0, 0);
    h.work_buffer = hub::load_fixed_image("./bridge.kvd", "blankv.pcx", 320, 200);
    h.sights = hub::load_fixed_image("./bridge.kvd", "sights.pcx", 45, 27);
  }
};

Flight& flight() {
  static Flight f;
  return f;
}

__attribute__((noinline)) void run_one_frame(Flight& f) {
  hub::HubState& h = hub::hub();
  h.frame_counter = 2;  // never the arrival
  h.record.energy = 250;
  h.hub_done = 0;
  hub::run_hub_frame();
  ++f.frame;
  if (f.frame % FRAMES_PER_KEY == 0) {
    h.raw_key = 0;
    h.demo_key = LETTERS[(f.frame / FRAMES_PER_KEY) % std::size(LETTERS)];
    if (h.demo_key) hub::dispatch_hub_key();
    h.demo_key = 0;
  }
}

void BM_hub_frames(benchmark::State& st) {
  Flight& f = flight();
  const yardstick::FramesAgainstMemcpy timing;
  for (auto _ : st) run_one_frame(f);
  timing.report(st);
  st.SetItemsProcessed(st.iterations());
  st.counters["fps"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_hub_frames)->Unit(benchmark::kMicrosecond);

// The same frames, a fixed number of them (for callgrind: collect '*run_one_frame*' and divide
// by the frames, as for world 3's frames).
void BM_hub_frames_fixed(benchmark::State& st) { BM_hub_frames(st); }
BENCHMARK(BM_hub_frames_fixed)->Iterations(FIXED_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
