// The status bars above the play window, straight in video memory (two pixels a word): the
// energy bar on rows 4..7 and the bombs, salt-shot and missile bars on rows 14..17. Asked to
// show an energy below 1, the energy bar is emptied and the player dies (engine/level_end.h).
// In the 16-colour edition the bars are filled rectangles of the planar screen, one pixel a
// unit of ammunition or energy.
#pragma once

#include <cstdint>

namespace engine {

constexpr int16_t BAR_X = 35;  // energy and bombs
constexpr int16_t SALT_BAR_X = 123;
constexpr int16_t MISSILE_BAR_X = 210;
constexpr int16_t ENERGY_BAR_TOP = 4, ENERGY_BAR_LAST_ROW = 7;
constexpr int16_t AMMO_BAR_TOP = 14, AMMO_BAR_LAST_ROW = 17;
constexpr uint16_t BOMB_BAR_WORD = 0xFCFC;
constexpr uint16_t SALT_BAR_WORD = 0x7D7D;
constexpr uint16_t MISSILE_BAR_WORD = 0x9B9B;
constexpr uint16_t ENERGY_BAR_WORD = 0x0606;
constexpr uint16_t ENERGY_BAR_CLEAR_WORDS = 126;  // 252 pixels
constexpr uint16_t DEATH_BAR_CLEAR_WORDS = 127;

// One row per bar: its rows, where it starts, the word the 256-colour edition fills it with and
// the colour of the 16-colour edition's rectangle.
struct StatusBar {
  int16_t top, last_row, x;
  uint16_t vga_word;
  uint8_t ega_colour;
};
constexpr StatusBar BOMB_BAR{AMMO_BAR_TOP, AMMO_BAR_LAST_ROW, BAR_X, BOMB_BAR_WORD, 13};
constexpr StatusBar SALT_BAR{AMMO_BAR_TOP, AMMO_BAR_LAST_ROW, SALT_BAR_X, SALT_BAR_WORD, 9};
constexpr StatusBar MISSILE_BAR{AMMO_BAR_TOP, AMMO_BAR_LAST_ROW, MISSILE_BAR_X, MISSILE_BAR_WORD,
                                14};
constexpr StatusBar ENERGY_BAR{ENERGY_BAR_TOP, ENERGY_BAR_LAST_ROW, BAR_X, ENERGY_BAR_WORD, 4};

// A bar's unit of length: a word of two pixels, in the 16-colour edition one pixel.
constexpr int16_t BAR_UNIT_PX = 2, EGA_BAR_UNIT_PX = 1;

// Bombs, salt shots, missiles; a count that makes no unit of length (0 or 1, in the 16-colour
// edition 0) leaves its bar as it was.
void draw_ammo_bars();

// Redraws the energy bar and returns 0; with energy below 1 the player dies and the program
// ends (the record written with energy = energy_max / difficulty).
int16_t update_energy_bar();

}  // namespace engine
