// The intro and the main menu ("kx1"): the intro with a first argument beginning with '1',
// else the menu, whose key is left unread in the BIOS buffer for the launcher.
#pragma once

#include <cstdint>

#include "common/blitter.h"

namespace intro_menu {

constexpr char INTRO_ARGUMENT = '1';
constexpr int MENU_SAMPLES = 3;

struct IntroMenuState {
  uint8_t* intro_sample = nullptr;
  uint8_t* menu_samples[MENU_SAMPLES] = {};
  uint8_t* title_buffer = nullptr;  // the title picture, with the logo drawn in once it stays
  uint8_t* logo_buffer = nullptr;
  uint8_t* presents_buffer = nullptr;
  uint8_t* box_buffer = nullptr;
  uint8_t* notice_buffer = nullptr;
  blit::BlitterState blitter;  // the work buffer and the clip window
};
extern IntroMenuState state;

// The logo's x in the first frame of its slide.
int16_t logo_first_x();
// One slide frame's sample: "intro" started when the driver is idle (none in the 16-colour
// edition).
void start_slide_sample();

void play_intro_sequence();
void run_main_menu();
void intro_menu_main(int argc, char** argv);

}  // namespace intro_menu
