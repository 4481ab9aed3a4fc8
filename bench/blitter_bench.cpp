// The work-buffer blitter's hot paths: a player-sized sprite keyed and mirrored, the background
// drawn around its wrap point (one room row, several rows) and the landscape window presented.
// Runs on a private headless machine in the virtual clock, so presenting paces nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "common/blitter.h"
#include "platform/dos/memory.h"
#include "platform/machine/machine.h"
#include "tests/support/private_machine.h"

namespace {

constexpr int WORK_BYTES = (320 / 8 + 2) * 8 * 200 + 128;
constexpr int SPRITE_STRIDE = 36;  // about a standing pose
constexpr int SPRITE_HEIGHT = 48;

struct Bench {
  blit::BlitterState state{};
  uint8_t* sprite = nullptr;

  Bench() {
    testkit::start_private_machine();
    state.work_buffer = dos::far_alloc(WORK_BYTES);
    state.background_buffer = dos::far_alloc(WORK_BYTES);
    for (int i = 0; i < 64000; ++i) state.background_buffer[128 + i] = static_cast<uint8_t>(i * 7);
    sprite = dos::far_alloc(128 + SPRITE_STRIDE * SPRITE_HEIGHT);
    // A figure on a keyed backdrop: pixel (1, 0) is the key 0; about half the pixels drawn.
    for (int y = 0; y < SPRITE_HEIGHT; ++y)
      for (int x = 0; x < SPRITE_STRIDE; ++x)
        sprite[128 + y * SPRITE_STRIDE + x] =
            (x > 8 && x < 28 && y > 2) ? static_cast<uint8_t>(40 + (x + y) % 16) : 0;
    state.viewport = blit::Viewport{.left = 30, .right = 290, .top = 30, .bottom = 170,
                                    .wrap_x = 30, .wrap_y = 170, .scroll_margin = 20};
    blit::bind(&state);
  }
};

Bench& bench() {
  static Bench b;
  return b;
}

void sprite_blit(benchmark::State& st, int16_t direction) {
  Bench& b = bench();
  for (auto _ : st) {
    blit::blit_sprite(b.sprite, b.state.work_buffer, 135, 80, 135 + SPRITE_STRIDE,
                      80 + SPRITE_HEIGHT, 0, 0, SPRITE_STRIDE, 320, 1, direction, 1);
    benchmark::DoNotOptimize(b.state.work_buffer[128 + 100 * 320 + 150]);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * SPRITE_STRIDE * SPRITE_HEIGHT);
}

void BM_blit_sprite_keyed(benchmark::State& st) { sprite_blit(st, 2); }
void BM_blit_sprite_mirrored(benchmark::State& st) { sprite_blit(st, -2); }

void BM_draw_background_one_row(benchmark::State& st) {
  Bench& b = bench();
  b.state.viewport.wrap_x = 160;  // the seam in the middle: two rectangles
  for (auto _ : st) {
    blit::draw_background({0, 0, 0, 0, 0, 0});
    benchmark::DoNotOptimize(b.state.work_buffer[128 + 100 * 320 + 100]);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * 262 * 141);
}

void BM_draw_background_several_rows(benchmark::State& st) {
  Bench& b = bench();
  b.state.viewport.wrap_x = 160;  // both seams inside the window: four rectangles
  b.state.viewport.wrap_y = 100;
  for (auto _ : st) {
    blit::draw_background({20, 0, 0, 0, 0, 0});
    benchmark::DoNotOptimize(b.state.work_buffer[128 + 100 * 320 + 100]);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * 262 * 141);
}

void BM_present_rect_landscape_window(benchmark::State& st) {
  Bench& b = bench();
  for (auto _ : st) blit::present_rect(30, 30, 30, 30, 290, 169);
  benchmark::DoNotOptimize(b.state.work_buffer);
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * 262 * 140);
}

BENCHMARK(BM_blit_sprite_keyed);
BENCHMARK(BM_blit_sprite_mirrored);
BENCHMARK(BM_draw_background_one_row);
BENCHMARK(BM_draw_background_several_rows);
BENCHMARK(BM_present_rect_landscape_window);

}  // namespace

BENCHMARK_MAIN();
