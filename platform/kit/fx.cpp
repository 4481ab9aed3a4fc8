// The add-on's settings, its delay unit and calibration, and the drawing of a transition.
#include "platform/kit/fx.h"

#include <algorithm>

#include "format/pcx_codec.h"
#include "platform/kit/kit_internal.h"
#include "platform/machine/clock.h"

namespace kit {

namespace {

constexpr uint32_t BIOS_TICKS_PER_DAY = 0x1800B0;  // the time-of-day count rolls over here

// The program's settings.
int16_t g_effect = FX_WIPE;
int16_t g_step = FX_STEP_DEFAULT;
int16_t g_delay = 0;
uint64_t g_loop_runs_per_unit = 1;  // runs of the empty loop in one delay unit
FxRandom g_random;

// One run of the add-on's 500-turn empty loop.
void run_empty_loop() { pc::clock_spend_ns(FX_UNCALIBRATED_UNIT_NS); }

uint32_t ticks_since(uint32_t start) {
  return (pc::bios_tick_count() + BIOS_TICKS_PER_DAY - start) % BIOS_TICKS_PER_DAY;
}

void wait_delay() {
  if (g_delay > 0) {
    pc::clock_spend_ns(static_cast<uint64_t>(g_delay) * g_loop_runs_per_unit *
                       FX_UNCALIBRATED_UNIT_NS);
  }
}

}  // namespace

int16_t fx_set_effect(int16_t effect) {
  if (effect < 0 || effect >= FX_EFFECT_COUNT) return FX_BAD_EFFECT;
  g_effect = effect;
  if (effect == FX_RANDOM) g_random.seed(pc::bios_tick_count());
  return imagelib::KIT_OK;
}

int16_t fx_set_step(int16_t step) {
  if (step < FX_STEP_MIN || step > FX_STEP_MAX) return FX_BAD_STEP;
  g_step = step;
  return imagelib::KIT_OK;
}

int16_t fx_set_delay(int16_t delay) {
  if (delay < 0 || delay > FX_DELAY_MAX) return FX_BAD_DELAY;
  g_delay = delay;
  return imagelib::KIT_OK;
}

int16_t fx_calibrate_delay() {
  // Start on a tick's edge, then count loop runs until 18 ticks have gone by. The count stands
  // still while a sample holds the timer, so the calibration waits for the sample's end.
  const uint32_t before = pc::bios_tick_count();
  while (ticks_since(before) == 0) run_empty_loop();
  const uint32_t start = pc::bios_tick_count();
  uint64_t runs = 0;
  while (ticks_since(start) < FX_CALIBRATION_TICKS) {
    run_empty_loop();
    ++runs;
  }
  g_loop_runs_per_unit = std::max<uint64_t>(1, runs / FX_UNITS_PER_CALIBRATION);
  return imagelib::KIT_OK;
}

int16_t fx_load_library_image(int16_t kind, uint8_t** out, const char* library, const char* image) {
  if (out == nullptr) return KIT_BAD_ARGUMENT;
  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  int16_t result = pcx_read_library_header(library, image, header);
  if (result != imagelib::KIT_OK) return result;
  // 8 bits per pixel is the VGA display type; the add-on knows no other here.
  if (header[imagelib::PCX_OFFSET_BITS_PER_PIXEL] != 8) return KIT_BAD_ARGUMENT;
  uint8_t* buffer = nullptr;
  result = pcx_create_buffer(kind, &buffer, DISPLAY_TYPE_VGA, imagelib::pcx_width(header),
                             imagelib::pcx_height(header));
  if (result != imagelib::KIT_OK) return result;
  result = pcx_load_library_image(library, image, buffer);
  if (result != imagelib::KIT_OK) {
    pcx_free_buffer(buffer);
    return result;
  }
  *out = buffer;
  return imagelib::KIT_OK;
}

int16_t fx_show_buffer(const uint8_t* buffer, int16_t x, int16_t y, int16_t mode) {
  detail::BufferView view;
  if (!detail::view_buffer(buffer, view)) return KIT_BAD_ARGUMENT;
  // The part of the picture the buffer holds: no wider than a row, no more rows than the block.
  if (view.stride <= 0) return imagelib::KIT_OK;
  const int64_t rows_in_block = (view.size - imagelib::IMAGE_HEADER_SIZE) / view.stride;
  const int width = std::min<int>(view.width, view.stride);
  const int height = static_cast<int>(std::min<int64_t>(view.height, rows_in_block));
  const FxPlan plan = plan_transition(g_effect, mode, g_step, width, height, g_random);
  size_t first = 0;
  for (const size_t end : plan.step_end) {
    uint64_t stored = 0;
    for (size_t i = first; i < end; ++i) {
      const FxRect& r = plan.rects[i];
      stored += detail::copy_rect_clipped(view, r.x, r.y, x + r.x, y + r.y, r.w, r.h);
    }
    first = end;
    pc::video_written(stored);
    wait_delay();
  }
  return imagelib::KIT_OK;
}

int16_t fx_free_buffer(uint8_t* buffer) { return pcx_free_buffer(buffer); }

}  // namespace kit
