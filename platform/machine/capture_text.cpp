// The text screen of a capture as text: 25 lines of 80 cells, trailing blanks left out, the
// characters in UTF-8 as the PC's character set draws them (the control codes as their glyphs).
#include <cstdio>
#include <array>
#include <string>
#include <string_view>

#include "platform/machine/capture.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"

namespace pc {
namespace {

// What the character codes 0..31 and 128..255 draw, one character each; 0 and 255 draw blank.
constexpr const char* LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr const char* HIGH_GLYPHS = "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
constexpr char DELETE_GLYPH[] = "⌂";

constexpr char PRINTABLE[] = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// The n-th UTF-8 character of a string of them.
std::string_view nth_character(const char* text, int n) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (;;) {
    size_t length = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
    if (n-- == 0) return std::string_view(reinterpret_cast<const char*>(p), length);
    p += length;
  }
}

// Views of the string constants only: nothing to destroy, so the final capture, written among
// the exit steps, still finds the table whole.
const std::array<std::string_view, 256>& glyphs() {
  static const std::array<std::string_view, 256> table = [] {
    std::array<std::string_view, 256> t{};
    for (int c = 0; c < 256; ++c) {
      if (c < 32) t[c] = nth_character(LOW_GLYPHS, c);
      else if (c == 0x7F) t[c] = DELETE_GLYPH;
      else if (c < 0x80) t[c] = std::string_view(PRINTABLE + (c - 32), 1);
      else t[c] = nth_character(HIGH_GLYPHS, c - 0x80);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string text_screen_lines(const MachineState& m) {
  std::string out;
  for (int row = 0; row < TEXT_ROWS; ++row) {
    int used = TEXT_COLUMNS;
    auto blank = [&](int col) {
      uint8_t c = m.text[row * TEXT_COLUMNS + col] & 0xFF;
      return c == ' ' || c == 0 || c == 0xFF;
    };
    while (used > 0 && blank(used - 1)) --used;
    for (int col = 0; col < used; ++col) out += glyphs()[m.text[row * TEXT_COLUMNS + col] & 0xFF];
    out += '\n';
  }
  return out;
}

bool write_text_screen(const std::string& path, const MachineState& m) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const std::string text = text_screen_lines(m);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace pc
