// The console: teletype output in the current mode and key reads over the BIOS buffer.
#include "platform/dos/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/machine/clock.h"
#include "platform/machine/font.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

namespace con {
namespace {

constexpr int GRAPHICS_COLUMNS = 40;
constexpr int CELL = 8;

int columns() { return bios::video_mode() == pc::MODE_VGA ? GRAPHICS_COLUMNS : pc::TEXT_COLUMNS; }

void scroll_up() {
  pc::MachineState& m = *pc::machine();
  if (m.video_mode == pc::MODE_VGA) {
    constexpr int row_bytes = pc::VGA_WIDTH * CELL;
    std::memmove(m.vram, m.vram + row_bytes, 64000 - row_bytes);
    std::memset(m.vram + 64000 - row_bytes, 0, row_bytes);
    pc::video_written(64000);
  } else {
    std::memmove(m.text, m.text + pc::TEXT_COLUMNS, sizeof(uint16_t) * pc::TEXT_COLUMNS * (pc::TEXT_ROWS - 1));
    uint16_t* last = m.text + pc::TEXT_COLUMNS * (pc::TEXT_ROWS - 1);
    for (int i = 0; i < pc::TEXT_COLUMNS; ++i) last[i] = 0x0720;
    pc::video_changed();
  }
}

// Draw a character cell; in graphics mode the whole 8 x 8 cell is written, so text over a
// picture wipes what was under it with colour 0.
void draw_glyph(uint8_t c, int col, int row) {
  pc::MachineState& m = *pc::machine();
  if (m.video_mode == pc::MODE_VGA) {
    uint8_t* cell = m.vram + row * CELL * pc::VGA_WIDTH + col * CELL;
    for (int y = 0; y < CELL; ++y) {
      uint8_t bits = pc::FONT_8X8[c][y];
      for (int x = 0; x < CELL; ++x) cell[y * pc::VGA_WIDTH + x] = (bits & (0x80 >> x)) ? GRAPHICS_TEXT_COLOUR : 0;
    }
    pc::video_written(CELL * CELL);
  } else {
    uint16_t& slot = m.text[row * pc::TEXT_COLUMNS + col];
    slot = static_cast<uint16_t>((slot & 0xFF00) | c);
    pc::video_changed();
  }
}

void line_feed(pc::MachineState& m) {
  if (m.cursor_row + 1 >= pc::TEXT_ROWS) {
    scroll_up();
  } else {
    ++m.cursor_row;
  }
}

}  // namespace

void goto_xy(int col, int row) {
  int c = col < 1 ? 0 : col > columns() ? columns() - 1 : col - 1;
  int r = row < 1 ? 0 : row > pc::TEXT_ROWS ? pc::TEXT_ROWS - 1 : row - 1;
  bios::set_cursor(c, r);
}

void put_char(uint8_t c) {
  pc::MachineState& m = *pc::machine();
  switch (c) {
    case 7: return;  // the bell: the speaker belongs to the sound driver
    case 8:
      if (m.cursor_col > 0) --m.cursor_col;
      break;
    case 10: line_feed(m); break;
    case 13: m.cursor_col = 0; break;
    default:
      draw_glyph(c, m.cursor_col, m.cursor_row);
      if (m.cursor_col + 1 >= columns()) {
        m.cursor_col = 0;
        line_feed(m);
      } else {
        ++m.cursor_col;
      }
  }
  pc::video_changed();
}

void put_string(const char* s) {
  while (*s) put_char(static_cast<uint8_t>(*s++));
}

void print(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  put_string(text);
}

void error_report(const char* prefix) {
  int error = errno;
  put_string(prefix);
  put_string(": ");
  put_string(std::strerror(error));
  put_string("\r\n");
}

bool key_waiting() {
  pc::clock_poll();
  return pc::machine()->pending_scan >= 0 || pc::key_available();
}

uint8_t read_key() {
  pc::MachineState& m = *pc::machine();
  if (m.pending_scan >= 0) {
    uint8_t scan = static_cast<uint8_t>(m.pending_scan);
    m.pending_scan = -1;
    return scan;
  }
  while (!pc::key_available()) pc::clock_poll();
  uint16_t word = bios::take_plain_key_word();
  uint8_t ch = word & 0xFF;
  if (ch == 0) m.pending_scan = static_cast<int16_t>(word >> 8);
  return ch;
}

uint8_t read_key_echo() {
  uint8_t c = read_key();
  put_char(c);
  return c;
}

}  // namespace con
