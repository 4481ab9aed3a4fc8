#include "engine/status_bars.h"

#include "common/services.h"
#include "engine/level_end.h"
#include "engine/level_state.h"

namespace engine {
namespace {

constexpr int SCREEN_WIDTH = 320;

void fill_bar_rows(int16_t first_row, int16_t last_row, int16_t x, uint16_t value,
                   uint16_t words) {
  for (int row = first_row; row <= last_row; ++row) {
    svc::fill_words(level().bar_segment, static_cast<uint16_t>(row * SCREEN_WIDTH + x), value,
                    words);
  }
}

void draw_ammo_bar(int16_t count, int16_t x, uint16_t colour_word) {
  if (count < 2) return;
  // A damaged record may hold any count; the bar never runs past its track (the most a
  // record can carry is AMMO_MAX).
  if (count > AMMO_MAX) count = AMMO_MAX;
  fill_bar_rows(AMMO_BAR_TOP, AMMO_BAR_LAST_ROW, x, 0, static_cast<uint16_t>(count / 2 + 1));
  fill_bar_rows(AMMO_BAR_TOP, AMMO_BAR_LAST_ROW, x, colour_word, static_cast<uint16_t>(count / 2));
}

}  // namespace

void draw_ammo_bars() {
  const ProgressRecord& r = level().record;
  draw_ammo_bar(r.bombs, BAR_X, BOMB_BAR_WORD);
  draw_ammo_bar(r.salt_shots, SALT_BAR_X, SALT_BAR_WORD);
  draw_ammo_bar(r.missiles, MISSILE_BAR_X, MISSILE_BAR_WORD);
}

int16_t update_energy_bar() {
  const int16_t energy = level().record.energy;
  if (energy > 0) {
    fill_bar_rows(ENERGY_BAR_TOP, ENERGY_BAR_LAST_ROW, BAR_X, 0, ENERGY_BAR_CLEAR_WORDS);
    // Nor does the energy bar run past its track, whatever a damaged record holds.
    const int16_t words = energy / 2 < ENERGY_BAR_CLEAR_WORDS ? energy / 2 : ENERGY_BAR_CLEAR_WORDS;
    fill_bar_rows(ENERGY_BAR_TOP, ENERGY_BAR_LAST_ROW, BAR_X, ENERGY_BAR_WORD,
                  static_cast<uint16_t>(words));
    return 0;
  }
  // The bar emptied, one word further than a redraw clears; the death ends the program.
  fill_bar_rows(ENERGY_BAR_TOP, ENERGY_BAR_LAST_ROW, BAR_X, 0, DEATH_BAR_CLEAR_WORDS);
  die();
}

}  // namespace engine
