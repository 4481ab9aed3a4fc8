#include "hub/arrival.h"

#include <algorithm>

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "common/sound_driver.h"
#include "hub/hub_main.h"
#include "hub/hub_state.h"
#include "hub/starfield.h"
#include "platform/dos/console.h"
#include "platform/dos/timing.h"

namespace hub {
namespace {

constexpr int16_t PLANET_CENTRE_X = 160, PLANET_CENTRE_Y = 80;
constexpr int16_t FRAMES_PER_PLANET_IMAGE = 10;
constexpr unsigned NEAREST_PLANET_SECONDS = 10;
constexpr unsigned SPIN_FRAME_MS = 300;
constexpr int16_t SPIN_X = 10, SPIN_Y = 30;

void load_spin_images() {
  HubState& h = hub();
  char name[NAME_BUFFER];
  for (int n = 1; n <= h.spin_image_count && n <= SPIN_IMAGES; ++n) {
    image_name(name, h.spin_prefix, n, ".pcx");
    load_hub_image(h.spin_images[n], h.spin_library, name, false);  // shown opaque
  }
}

}  // namespace

void load_planet_images() {
  HubState& h = hub();
  char name[NAME_BUFFER];
  for (int n = 1; n <= h.planet_image_count && n <= PLANET_IMAGES; ++n) {
    image_name(name, h.planet_prefix, n, ".pcx");
    load_hub_image(h.planet_images[n], h.destination_library, name);
  }
}

void free_planet_images() {
  HubState& h = hub();
  for (int n = 1; n <= h.planet_image_count && n <= PLANET_IMAGES; ++n)
    free_hub_image(h.planet_images[n]);
}

void play_planet_approach() {
  HubState& h = hub();
  h.approach_step = FRAMES_PER_PLANET_IMAGE;
  svc::wait_sample_end();
  // The driver is idle: the approach sound is started on it directly, and its busy byte is the
  // one the later idle tests read.
  svc::busy_ptr = snd::start_sample_async(h.samples[SAMPLE_APPROACH]);
  const int16_t last = static_cast<int16_t>(FRAMES_PER_PLANET_IMAGE *
                                            std::min<int16_t>(h.planet_image_count, PLANET_IMAGES));
  do {
    update_starfield();
    // Each image but the nearest holds for ten frames; the nearest comes once.
    const HubImage& img = h.planet_images[h.approach_step / FRAMES_PER_PLANET_IMAGE];
    if (img.buffer)
      draw::sprite_unclipped(img.buffer, centred_span(img.width), centred_span(img.height),
                             PLANET_CENTRE_X - img.width / 2, PLANET_CENTRE_Y - img.height / 2,
                             img.width, 1, 1);
    present_view();
    ++h.approach_step;
  } while (h.approach_step <= last);
  dos::pause_seconds(NEAREST_PLANET_SECONDS);
  free_planet_images();
  svc::wait_sample_end();
}

void show_world_profile() {
  HubState& h = hub();
  char name[NAME_BUFFER];
  if (h.spin_image_count > 0) {
    load_spin_images();
    // The profile is shown under the palette of the last spin picture.
    image_name(name, h.spin_prefix, h.spin_image_count, ".pcx");
    svc::set_mode_and_palette(h.spin_library, name, draw::display_type());
  } else {
    svc::set_mode_and_palette("./endmsg.kvd", h.profile_image, draw::display_type());
  }
  draw::show_picture("./endmsg.kvd", h.profile_image, 0, 0);
  svc::wait_sample_end();
  svc::play_sample_if_idle(h.samples[SAMPLE_COMPUTER]);
}

void await_key_after_arrival() {
  HubState& h = hub();
  // The 16-colour edition's wait has no time-out: only a key ends it.
  const bool timed = !game::ega();
  const auto over = [&h, timed] { return con::key_waiting() || (timed && h.ticks_left <= 0); };
  h.ticks_left = svc::demo_mode ? DEMO_PROFILE_TICKS : PROFILE_TICKS;
  h.spin_frame = 1;
  flush_keyboard();  // a key pressed during the approach does not end the wait
  h.record.stage_code = h.next_stage_code;  // however the wait ends
  const int16_t spins = std::min<int16_t>(h.spin_image_count, SPIN_IMAGES);
  if (spins <= 0) {
    do {
      --h.ticks_left;
      dos::pause_seconds(1);
    } while (!over());
  } else {
    do {
      const HubImage& img = h.spin_images[h.spin_frame];
      // The two rightmost columns of the turning planet are not shown.
      if (img.buffer)
        draw::show_buffer(img.buffer, 0, 0, SPIN_X, SPIN_Y, static_cast<int16_t>(img.width + 7),
                          static_cast<int16_t>(img.height + 29));
      if (++h.spin_frame > spins) h.spin_frame = 1;
      dos::pause_ms(SPIN_FRAME_MS);
      --h.ticks_left;
    } while (!over());
  }
  // An extended key leaves its second byte for whoever reads next.
  if (!timed || h.ticks_left > 0) h.raw_key = con::read_key();
  free_spin_images();
}

void free_spin_images() {
  HubState& h = hub();
  for (int n = 1; n <= h.spin_image_count && n <= SPIN_IMAGES; ++n) free_hub_image(h.spin_images[n]);
}

}  // namespace hub
