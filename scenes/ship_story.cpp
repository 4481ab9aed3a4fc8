#include "scenes/ship_story.h"

#include <cstdio>

#include "common/services.h"
#include "format/pcx_codec.h"
#include "platform/dos/console.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"
#include "platform/kit/fx.h"
#include "platform/kit/kit.h"
#include "platform/machine/machine.h"
#include "scenes/page_steps.h"

namespace scenes {

// Stop indices and panels of the four passes: without keys the ship comes to rest on images
// 1, 2, 4 and 7 while the panels are read.
const ShipPass SHIP_PASS_TABLE[SHIP_PASSES] = {
    {2, "sstxt2.pcx"}, {3, "sstxt3.pcx"}, {5, "sstxt4.pcx"}, {8, "sstxt5.pcx"}};

namespace {

ShipStoryState g_state;

// One step: the ship sound, the current image, the next index; it lasts one playing of the sound.
void ship_step() {
  ShipStoryState& s = g_state;
  svc::play_sample_if_idle(s.ship_sample);
  svc::kit_result = kit::pcx_show_buffer_rect(s.images[s.index], 0, 0, SHIP_X, SHIP_Y,
                                              static_cast<int16_t>(SHIP_X + s.widths[s.index] - 1),
                                              static_cast<int16_t>(SHIP_Y + s.heights[s.index] - 1), 0);
  s.index = static_cast<int16_t>(s.index == SHIP_IMAGES ? 1 : s.index + 1);
  svc::wait_sample_end();
}

}  // namespace

ShipStoryState& ship_story_state() { return g_state; }

void load_ship_images() {
  ShipStoryState& s = g_state;
  uint8_t header[imagelib::IMAGE_HEADER_SIZE] = {};
  for (int n = 1; n <= SHIP_IMAGES; ++n) {
    std::snprintf(s.name, sizeof s.name, "shp%d.pcx", n);
    svc::kit_result = kit::pcx_read_library_header(SHIP_LIBRARY, s.name, header);
    // The exact size of the picture, not rounded.
    s.widths[n] = imagelib::pcx_width(header);
    s.heights[n] = imagelib::pcx_height(header);
    svc::kit_result = kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &s.images[n],
                                             kit::DISPLAY_TYPE_VGA, s.widths[n], s.heights[n]);
    svc::kit_result = kit::pcx_load_library_image(SHIP_LIBRARY, s.name, s.images[n]);
  }
}

void free_ship_images() {
  ShipStoryState& s = g_state;
  for (int n = 1; n <= SHIP_IMAGES; ++n) {
    svc::kit_result = kit::pcx_free_buffer(s.images[n]);
    s.images[n] = nullptr;
  }
}

void animate_ship_steps(int16_t count) {
  // At least one step; a waiting key ends the run after the current step.
  int16_t taken = 0;
  do {
    ship_step();
    ++taken;
  } while (taken < count && !con::key_waiting());
}

void animate_ship_until(int16_t stop) {
  // Tested after each step, so a ship already at its stop turns a whole round.
  do ship_step();
  while (g_state.index != stop);
}

void play_story_sample() { svc::play_sample_if_idle(g_state.story_sample); }

void play_ship_story() {
  ShipStoryState& s = g_state;
  svc::set_mode_and_palette(kit::DISPLAY_TYPE_VGA, SHIP_LIBRARY, "shp1.pcx");
  show_image_with_effect(SHIP_LIBRARY, "shpbrdr.pcx", 0, 0, 1, FX_SPLIT, FX_MODE_SIDES);
  svc::kit_result = kit::fx_set_delay(0);
  svc::kit_result = kit::pcx_show_library_image(SHIP_LIBRARY, "sstxt1.pcx", PANEL_X, PANEL_Y, 0);
  load_ship_images();
  show_image_with_effect(SHIP_LIBRARY, "shp1.pcx", SHIP_X, SHIP_Y, 2, FX_RANDOM, FX_MODE_PLAIN);
  s.index = 1;

  for (const ShipPass& pass : SHIP_PASS_TABLE) {
    if (con::key_waiting()) continue;  // a waiting key skips the pass whole
    animate_ship_steps(SHIP_PASS_STEPS);
    animate_ship_until(pass.stop);
    svc::wait_sample_end();
    play_story_sample();
    svc::wait_sample_end();
    svc::kit_result = kit::pcx_show_library_image(SHIP_LIBRARY, pass.panel, PANEL_X, PANEL_Y, 0);
    if (!con::key_waiting()) dos::pause_seconds(SHIP_PAUSE_S);
  }
  dos::pause_seconds(SHIP_PAUSE_S);
  free_ship_images();

  // The add-on is left uncalibrated here: its units are the plain loop's.
  svc::kit_result = kit::fx_set_delay(SHIP_CLOSING_DELAY);
  show_image_with_effect(SHIP_LIBRARY, "shp13.pcx", 0, 0, 1, FX_CRUSH, FX_MODE_SIDES);
  svc::kit_result = kit::fx_set_delay(0);
}

int ship_story_main() {
  ShipStoryState& s = g_state;
  s = ShipStoryState{};
  svc::busy_ptr->store(0);
  s.story_sample = svc::load_whole_file("sss");
  s.ship_sample = svc::load_whole_file("ssss");
  play_ship_story();
  svc::wait_sample_end();
  dos::far_free(s.story_sample);
  dos::far_free(s.ship_sample);
  s.story_sample = s.ship_sample = nullptr;
  return 0;
}

}  // namespace scenes

int main() {
  pc::machine_start();
  return scenes::ship_story_main();
}
