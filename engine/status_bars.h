// The status bars above the play window, straight in video memory (two pixels a word): the
// energy bar on rows 4..7 and the bombs, salt-shot and missile bars on rows 14..17. Asked to
// show an energy below 1, the energy bar is emptied and the player dies (engine/level_end.h).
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

// Bombs, salt shots, missiles; a count of 0 or 1 leaves its bar as it was.
void draw_ammo_bars();

// Redraws the energy bar and returns 0; with energy below 1 the player dies and the program
// ends (the record written with energy = energy_max / difficulty).
int16_t update_energy_bar();

}  // namespace engine
