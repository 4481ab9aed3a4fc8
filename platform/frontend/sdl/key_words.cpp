// The BIOS's translation of key presses into key words, for a US keyboard.
#include "platform/frontend/sdl/key_words.h"

namespace pc::kbd {
namespace {

// A key of the typewriter block or a function key: its word alone, with Shift, Ctrl and Alt.
struct MainKey {
  Key key;
  uint16_t normal, shift, ctrl, alt;
};

constexpr MainKey MAIN_KEYS[] = {
    {Key::ESC, 0x011B, 0x011B, 0x011B, 0x0100},
    {Key::D1, 0x0231, 0x0221, 0, 0x7800},
    {Key::D2, 0x0332, 0x0340, 0x0300, 0x7900},
    {Key::D3, 0x0433, 0x0423, 0, 0x7A00},
    {Key::D4, 0x0534, 0x0524, 0, 0x7B00},
    {Key::D5, 0x0635, 0x0625, 0, 0x7C00},
    {Key::D6, 0x0736, 0x075E, 0x071E, 0x7D00},
    {Key::D7, 0x0837, 0x0826, 0, 0x7E00},
    {Key::D8, 0x0938, 0x092A, 0, 0x7F00},
    {Key::D9, 0x0A39, 0x0A28, 0, 0x8000},
    {Key::D0, 0x0B30, 0x0B29, 0, 0x8100},
    {Key::MINUS, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {Key::EQUALS, 0x0D3D, 0x0D2B, 0, 0x8300},
    {Key::BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {Key::TAB, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {Key::LEFT_BRACKET, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    {Key::RIGHT_BRACKET, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    {Key::ENTER, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {Key::SEMICOLON, 0x273B, 0x273A, 0, 0x2700},
    {Key::APOSTROPHE, 0x2827, 0x2822, 0, 0x2800},
    {Key::GRAVE, 0x2960, 0x297E, 0, 0x2900},
    {Key::BACKSLASH, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    {Key::COMMA, 0x332C, 0x333C, 0, 0x3300},
    {Key::PERIOD, 0x342E, 0x343E, 0, 0x3400},
    {Key::SLASH, 0x352F, 0x353F, 0, 0x3500},
    {Key::SPACE, 0x3920, 0x3920, 0x3920, 0x3920},
    // F1..F10 are scan codes 3Bh..44h; Shift, Ctrl and Alt move them to 54h, 5Eh and 68h.
    {Key::F1, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {Key::F2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {Key::F3, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {Key::F4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {Key::F5, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {Key::F6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {Key::F7, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {Key::F8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {Key::F9, 0x4300, 0x5C00, 0x6600, 0x7000},
    {Key::F10, 0x4400, 0x5D00, 0x6700, 0x7100},
    // The enhanced keyboard's F11 and F12 have words of their own.
    {Key::F11, 0x8500, 0x8700, 0x8900, 0x8B00},
    {Key::F12, 0x8600, 0x8800, 0x8A00, 0x8C00},
};

// The letters in keyboard order with their scan codes.
struct Letter {
  Key key;
  char lower;
  uint8_t scan;
};

constexpr Letter LETTERS[] = {
    {Key::Q, 'q', 0x10}, {Key::W, 'w', 0x11}, {Key::E, 'e', 0x12}, {Key::R, 'r', 0x13},
    {Key::T, 't', 0x14}, {Key::Y, 'y', 0x15}, {Key::U, 'u', 0x16}, {Key::I, 'i', 0x17},
    {Key::O, 'o', 0x18}, {Key::P, 'p', 0x19}, {Key::A, 'a', 0x1E}, {Key::S, 's', 0x1F},
    {Key::D, 'd', 0x20}, {Key::F, 'f', 0x21}, {Key::G, 'g', 0x22}, {Key::H, 'h', 0x23},
    {Key::J, 'j', 0x24}, {Key::K, 'k', 0x25}, {Key::L, 'l', 0x26}, {Key::Z, 'z', 0x2C},
    {Key::X, 'x', 0x2D}, {Key::C, 'c', 0x2E}, {Key::V, 'v', 0x2F}, {Key::B, 'b', 0x30},
    {Key::N, 'n', 0x31}, {Key::M, 'm', 0x32}};

// The keypad: its cursor function (Num Lock off), its character (Num Lock on, or off with
// Shift), with Ctrl and with Alt. The digit keys with Alt type a character code instead.
struct KeypadKey {
  Key key;
  uint16_t cursor, character, ctrl, alt;
};

constexpr KeypadKey KEYPAD_KEYS[] = {
    {Key::KP7, 0x4700, 0x4737, 0x7700, 0},      {Key::KP8, 0x4800, 0x4838, 0x8D00, 0},
    {Key::KP9, 0x4900, 0x4939, 0x8400, 0},      {Key::KP4, 0x4B00, 0x4B34, 0x7300, 0},
    {Key::KP5, 0x4C00, 0x4C35, 0x8F00, 0},      {Key::KP6, 0x4D00, 0x4D36, 0x7400, 0},
    {Key::KP1, 0x4F00, 0x4F31, 0x7500, 0},      {Key::KP2, 0x5000, 0x5032, 0x9100, 0},
    {Key::KP3, 0x5100, 0x5133, 0x7600, 0},      {Key::KP0, 0x5200, 0x5230, 0x9200, 0},
    {Key::KP_PERIOD, 0x5300, 0x532E, 0x9300, 0},
};

// Keypad keys that Num Lock does not change. The grey "/" and Enter carry the enhanced
// keyboard's E0h marker in place of the scan code.
constexpr MainKey KEYPAD_FIXED[] = {
    {Key::KP_STAR, 0x372A, 0x372A, 0x9600, 0x3700},
    {Key::KP_MINUS, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {Key::KP_PLUS, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {Key::KP_SLASH, 0xE02F, 0xE02F, 0x9500, 0xA400},
    {Key::KP_ENTER, 0xE00D, 0xE00D, 0xE00A, 0xA600},
};

// The grey cursor block: the cursor function whatever Num Lock and Shift say.
struct GreyKey {
  Key key;
  uint16_t normal, ctrl, alt;
};

constexpr GreyKey GREY_KEYS[] = {
    {Key::UP, 0x4800, 0x8D00, 0x9800},        {Key::DOWN, 0x5000, 0x9100, 0xA000},
    {Key::LEFT, 0x4B00, 0x7300, 0x9B00},      {Key::RIGHT, 0x4D00, 0x7400, 0x9D00},
    {Key::HOME, 0x4700, 0x7700, 0x9700},      {Key::END, 0x4F00, 0x7500, 0x9F00},
    {Key::PAGE_UP, 0x4900, 0x8400, 0x9900},   {Key::PAGE_DOWN, 0x5100, 0x7600, 0xA100},
    {Key::INSERT, 0x5200, 0x9200, 0xA200},    {Key::DELETE, 0x5300, 0x9300, 0xA300},
};

uint16_t by_modifier(const MainKey& k, const Shifts& s) {
  if (s.alt) return k.alt;
  if (s.ctrl) return k.ctrl;
  return s.shift ? k.shift : k.normal;
}

}  // namespace

uint16_t key_word(Key key, Shifts s) {
  for (const auto& k : MAIN_KEYS)
    if (k.key == key) return by_modifier(k, s);
  for (const auto& l : LETTERS) {
    if (l.key != key) continue;
    uint16_t scan = static_cast<uint16_t>(l.scan << 8);
    if (s.alt) return scan;
    if (s.ctrl) return static_cast<uint16_t>(scan | (l.lower - 'a' + 1));
    bool upper = s.shift != s.caps_lock;
    return static_cast<uint16_t>(scan | static_cast<uint8_t>(upper ? l.lower - 'a' + 'A' : l.lower));
  }
  for (const auto& k : KEYPAD_KEYS) {
    if (k.key != key) continue;
    if (s.alt) return k.alt;
    if (s.ctrl) return k.ctrl;
    return (s.num_lock != s.shift) ? k.character : k.cursor;
  }
  for (const auto& k : KEYPAD_FIXED)
    if (k.key == key) return by_modifier(k, s);
  for (const auto& k : GREY_KEYS) {
    if (k.key != key) continue;
    if (s.alt) return k.alt;
    return s.ctrl ? k.ctrl : k.normal;
  }
  return 0;
}

int keypad_digit(Key key) {
  if (key >= Key::KP0 && key <= Key::KP9) return static_cast<int>(key) - static_cast<int>(Key::KP0);
  return -1;
}

bool is_shift_key(Key key) { return key >= Key::LEFT_SHIFT && key <= Key::SCROLL_LOCK; }

}  // namespace pc::kbd
