#include "scenes/credits.h"

#include <cstdio>

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "common/sound_file_player.h"
#include "platform/dos/console.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"
#include "scenes/page_steps.h"

namespace scenes {
namespace {
CreditsState g_state;
}  // namespace

CreditsState& credits_state() { return g_state; }

void hold_last_page() {
  if (game::ega()) {
    // Up to 24 pauses of a second, ended early by a waiting key, which stays waiting.
    for (int n = 0; n < CREDITS_EGA_HOLD_PAUSES && !con::key_waiting(); ++n) dos::pause_seconds(1);
    return;
  }
  // Keys typed during the pages are thrown away; those typed in the last pause stay waiting.
  while (con::key_waiting()) con::read_key();
  dos::pause_seconds(CREDITS_FINAL_PAUSE_S);
}

void credits_main() {
  CreditsState& s = g_state;
  s = CreditsState{};
  s.closing_sample = svc::load_whole_file(CREDITS_SAMPLE);
  svc::busy_ptr->store(0);

  // Text mode and back: the screen is cleared; the first page's palette serves all ten.
  std::snprintf(s.page_name, sizeof s.page_name, "endtx%d.pcx", 1);
  svc::set_mode_and_palette(scene_display_type(), CREDITS_LIBRARY, s.page_name);

  for (int i = 1; i <= CREDITS_PAGES; ++i) {
    std::snprintf(s.page_name, sizeof s.page_name, "endtx%d.pcx", i);
    draw::show_picture(CREDITS_LIBRARY, s.page_name, 0, 0);
    if (i == CREDITS_PAGES) break;
    // The player holds the credits until the sound has ended; a missing sound or player only
    // leaves the sound out.
    svc::play_sound_file(CREDITS_PAGE_SOUND, svc::SOUND_PLAYER_PATH);
    dos::pause_seconds(CREDITS_PAGE_PAUSE_S);
  }

  for (int n = 0; n < CREDITS_CLOSING_PLAYS; ++n) play_sample_to_end(s.closing_sample);
  hold_last_page();
  dos::far_free(s.closing_sample);
  s.closing_sample = nullptr;
}

}  // namespace scenes
