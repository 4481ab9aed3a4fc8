// The keys of a PC keyboard with a US layout and the BIOS key words they give: scan code in the
// high byte, character in the low byte, as the keyboard interrupt puts them into the buffer.
// Alt outranks Ctrl, Ctrl outranks Shift; Caps Lock shifts letters only; Num Lock (inverted by
// Shift) turns the keypad's cursor keys into digits.
#pragma once

#include <cstdint>

namespace pc::kbd {

enum class Key : uint8_t {
  NONE,
  ESC, D1, D2, D3, D4, D5, D6, D7, D8, D9, D0, MINUS, EQUALS, BACKSPACE,
  TAB, Q, W, E, R, T, Y, U, I, O, P, LEFT_BRACKET, RIGHT_BRACKET, ENTER,
  A, S, D, F, G, H, J, K, L, SEMICOLON, APOSTROPHE, GRAVE,
  BACKSLASH, Z, X, C, V, B, N, M, COMMA, PERIOD, SLASH, SPACE,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // The numeric keypad.
  KP0, KP1, KP2, KP3, KP4, KP5, KP6, KP7, KP8, KP9, KP_PERIOD,
  KP_STAR, KP_MINUS, KP_PLUS, KP_SLASH, KP_ENTER,
  // The grey cursor block between the main keys and the keypad.
  UP, DOWN, LEFT, RIGHT, HOME, END, PAGE_UP, PAGE_DOWN, INSERT, DELETE,
  // Keys that only change the shift state.
  LEFT_SHIFT, RIGHT_SHIFT, LEFT_CTRL, RIGHT_CTRL, LEFT_ALT, RIGHT_ALT, CAPS_LOCK, NUM_LOCK,
  SCROLL_LOCK,
  COUNT
};

struct Shifts {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
};

// The word a press of the key gives under the shift state; 0 when it gives none (a shift key,
// a combination the BIOS ignores such as Ctrl+1, a keypad digit typed with Alt held).
uint16_t key_word(Key key, Shifts shifts);

// 0..9 for the keypad's digit keys, -1 for every other key.
int keypad_digit(Key key);

bool is_shift_key(Key key);

}  // namespace pc::kbd
