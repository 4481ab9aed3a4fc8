// The keyboard as the game reads it: the scan codes of the keys it tests, the control
// characters of the keys that type one, and the BIOS key words (scan code high, character low)
// that the keyboard buffer holds.
//
// A key read without echo gives the character; an extended key (the arrows, the function keys)
// gives 0 first and its scan code on the next read.
#pragma once

#include <cstdint>

namespace dos {

// Scan codes: the high byte of a key word, and the second read of an extended key.
enum ScanCode : uint8_t {
  SCAN_ESC = 0x01,
  SCAN_BACKSPACE = 0x0E,
  SCAN_TAB = 0x0F,
  SCAN_ENTER = 0x1C,
  SCAN_KEYPAD_STAR = 0x37,
  SCAN_SPACE = 0x39,
  SCAN_F1 = 0x3B,
  SCAN_F2 = 0x3C,
  SCAN_F3 = 0x3D,
  SCAN_F4 = 0x3E,
  SCAN_F5 = 0x3F,
  SCAN_F6 = 0x40,
  SCAN_F7 = 0x41,
  SCAN_F8 = 0x42,
  SCAN_F9 = 0x43,
  SCAN_F10 = 0x44,
  SCAN_HOME = 0x47,
  SCAN_UP = 0x48,
  SCAN_PGUP = 0x49,
  SCAN_LEFT = 0x4B,
  SCAN_RIGHT = 0x4D,
  SCAN_END = 0x4F,
  SCAN_DOWN = 0x50,
  SCAN_PGDN = 0x51,
  SCAN_INS = 0x52,
  SCAN_DEL = 0x53,
  SCAN_F11 = 0x57,
  SCAN_F12 = 0x58,
};

// Control characters: the low byte of a key word, what a key read gives for these keys.
constexpr uint8_t KEY_BACKSPACE = 8;
constexpr uint8_t KEY_TAB = 9;
constexpr uint8_t KEY_ENTER = 13;
constexpr uint8_t KEY_ESC = 27;
constexpr uint8_t KEY_SPACE = 32;

// A BIOS key word.
constexpr uint16_t key_word(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}
// The word of an extended key (character 0).
constexpr uint16_t extended_key_word(ScanCode scan) { return key_word(scan, 0); }
// A character typed with no scan code of its own (an Alt + keypad code, or a test's letter).
constexpr uint16_t typed_char_word(uint8_t character) { return character; }

// The words of the keys the programs test, as a US keyboard gives them.
namespace words {
constexpr uint16_t ESC = key_word(SCAN_ESC, KEY_ESC);
constexpr uint16_t BACKSPACE = key_word(SCAN_BACKSPACE, KEY_BACKSPACE);
constexpr uint16_t ENTER = key_word(SCAN_ENTER, KEY_ENTER);
constexpr uint16_t SPACE = key_word(SCAN_SPACE, KEY_SPACE);
constexpr uint16_t KEYPAD_STAR = key_word(SCAN_KEYPAD_STAR, '*');
constexpr uint16_t UP = extended_key_word(SCAN_UP);
constexpr uint16_t DOWN = extended_key_word(SCAN_DOWN);
constexpr uint16_t LEFT = extended_key_word(SCAN_LEFT);
constexpr uint16_t RIGHT = extended_key_word(SCAN_RIGHT);
constexpr uint16_t F1 = extended_key_word(SCAN_F1);
constexpr uint16_t F2 = extended_key_word(SCAN_F2);
constexpr uint16_t F3 = extended_key_word(SCAN_F3);
constexpr uint16_t F4 = extended_key_word(SCAN_F4);
constexpr uint16_t F5 = extended_key_word(SCAN_F5);
constexpr uint16_t F8 = extended_key_word(SCAN_F8);
constexpr uint16_t F9 = extended_key_word(SCAN_F9);
constexpr uint16_t F10 = extended_key_word(SCAN_F10);
}  // namespace words

}  // namespace dos
