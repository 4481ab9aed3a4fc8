// The console: teletype output in the current mode and key reads over the BIOS buffer.
#include "platform/dos/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/machine/clock.h"
#include "platform/machine/ega.h"
#include "platform/machine/font.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

namespace con {
namespace {

constexpr int GRAPHICS_COLUMNS = 40;
constexpr int CELL = 8;

int columns() {
  return pc::is_graphics_mode(bios::video_mode()) ? GRAPHICS_COLUMNS : pc::TEXT_COLUMNS;
}

// Mode 0Dh: the console writes through the card as a program would, all four planes, every
// bit, no rotate, replace; the scope gives the printing program its own settings back.
void set_card_register(uint16_t index_port, uint8_t index, uint8_t value) {
  pc::out_port(index_port, index);
  pc::out_port(static_cast<uint16_t>(index_port + 1), value);
}

void set_planar_writes(uint8_t write_mode, uint8_t enable_set_reset) {
  set_card_register(pc::SEQUENCER_INDEX_PORT, pc::SEQ_MAP_MASK, pc::EGA_ALL_PLANES);
  set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_MODE, write_mode);
  set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_SET_RESET, 0);
  set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_ENABLE_SET_RESET, enable_set_reset);
  set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_DATA_ROTATE, pc::GC_FUNCTION_REPLACE);
  set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_BIT_MASK, 0xFF);
}

// Each byte of the rows below the first moves up one cell row through the latches (a read,
// then a write in write mode 1), and the last cell row is cleared to colour 0.
void scroll_up_planar() {
  constexpr int row_bytes = pc::EGA_ROW_BYTES * CELL;
  constexpr int kept_bytes = pc::EGA_PAGE_BYTES - row_bytes;
  pc::EgaRegisterScope scope;
  set_planar_writes(1, 0);
  for (int offset = 0; offset < kept_bytes; ++offset) {
    pc::ega_read(static_cast<uint16_t>(offset + row_bytes));
    pc::ega_write(static_cast<uint16_t>(offset), 0);
  }
  set_planar_writes(0, pc::EGA_ALL_PLANES);
  for (int offset = kept_bytes; offset < pc::EGA_PAGE_BYTES; ++offset)
    pc::ega_write(static_cast<uint16_t>(offset), 0);
}

// One byte a glyph row: the planes of the text colour take the font's bits, the others 0 (set
// and reset to 0 there), so ink is the text colour and the rest of the cell colour 0.
void draw_planar_glyph(uint8_t c, int col, int row) {
  pc::EgaRegisterScope scope;
  set_planar_writes(0, static_cast<uint8_t>(~GRAPHICS_TEXT_COLOUR & pc::EGA_ALL_PLANES));
  const int first = row * CELL * pc::EGA_ROW_BYTES + col;
  for (int y = 0; y < CELL; ++y)
    pc::ega_write(static_cast<uint16_t>(first + y * pc::EGA_ROW_BYTES), pc::FONT_8X8[c][y]);
}

void scroll_up() {
  pc::MachineState& m = *pc::machine();
  if (m.video_mode == pc::MODE_EGA) {
    scroll_up_planar();
  } else if (m.video_mode == pc::MODE_VGA) {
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
  if (m.video_mode == pc::MODE_EGA) {
    draw_planar_glyph(c, col, row);
  } else if (m.video_mode == pc::MODE_VGA) {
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
