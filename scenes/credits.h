// The credits: ten full-screen pages one after another, each of the first nine followed by a
// short sound through the sound-file player and a pause, then a closing sample three times.
// The pages cannot be skipped: no key is looked at until the closing samples have played, and
// then every waiting key is thrown away.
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

struct CreditsState {
  uint8_t* closing_sample = nullptr;
  char page_name[16] = {};
};
CreditsState& credits_state();

void credits_main();

}  // namespace scenes
