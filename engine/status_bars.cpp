#include "engine/status_bars.h"

#include "common/edition.h"
#include "common/services.h"
#include "engine/level_end.h"
#include "engine/level_state.h"

namespace engine {
namespace {

constexpr int SCREEN_WIDTH = 320;

// Both row bounds are inclusive. x is in pixels and words counts pixel pairs, so 3 words colour 6
// pixels per row.
void fill_bar_rows(int16_t first_row, int16_t last_row, int16_t x, uint16_t value,
                   uint16_t words) {
  for (int row = first_row; row <= last_row; ++row) {
    svc::fill_words(level().bar_segment, static_cast<uint16_t>(row * SCREEN_WIDTH + x), value,
                    words);
  }
}

int16_t bar_unit_px() { return game::by_edition(BAR_UNIT_PX, EGA_BAR_UNIT_PX); }

// The first `units` units of the bar in its colour, or cleared: words in video memory, in the
// 16-colour edition a filled rectangle of units pixels. No unit draws nothing.
void fill_bar(const StatusBar& bar, int16_t units, bool clear) {
  if (units < 1) return;
  if (game::ega()) {
    svc::fill_rect(bar.x, bar.top, static_cast<int16_t>(bar.x + units - 1), bar.last_row,
                   clear ? 0 : bar.ega_colour);
  } else {
    fill_bar_rows(bar.top, bar.last_row, bar.x, clear ? 0 : bar.vga_word,
                  static_cast<uint16_t>(units));
  }
}

void draw_ammo_bar(int16_t count, const StatusBar& bar) {
  // A damaged record may hold any count; the bar never runs past its track (the most a
  // record can carry is AMMO_MAX).
  if (count > AMMO_MAX) count = AMMO_MAX;
  const int16_t units = static_cast<int16_t>(count / bar_unit_px());
  if (units < 1) return;
  // One unit more cleared than drawn wipes the end of a longer bar drawn before.
  fill_bar(bar, static_cast<int16_t>(units + 1), true);
  fill_bar(bar, units, false);
}

}  // namespace

void draw_ammo_bars() {
  const ProgressRecord& r = level().record;
  draw_ammo_bar(r.bombs, BOMB_BAR);
  draw_ammo_bar(r.salt_shots, SALT_BAR);
  draw_ammo_bar(r.missiles, MISSILE_BAR);
}

int16_t update_energy_bar() {
  const int16_t energy = level().record.energy;
  // The bar's field: 126 words, in the 16-colour edition the same 252 pixels.
  const auto field = static_cast<int16_t>(ENERGY_BAR_CLEAR_WORDS * BAR_UNIT_PX / bar_unit_px());
  if (energy > 0) {
    fill_bar(ENERGY_BAR, field, true);
    // Nor does the energy bar run past its track, whatever a damaged record holds.
    const int16_t units = energy / bar_unit_px();
    fill_bar(ENERGY_BAR, units < field ? units : field, false);
    return 0;
  }
  // The bar emptied, one word (two pixels) further than a redraw clears; the death ends the
  // program.
  fill_bar(ENERGY_BAR, static_cast<int16_t>(DEATH_BAR_CLEAR_WORDS * BAR_UNIT_PX / bar_unit_px()),
           true);
  die();
}

}  // namespace engine
