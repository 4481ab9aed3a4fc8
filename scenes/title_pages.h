// The title program and the game-end program: one source, two programs that differ only in
// their pictures. Each shows its main picture, then two full-screen text pages, each held while
// the four page samples play twice in turn, and returns to the main picture through a random
// transition (in the 16-colour edition without one). Neither reads the keyboard: keys typed
// meanwhile stay in the buffer.
#pragma once

#include <cstdint>

namespace scenes {

// What one of the two programs shows.
struct TitlePages {
  const char* library;        // the pictures' library
  const char* main_picture;   // shown first and last; its palette serves the pages too
  const char* page_prefix;    // page p is prefix + p + ".pcx", p = 1, 2
};

constexpr int TITLE_PAGE_COUNT = 2;
constexpr int TITLE_SAMPLE_COUNT = 4;
constexpr int TITLE_SAMPLE_ROUNDS = 2;         // a page is held for the four samples twice
constexpr int16_t TITLE_CLOSING_STEP = 6;      // block side of the closing random transition

enum class TitleProgram { TITLE = 0, GAME_END = 1 };

// The two programs' differences, by TitleProgram.
extern const TitlePages TITLE_PROGRAMS[2];
extern const char* const TITLE_SAMPLES[TITLE_SAMPLE_COUNT];

struct TitleState {
  const TitlePages* pages = nullptr;
  uint8_t* samples[TITLE_SAMPLE_COUNT] = {};
  uint8_t* page_buffers[TITLE_PAGE_COUNT] = {};
  char page_name[16] = {};
};
TitleState& title_state();

void play_title_pages();
// The main picture again at the end: through a random transition, in the 16-colour edition
// shown straight away.
void close_on_main_picture();
int title_main(TitleProgram program);

}  // namespace scenes
