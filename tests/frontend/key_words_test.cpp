// The BIOS key words of a US keyboard, key by key and shift state by shift state.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/frontend/sdl/key_words.h"

namespace {

using pc::kbd::Key;
using pc::kbd::Shifts;

// Checks a pure mapping from a key and its shift state to a 16-bit keyboard word, driven by a
// table. Each Case holds the inputs and the expected word, whose high byte is normally the scan
// code and whose low byte is the character. A word of 0 means the combination gives nothing. One
// test walks the whole table, and a second checks which keys count as keypad digits. No state
// passes between cases, so rows can be added or reordered freely.
struct Case {
  const char* name;
  Key key;
  Shifts shifts;
  uint16_t word;
};

// Members not named in the braces keep their defaults. Designators must follow the declaration
// order in Shifts, which is why shift comes first in the combined states.
constexpr Shifts NONE{};
constexpr Shifts SHIFT{.shift = true};
constexpr Shifts CTRL{.ctrl = true};
constexpr Shifts ALT{.alt = true};
constexpr Shifts CAPS{.caps_lock = true};
// The two cancel out for letters: the table expects 0x1E61, a lower-case a, as with neither.
constexpr Shifts CAPS_SHIFT{.shift = true, .caps_lock = true};
constexpr Shifts NUM{.num_lock = true};
// Shift reverses Num Lock on the keypad, so keypad 8 goes back to the arrow word 0x4800.
constexpr Shifts NUM_SHIFT{.shift = true, .num_lock = true};
// Alt wins over Shift: F2 gives 0x6900, one scan code after Alt+F1, and not the 0x5500 of
// Shift+F2.
constexpr Shifts ALT_SHIFT{.shift = true, .alt = true};
constexpr Shifts CTRL_SHIFT{.shift = true, .ctrl = true};

// For the a key, 0x1E61 is scan code 0x1E with character 0x61. Ctrl turns the character into 0x01
// and Alt into 0. F1 to F10 run consecutively from 0x3B, or from 0x54 with Shift, 0x5E with Ctrl
// and 0x68 with Alt, so Shift+F10 is 0x54 + 9 = 0x5D. F11 and F12 lie outside those runs, in pairs
// from 0x85 on. Keypad / and Enter carry 0xE0 in the high byte, which tells them from the main
// keys.
const Case CASES[] = {
    {"a", Key::A, NONE, 0x1E61},
    {"Shift+a", Key::A, SHIFT, 0x1E41},
    {"Caps a", Key::A, CAPS, 0x1E41},
    {"Caps Shift+a", Key::A, CAPS_SHIFT, 0x1E61},
    {"Ctrl+a", Key::A, CTRL, 0x1E01},
    {"Ctrl+Shift+a", Key::A, CTRL_SHIFT, 0x1E01},
    {"Alt+a", Key::A, ALT, 0x1E00},
    {"Alt+d", Key::D, ALT, 0x2000},
    {"m", Key::M, NONE, 0x326D},
    {"Ctrl+c", Key::C, CTRL, 0x2E03},
    {"1", Key::D1, NONE, 0x0231},
    {"Shift+1", Key::D1, SHIFT, 0x0221},
    {"Ctrl+1 gives nothing", Key::D1, CTRL, 0},
    {"Alt+1", Key::D1, ALT, 0x7800},
    {"0", Key::D0, NONE, 0x0B30},
    {"Shift+8 is *", Key::D8, SHIFT, 0x092A},
    {"Shift+= is +", Key::EQUALS, SHIFT, 0x0D2B},
    {"-", Key::MINUS, NONE, 0x0C2D},
    {"Shift+-", Key::MINUS, SHIFT, 0x0C5F},
    {"/", Key::SLASH, NONE, 0x352F},
    {"\\", Key::BACKSLASH, NONE, 0x2B5C},
    {"`", Key::GRAVE, NONE, 0x2960},
    {"Shift+`", Key::GRAVE, SHIFT, 0x297E},
    {".", Key::PERIOD, NONE, 0x342E},
    {";", Key::SEMICOLON, NONE, 0x273B},
    {"Esc", Key::ESC, NONE, 0x011B},
    {"Enter", Key::ENTER, NONE, 0x1C0D},
    {"Ctrl+Enter", Key::ENTER, CTRL, 0x1C0A},
    {"Backspace", Key::BACKSPACE, NONE, 0x0E08},
    {"Space", Key::SPACE, NONE, 0x3920},
    {"Tab", Key::TAB, NONE, 0x0F09},
    {"Shift+Tab", Key::TAB, SHIFT, 0x0F00},
    {"Up", Key::UP, NONE, 0x4800},
    {"Down", Key::DOWN, NONE, 0x5000},
    {"Left", Key::LEFT, NONE, 0x4B00},
    {"Right", Key::RIGHT, NONE, 0x4D00},
    {"Shift+Up", Key::UP, SHIFT, 0x4800},
    {"Grey Up ignores Num Lock", Key::UP, NUM, 0x4800},
    {"Ctrl+Left", Key::LEFT, CTRL, 0x7300},
    {"Alt+Right", Key::RIGHT, ALT, 0x9D00},
    {"Delete", Key::DELETE, NONE, 0x5300},
    {"F1", Key::F1, NONE, 0x3B00},
    {"F5", Key::F5, NONE, 0x3F00},
    {"F8", Key::F8, NONE, 0x4200},
    {"F9", Key::F9, NONE, 0x4300},
    {"F10", Key::F10, NONE, 0x4400},
    {"F11", Key::F11, NONE, 0x8500},
    {"F12", Key::F12, NONE, 0x8600},
    {"Shift+F1", Key::F1, SHIFT, 0x5400},
    {"Shift+F2", Key::F2, SHIFT, 0x5500},
    {"Shift+F10", Key::F10, SHIFT, 0x5D00},
    {"Shift+F11", Key::F11, SHIFT, 0x8700},
    {"Shift+F12", Key::F12, SHIFT, 0x8800},
    {"Ctrl+F1", Key::F1, CTRL, 0x5E00},
    {"Ctrl+F10", Key::F10, CTRL, 0x6700},
    {"Ctrl+F11", Key::F11, CTRL, 0x8900},
    {"Ctrl+F12", Key::F12, CTRL, 0x8A00},
    {"Alt+F1", Key::F1, ALT, 0x6800},
    {"Alt+F10", Key::F10, ALT, 0x7100},
    {"Alt+F11", Key::F11, ALT, 0x8B00},
    {"Alt+F12", Key::F12, ALT, 0x8C00},
    {"Alt outranks Shift", Key::F2, ALT_SHIFT, 0x6900},
    {"Keypad *", Key::KP_STAR, NONE, 0x372A},
    {"Keypad +", Key::KP_PLUS, NONE, 0x4E2B},
    {"Keypad -", Key::KP_MINUS, NONE, 0x4A2D},
    {"Keypad /", Key::KP_SLASH, NONE, 0xE02F},
    {"Keypad Enter", Key::KP_ENTER, NONE, 0xE00D},
    {"Keypad 8, Num Lock off", Key::KP8, NONE, 0x4800},
    {"Keypad 8, Num Lock on", Key::KP8, NUM, 0x4838},
    {"Keypad 8, Num Lock off, Shift", Key::KP8, SHIFT, 0x4838},
    {"Keypad 8, Num Lock on, Shift", Key::KP8, NUM_SHIFT, 0x4800},
    {"Keypad 2", Key::KP2, NONE, 0x5000},
    {"Keypad 4", Key::KP4, NONE, 0x4B00},
    {"Keypad 6", Key::KP6, NONE, 0x4D00},
    {"Keypad 5, Num Lock on", Key::KP5, NUM, 0x4C35},
    {"Keypad ., Num Lock on", Key::KP_PERIOD, NUM, 0x532E},
    {"Ctrl+keypad 8", Key::KP8, CTRL, 0x8D00},
    {"Keypad 3 with Alt types a code instead", Key::KP3, ALT, 0},
    {"Shift alone", Key::LEFT_SHIFT, NONE, 0},
    {"Alt alone", Key::LEFT_ALT, ALT, 0},
    {"Num Lock", Key::NUM_LOCK, NONE, 0},
};

TEST(KeyWords, EveryKeyGivesThePcWord) {
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every wrong
  // key.
  for (const Case& c : CASES) {
    uint16_t got = pc::kbd::key_word(c.key, c.shifts);
    char text[64];
    // GoogleTest would print the words in decimal; four hex digits show scan code and character
    // side by side.
    std::snprintf(text, sizeof text, "%04X instead of %04X", got, c.word);
    EXPECT_EQ(got, c.word) << c.name << ": " << text;
  }
}

TEST(KeyWords, KeypadDigitsAreKnownAsSuch) {
  // 0 is a real digit here, so a caller has to compare with -1 and not test for zero.
  EXPECT_EQ(pc::kbd::keypad_digit(Key::KP0), 0);
  EXPECT_EQ(pc::kbd::keypad_digit(Key::KP7), 7);
  EXPECT_EQ(pc::kbd::keypad_digit(Key::KP9), 9);
  // The 7 of the main row is not a keypad digit, though it types the same character. The keypad's
  // period gives -1 as well, so being on the keypad is not enough.
  EXPECT_EQ(pc::kbd::keypad_digit(Key::D7), -1);
  EXPECT_EQ(pc::kbd::keypad_digit(Key::KP_PERIOD), -1);
}

}  // namespace
