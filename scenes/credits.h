// The credits: ten full-screen pages one after another, each of the first nine followed by a
// short sound through the sound-file player and a pause, then a closing sample three times.
// The pages cannot be skipped: no key is looked at until the closing samples have played, and
// then every waiting key is thrown away (in the 16-colour edition a waiting key only ends the
// last page's hold).
#pragma once

#include <cstdint>

namespace scenes {

constexpr const char* CREDITS_LIBRARY = "./credits.kvd";
constexpr const char* CREDITS_SAMPLE = "sf87";      // the closing sample, loaded
constexpr const char* CREDITS_PAGE_SOUND = "./boing";  // between pages, through the player
constexpr int CREDITS_PAGES = 10;
constexpr unsigned CREDITS_PAGE_PAUSE_S = 10;
constexpr int CREDITS_CLOSING_PLAYS = 3;
constexpr unsigned CREDITS_FINAL_PAUSE_S = 20;
constexpr int CREDITS_EGA_HOLD_PAUSES = 24;  // of 1 second each

struct CreditsState {
  uint8_t* closing_sample = nullptr;
  char page_name[16] = {};
};
CreditsState& credits_state();

void credits_main();
// After the closing samples, with the last page on the screen: every waiting key read and
// thrown away, then a pause of 20 seconds; in the 16-colour edition up to 24 pauses of 1
// second that end as soon as a key waits, no key read.
void hold_last_page();

}  // namespace scenes
