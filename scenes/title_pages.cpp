#include "scenes/title_pages.h"

#include <cstdio>

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "platform/dos/memory.h"
#include "platform/kit/fx.h"
#include "scenes/page_steps.h"

namespace scenes {

//                                        library        main picture   page prefix
const TitlePages TITLE_PROGRAMS[2] = {{"./ttl1.kvd", "ttl1.pcx", "ttl1tx"},
                                      {"./ttl1.kvd", "tarlux.pcx", "endgame"}};
const char* const TITLE_SAMPLES[TITLE_SAMPLE_COUNT] = {"open4", "open5", "open6", "open7"};

namespace {
TitleState g_state;
}  // namespace

TitleState& title_state() { return g_state; }

void play_title_pages() {
  TitleState& s = g_state;
  const TitlePages& p = *s.pages;
  svc::set_mode_and_palette(scene_display_type(), p.library, p.main_picture);
  draw::show_picture(p.library, p.main_picture, 0, 0);

  // Both pages are loaded before the first is shown.
  for (int i = 0; i < TITLE_PAGE_COUNT; ++i) {
    std::snprintf(s.page_name, sizeof s.page_name, "%s%d.pcx", p.page_prefix, i + 1);
    draw::create_buffer(s.page_buffers[i], 320, 200);
    draw::load_into_buffer(p.library, s.page_name, s.page_buffers[i]);
  }

  // Each page stays exactly as long as the eight samples take.
  for (int i = 0; i < TITLE_PAGE_COUNT; ++i) {
    draw::show_buffer(s.page_buffers[i], 0, 0, 0, 0, 319, 199);
    for (int round = 0; round < TITLE_SAMPLE_ROUNDS; ++round)
      for (uint8_t* sample : s.samples) play_sample_to_end(sample);
    draw::free_picture(s.page_buffers[i]);
  }

  close_on_main_picture();
}

void close_on_main_picture() {
  const TitlePages& p = *g_state.pages;
  // The 16-colour edition has no transitions: the main picture is simply shown again.
  if (game::ega()) {
    draw::show_picture(p.library, p.main_picture, 0, 0);
    return;
  }
  show_image_with_effect(p.library, p.main_picture, 0, 0, TITLE_CLOSING_STEP, FX_RANDOM, FX_MODE_PLAIN);
}

int title_main(TitleProgram program) {
  TitleState& s = g_state;
  s = TitleState{};
  // The enum value is the row index, so TITLE_PROGRAMS must keep the order of TitleProgram.
  s.pages = &TITLE_PROGRAMS[static_cast<int>(program)];
  for (int i = 0; i < TITLE_SAMPLE_COUNT; ++i) s.samples[i] = svc::load_whole_file(TITLE_SAMPLES[i]);
  svc::busy_ptr->store(0);
  // Calibrating only costs its 18 clock ticks: the delay itself stays 0.
  svc::kit_result = kit::fx_calibrate_delay();
  play_title_pages();
  svc::wait_sample_end();
  // Taken by reference so that the null lands in the state's own slot, not in a copy.
  for (uint8_t*& sample : s.samples) {
    dos::far_free(sample);
    sample = nullptr;
  }
  return 0;
}

}  // namespace scenes
