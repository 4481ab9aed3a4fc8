#include "engine/beam.h"

#include <cstdio>

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/sprites.h"

namespace engine {
namespace {

// The play window restored from the background buffer.
void restore_window() {
  const blit::Viewport& v = level().viewport;
  draw::opaque(level().background_buffer, v.left, v.top, v.left, v.top, v.right, v.bottom,
               blit::WORK_WIDTH);
}

void present_window() {
  const blit::Viewport& v = level().viewport;
  draw::present(v.left, v.top, v.left, v.top, v.right, static_cast<int16_t>(v.bottom - 1));
}

}  // namespace

void load_beam_images() {
  LevelState& l = level();
  // In the 16-colour edition each frame comes with its mask, from one opening of the library.
  draw::LibraryBurst burst(BEAM_LIBRARY);
  for (int n = 1; n <= BEAM_FRAMES; ++n) {
    char name[IMAGE_NAME_MAX + 1];
    std::snprintf(name, sizeof name, "dor%dbd.pcx", n);
    load_set_image(l.beam_set, n, BEAM_LIBRARY, name);
  }
}

void play_beam_animation(int16_t first, int16_t stop, int16_t step) {
  LevelState& l = level();
  for (int16_t n = first; n != stop; n += step) {
    svc::play_sample_if_idle(sample_named("sf11a"));
    restore_window();
    draw_set_image(l.beam_set, n, l.player.x, l.player.y, AS_STORED);
    present_window();
    free_set_image(l.beam_set, n);
    // The picture stays on the screen until its sample has ended.
    svc::wait_sample_end();
  }
  svc::play_sample_if_idle(sample_named("sf11b"));
  svc::wait_sample_end();
}

void play_beam_out() {
  svc::flush_keyboard();
  load_beam_images();
  play_beam_animation(1, 10, 1);
  // The last picture is still on the screen; this wipes it.
  restore_window();
  present_window();
}

void play_beam_in() {
  svc::flush_keyboard();
  load_beam_images();
  play_beam_animation(9, 0, -1);
}

}  // namespace engine
