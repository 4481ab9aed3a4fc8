// The intro and the main menu ("kx1"). With a first argument beginning with '1' the intro: the
// maker's logo slides in over the title picture while "presents" rises below it, the box
// picture follows with its sound, the notice rises into the bottom rows, and a random
// transition ends on the empty bridge. Otherwise the menu: its picture, and its three samples in
// turn until a key waits; the key is left unread in the BIOS buffer for the launcher, and the
// menu picture stays on the screen.
//
// In the 16-colour edition the logo slides in from the left edge, no sample plays during the
// slides, the box's sound is loaded and played by this program itself, the notice stands at
// once and the intro ends on it.
#include "scenes/intro_menu.h"

#include <cstdint>

#include "common/blitter.h"
#include "common/edition.h"
#include "common/drawing.h"
#include "common/library_names.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "common/sound_file_player.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "scenes/page_steps.h"

namespace intro_menu {

// The pictures' libraries of this edition (the menu's is game::MISC_LIBRARY).
constexpr const char* TITLE_LIBRARY = "./ttl1.kvd";
constexpr const char* BRIDGE_LIBRARY = "./bridge.kvd";

constexpr int16_t SCREEN_RIGHT = 319, SCREEN_BOTTOM = 199;

// The logo slides in from the left, four pixels a frame, and stays at x 81: from x -75 (its
// first frames show only its right part), in the 16-colour edition from x 0.
constexpr int16_t LOGO_LAST_X = 80, LOGO_STEP = 4, LOGO_REST_X = 81;
constexpr int16_t LOGO_Y = 75, LOGO_WIDTH = 141, LOGO_HEIGHT = 26, LOGO_STRIDE = 142;
// "presents" rises from below the screen, four rows a frame, and stops at row 102.
constexpr int16_t PRESENTS_FIRST_Y = 210, PRESENTS_LAST_Y = 100, PRESENTS_STEP = 4;
constexpr int16_t PRESENTS_X = 133, PRESENTS_WIDTH = 92, PRESENTS_HEIGHT = 7;
// The picture is read with a stride one short of its even row length: it is drawn so that it
// reads straight this way.
constexpr int16_t PRESENTS_STRIDE = 97;
// The notice rises into the bottom eight rows, one row a step.
constexpr int16_t NOTICE_FIRST_Y = 199, NOTICE_LAST_Y = 192;
// The 16-colour edition shows it whole at once with its top-left corner here.
constexpr int16_t EGA_NOTICE_X = 1, EGA_NOTICE_Y = 191;
constexpr unsigned NOTICE_STEP_MS = 500;
constexpr unsigned BOX_PAUSE_SECONDS = 2, NOTICE_PAUSE_SECONDS = 10;
constexpr const char* BOX_SOUND = "sf11";
// The closing transition to the empty bridge.
constexpr int16_t CLOSING_STEP = 10, CLOSING_MODE = scenes::FX_MODE_PLAIN;


const char* const MENU_SAMPLE_FILES[MENU_SAMPLES] = {"menu1", "menu2", "menu3"};

IntroMenuState state;

int16_t logo_first_x() { return game::by_edition<int16_t>(-75, 0); }

void start_slide_sample() {
  // "intro" restarts whenever it has ended during the slides; the 16-colour slides are silent.
  if (!game::ega()) svc::play_sample_if_idle(state.intro_sample);
}

namespace {

// Every full-screen show: the buffer's (0,0)-(319,199) to the screen's (0,0).
void show_full_screen(const uint8_t* buffer) {
  if (buffer) draw::show_buffer(buffer, 0, 0, 0, 0, SCREEN_RIGHT, SCREEN_BOTTOM);
}

void free_buffer(uint8_t*& buffer) {
  if (buffer) draw::free_picture(buffer);
  buffer = nullptr;
}

// A picture in a buffer of its own; in the 16-colour edition the sprites with their masks.
void load_buffer(uint8_t*& buffer, const char* library, const char* image, bool masked = false) {
  draw::load_scene_picture(library, image, buffer, masked);
}

// "presents" is drawn unkeyed (its colour 0 left out); in the 16-colour edition through its
// mask.
uint8_t presents_keyed() { return game::by_edition<uint8_t>(0, 1); }

// One frame of a slide: the title into the work buffer, a picture over it, the whole shown. A
// picture that is missing is left out.
void compose_frame(const uint8_t* sprite, int16_t x, int16_t y, int16_t width, int16_t height,
                   int16_t stride, uint8_t keyed) {
  if (state.title_buffer)
    draw::opaque(state.title_buffer, 0, 0, 0, 0, SCREEN_RIGHT, SCREEN_BOTTOM, blit::WORK_WIDTH);
  if (sprite) draw::sprite(sprite, width, height, x, y, stride, keyed, 1);
  show_full_screen(state.blitter.work_buffer);
}

void slide_logo_in() {
  for (int16_t x = logo_first_x(); x <= LOGO_LAST_X; x += LOGO_STEP) {
    start_slide_sample();
    compose_frame(state.logo_buffer, x, LOGO_Y, LOGO_WIDTH, LOGO_HEIGHT, LOGO_STRIDE, 1);
  }
  // The logo stays: drawn into the title picture itself.
  if (state.logo_buffer && state.title_buffer)
    draw::into_picture({state.title_buffer, blit::WORK_WIDTH}, state.logo_buffer, LOGO_WIDTH,
                       LOGO_HEIGHT, LOGO_REST_X, LOGO_Y, LOGO_STRIDE, 1, 1, blit::Clip::TO_WINDOW);
}

void raise_presents() {
  for (int16_t y = PRESENTS_FIRST_Y; y >= PRESENTS_LAST_Y; y -= PRESENTS_STEP) {
    start_slide_sample();
    // Not keyed: only its colour-0 pixels are left out. Rows past the screen are clipped.
    compose_frame(state.presents_buffer, PRESENTS_X, y, PRESENTS_WIDTH, PRESENTS_HEIGHT,
                  PRESENTS_STRIDE, presents_keyed());
  }
}

// The box's sound, heard to its end: through the sound-file player, or in the 16-colour
// edition loaded by this program and played on its own sound driver.
void play_box_sound() {
  if (game::ega()) {
    uint8_t* sound = svc::load_whole_file(BOX_SOUND);
    scenes::play_sample_to_end(sound);
    dos::far_free(sound);
    return;
  }
  svc::play_sound_file(BOX_SOUND);
}

// The notice's top rows rise into the bottom of the screen, one row a step; in the 16-colour
// edition it stands at once at (1, 191).
void reveal_notice() {
  load_buffer(state.notice_buffer, TITLE_LIBRARY, "copyr.pcx");
  if (game::ega()) {
    if (state.notice_buffer)
      draw::show_buffer(state.notice_buffer, 0, 0, EGA_NOTICE_X, EGA_NOTICE_Y, SCREEN_RIGHT,
                        SCREEN_BOTTOM);
    return;
  }
  for (int16_t y = NOTICE_FIRST_Y; y >= NOTICE_LAST_Y; --y) {
    if (state.notice_buffer)
      draw::show_buffer(state.notice_buffer, 0, 0, 0, y, SCREEN_RIGHT, SCREEN_BOTTOM);
    dos::pause_ms(NOTICE_STEP_MS);
  }
}

// The empty bridge under the box's palette, which stays in force. The 16-colour intro has no
// closing transition: it ends on the notice.
void close_on_bridge() {
  if (game::ega()) return;
  scenes::show_image_with_effect(BRIDGE_LIBRARY, "blankv.pcx", 0, 0, CLOSING_STEP, scenes::FX_RANDOM, CLOSING_MODE);
}

}  // namespace

void play_intro_sequence() {
  draw::create_buffer(state.title_buffer, blit::WORK_WIDTH, blit::WORK_HEIGHT);
  if (state.title_buffer) draw::load_into_buffer(TITLE_LIBRARY, "ttl1.pcx", state.title_buffer);
  draw::create_buffer(state.blitter.work_buffer, blit::WORK_WIDTH, blit::WORK_HEIGHT);
  load_buffer(state.logo_buffer, TITLE_LIBRARY, "velkor.pcx", true);
  load_buffer(state.presents_buffer, TITLE_LIBRARY, "presents.pcx", true);

  // Without a work buffer there is nothing to compose the slides in.
  if (state.blitter.work_buffer) {
    slide_logo_in();
    raise_presents();
  }
  svc::wait_sample_end();
  free_buffer(state.logo_buffer);
  free_buffer(state.presents_buffer);
  free_buffer(state.title_buffer);
  free_buffer(state.blitter.work_buffer);

  load_buffer(state.box_buffer, TITLE_LIBRARY, "box2a.pcx");
  svc::set_mode_and_palette(scenes::scene_display_type(), TITLE_LIBRARY, "box2a.pcx");
  show_full_screen(state.box_buffer);
  play_box_sound();
  dos::pause_seconds(BOX_PAUSE_SECONDS);
  reveal_notice();
  dos::pause_seconds(NOTICE_PAUSE_SECONDS);
  close_on_bridge();
  free_buffer(state.box_buffer);
  free_buffer(state.notice_buffer);
}

void run_main_menu() {
  svc::set_mode_and_palette(scenes::scene_display_type(), game::MISC_LIBRARY, "menu.pcx");
  draw::show_picture(game::MISC_LIBRARY, "menu.pcx", 0, 0);
  // A key pressed while a sample plays ends the menu when that sample has ended; the samples
  // still due in that pass are skipped. The key stays in the buffer.
  do {
    for (uint8_t* sample : state.menu_samples)
      if (!bios::key_waiting()) scenes::play_sample_to_end(sample);
  } while (!bios::key_waiting());
}

void intro_menu_main(int argc, char** argv) {
  const bool intro = argc > 1 && argv[1][0] == INTRO_ARGUMENT;
  if (intro) state.intro_sample = svc::load_whole_file("intro");
  state.blitter.sprite_clip = blit::SpriteClip::CLIP_WINDOW;
  state.blitter.clip_window = blit::ClipWindow{0, SCREEN_RIGHT, 0, SCREEN_BOTTOM};
  blit::bind(&state.blitter);
  // The driver counts as idle: nothing of this program plays yet.
  svc::busy_ptr->store(0);
  svc::set_mode_and_palette(scenes::scene_display_type(), TITLE_LIBRARY, "ttl1.pcx");
  if (intro) {
    play_intro_sequence();
    dos::far_free(state.intro_sample);
    state.intro_sample = nullptr;
    return;
  }
  for (int i = 0; i < MENU_SAMPLES; ++i) state.menu_samples[i] = svc::load_whole_file(MENU_SAMPLE_FILES[i]);
  run_main_menu();
  for (uint8_t*& sample : state.menu_samples) {
    dos::far_free(sample);
    sample = nullptr;
  }
  // The screen is left as it is.
}

}  // namespace intro_menu
