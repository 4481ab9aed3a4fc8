// Whole frames of world 3's landscape stage: the stage loop's frame with world 3's creatures,
// scenery layer and player drawing over the game's own pictures, and the key dispatch between
// frames, on a private headless machine in the virtual clock (presenting paces nothing), with a
// fixed seed and a fixed key script (walks both ways, shots, jumps, crouches). Items per second
// are frames per second of wall time; frame_per_memcpy is a frame's wall time over that of one
// 64000-byte memcpy between hot buffers, measured right after the frames
// (bench/memcpy_yardstick.h).
//
// The hero is kept alive and the stage never ends (no goal room, the jets owned so their
// pick-up and its key wait never come), so any number of frames can run. For the instructions
// per frame under callgrind, the fixed-length run and the function to collect:
//   valgrind --tool=callgrind --toggle-collect='*run_one_frame*'
//     bench/quesdale_frames_bench --benchmark_filter=fixed
// and the collected instructions divided by its frames (callgrind_annotate gives both).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>

#include "bench/memcpy_yardstick.h"
#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_programs.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "platform/dos/keys.h"
#include "platform/dos/timing.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "tests/support/private_machine.h"
#include "worlds/quesdale/stages.h"

namespace {

constexpr unsigned FIXED_SEED = 1995;
constexpr int FIXED_FRAMES = 2000;

// One key every few frames, as BIOS key words; 0: none this frame.
using namespace dos::words;
constexpr uint16_t KEY_SCRIPT[] = {RIGHT, RIGHT, RIGHT, RIGHT, SPACE, RIGHT, RIGHT, ENTER, 0, 0,
                                   RIGHT, RIGHT, DOWN,  0,     SPACE, LEFT,  LEFT,  LEFT,  LEFT,
                                   ENTER, 0,     0,     LEFT,  LEFT,  SPACE, LEFT,  0,     0};
constexpr int FRAMES_PER_KEY = 3;

struct Stage {
  long frame = 0;

  Stage() {
    yardstick::set_bench_time_limit();
    testkit::start_private_machine();
    if (chdir(KVD_GAME_DIR) != 0) std::abort();
    engine::reset_level_state();
    engine::LevelState& l = engine::level();
    engine::load_program_samples(engine::LevelProgram::QUESDALE);
    l.record = {};
    l.record.energy = l.record.energy_max = 100;
    l.record.stage_code = game::STAGE_WORLD3;
    l.record.difficulty = 1;
    l.record.has_jets = 1;
    l.record.has_salt_gun = 1;
    l.record.salt_shots = 20;
    dos::srand(FIXED_SEED);
    engine::set_up_stage(quesdale::LANDSCAPE);
    l.rooms.goal_column = l.rooms.goal_row = engine::NO_ROOM;
    engine::load_stage_images();
    engine::load_player_images();
    dos::srand(FIXED_SEED);
  }
};

Stage& stage() {
  static Stage s;
  return s;
}

// One pass of the stage loop: a frame, then the script's key (when it has one for this frame)
// dispatched as the loop dispatches a waiting key, and the rest of the keyboard flushed.
__attribute__((noinline)) void run_one_frame(Stage& s) {
  engine::LevelState& l = engine::level();
  l.record.energy = 100;  // he never dies here
  engine::run_stage_frame();
  l.stage_result = 0;
  ++s.frame;
  const uint16_t key = s.frame % FRAMES_PER_KEY == 0
                           ? KEY_SCRIPT[(s.frame / FRAMES_PER_KEY) % std::size(KEY_SCRIPT)]
                           : 0;
  if (key && pc::key_push(key)) {
    engine::read_and_dispatch_key();
    const int16_t pose = l.player.pose;
    l.player.idle_counter = (pose == engine::POSE_HIT_1 || pose == engine::POSE_HIT_2) ? 8 : 0;
    svc::flush_keyboard();
  }
}

void BM_quesdale_frames(benchmark::State& st) {
  Stage& s = stage();
  const yardstick::FramesAgainstMemcpy timing;
  for (auto _ : st) run_one_frame(s);
  timing.report(st);
  st.SetItemsProcessed(st.iterations());
  st.counters["fps"] = benchmark::Counter(static_cast<double>(st.iterations()),
                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_quesdale_frames)->Unit(benchmark::kMicrosecond);

// The same frames, a fixed number of them (for callgrind).
void BM_quesdale_frames_fixed(benchmark::State& st) { BM_quesdale_frames(st); }
BENCHMARK(BM_quesdale_frames_fixed)->Iterations(FIXED_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
