// The host-to-PC key table.
#include "platform/frontend/sdl/sdl_keys.h"

namespace pc::sdl {
namespace {

using kbd::Key;

// One row of the host-to-PC table: a key position on the host keyboard and the PC key it stands
// for. pc_key searches the rows for the scan code it is given and hands back the key beside it. A
// scan code names a place on the keyboard rather than the letter printed there, so on a German
// layout the key marked Z, which sits where a US keyboard has Y, gives Key::Y.
struct HostKey {
  SDL_Scancode scancode;
  Key key;
};

// Each scan code appears in one row only, so the order of the rows has no effect on the result; a
// second row for the same code would never be reached. The reverse is allowed: two host keys may
// give one PC key, as both backslash rows do. The table is constant, so lookups need no lock and
// no setup.
constexpr HostKey HOST_KEYS[] = {
    {SDL_SCANCODE_ESCAPE, Key::ESC},        {SDL_SCANCODE_1, Key::D1},
    {SDL_SCANCODE_2, Key::D2},              {SDL_SCANCODE_3, Key::D3},
    {SDL_SCANCODE_4, Key::D4},              {SDL_SCANCODE_5, Key::D5},
    {SDL_SCANCODE_6, Key::D6},              {SDL_SCANCODE_7, Key::D7},
    {SDL_SCANCODE_8, Key::D8},              {SDL_SCANCODE_9, Key::D9},
    {SDL_SCANCODE_0, Key::D0},              {SDL_SCANCODE_MINUS, Key::MINUS},
    {SDL_SCANCODE_EQUALS, Key::EQUALS},     {SDL_SCANCODE_BACKSPACE, Key::BACKSPACE},
    {SDL_SCANCODE_TAB, Key::TAB},           {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_W, Key::W},               {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_R, Key::R},               {SDL_SCANCODE_T, Key::T},
    {SDL_SCANCODE_Y, Key::Y},               {SDL_SCANCODE_U, Key::U},
    {SDL_SCANCODE_I, Key::I},               {SDL_SCANCODE_O, Key::O},
    {SDL_SCANCODE_P, Key::P},               {SDL_SCANCODE_LEFTBRACKET, Key::LEFT_BRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RIGHT_BRACKET}, {SDL_SCANCODE_RETURN, Key::ENTER},
    {SDL_SCANCODE_A, Key::A},               {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},               {SDL_SCANCODE_F, Key::F},
    {SDL_SCANCODE_G, Key::G},               {SDL_SCANCODE_H, Key::H},
    {SDL_SCANCODE_J, Key::J},               {SDL_SCANCODE_K, Key::K},
    {SDL_SCANCODE_L, Key::L},               {SDL_SCANCODE_SEMICOLON, Key::SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, Key::APOSTROPHE}, {SDL_SCANCODE_GRAVE, Key::GRAVE},
    {SDL_SCANCODE_BACKSLASH, Key::BACKSLASH},
    // International keyboards have this key left of Enter; it gives the same scan code.
    {SDL_SCANCODE_NONUSHASH, Key::BACKSLASH},
    {SDL_SCANCODE_Z, Key::Z},               {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_C, Key::C},               {SDL_SCANCODE_V, Key::V},
    {SDL_SCANCODE_B, Key::B},               {SDL_SCANCODE_N, Key::N},
    {SDL_SCANCODE_M, Key::M},               {SDL_SCANCODE_COMMA, Key::COMMA},
    {SDL_SCANCODE_PERIOD, Key::PERIOD},     {SDL_SCANCODE_SLASH, Key::SLASH},
    {SDL_SCANCODE_SPACE, Key::SPACE},
    {SDL_SCANCODE_F1, Key::F1},             {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3},             {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5},             {SDL_SCANCODE_F6, Key::F6},
    {SDL_SCANCODE_F7, Key::F7},             {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9},             {SDL_SCANCODE_F10, Key::F10},
    {SDL_SCANCODE_F11, Key::F11},           {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_KP_0, Key::KP0},          {SDL_SCANCODE_KP_1, Key::KP1},
    {SDL_SCANCODE_KP_2, Key::KP2},          {SDL_SCANCODE_KP_3, Key::KP3},
    {SDL_SCANCODE_KP_4, Key::KP4},          {SDL_SCANCODE_KP_5, Key::KP5},
    {SDL_SCANCODE_KP_6, Key::KP6},          {SDL_SCANCODE_KP_7, Key::KP7},
    {SDL_SCANCODE_KP_8, Key::KP8},          {SDL_SCANCODE_KP_9, Key::KP9},
    {SDL_SCANCODE_KP_PERIOD, Key::KP_PERIOD}, {SDL_SCANCODE_KP_MULTIPLY, Key::KP_STAR},
    {SDL_SCANCODE_KP_MINUS, Key::KP_MINUS}, {SDL_SCANCODE_KP_PLUS, Key::KP_PLUS},
    {SDL_SCANCODE_KP_DIVIDE, Key::KP_SLASH}, {SDL_SCANCODE_KP_ENTER, Key::KP_ENTER},
    {SDL_SCANCODE_UP, Key::UP},             {SDL_SCANCODE_DOWN, Key::DOWN},
    {SDL_SCANCODE_LEFT, Key::LEFT},         {SDL_SCANCODE_RIGHT, Key::RIGHT},
    {SDL_SCANCODE_HOME, Key::HOME},         {SDL_SCANCODE_END, Key::END},
    {SDL_SCANCODE_PAGEUP, Key::PAGE_UP},    {SDL_SCANCODE_PAGEDOWN, Key::PAGE_DOWN},
    {SDL_SCANCODE_INSERT, Key::INSERT},     {SDL_SCANCODE_DELETE, Key::DELETE},
    {SDL_SCANCODE_LSHIFT, Key::LEFT_SHIFT}, {SDL_SCANCODE_RSHIFT, Key::RIGHT_SHIFT},
    {SDL_SCANCODE_LCTRL, Key::LEFT_CTRL},   {SDL_SCANCODE_RCTRL, Key::RIGHT_CTRL},
    {SDL_SCANCODE_LALT, Key::LEFT_ALT},     {SDL_SCANCODE_RALT, Key::RIGHT_ALT},
    {SDL_SCANCODE_CAPSLOCK, Key::CAPS_LOCK}, {SDL_SCANCODE_NUMLOCKCLEAR, Key::NUM_LOCK},
    {SDL_SCANCODE_SCROLLLOCK, Key::SCROLL_LOCK},
};

}  // namespace

// Walks the table from the top and returns at the first match. The table has about a hundred rows,
// so a plain scan is cheap at the rate keys are pressed. SDL_SCANCODE_KP_7, for example, gives
// Key::KP7 whatever the state of Num Lock, because only the position is looked at.
kbd::Key pc_key(SDL_Scancode scancode) {
  for (const auto& k : HOST_KEYS)
    if (k.scancode == scancode) return k.key;
  // Host keys without a row, such as Print Screen or Pause, end here, so callers must be ready for
  // Key::NONE.
  return Key::NONE;
}

}  // namespace pc::sdl
