// Video mode, palette, text screen and cursor.
#include "platform/machine/video.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/ega.h"
#include "platform/machine/machine.h"

namespace pc {

// Both pointers lead straight into the shared machine state. Writing through them does not bump
// video_seq, so the writer has to call video_changed() afterwards.
uint8_t* vga_memory() { return machine()->vram; }
uint16_t* text_memory() { return machine()->text; }

void video_changed() { machine()->video_seq.fetch_add(1, std::memory_order_relaxed); }

void set_palette(const uint8_t* palette768) {
  MachineState& m = *machine();
  // The mask keeps the stored registers within 6 bits, so 64 is stored as 0 and get_palette()
  // returns the masked value.
  for (int i = 0; i < 768; ++i) m.palette[i] = palette768[i] & 63;
  video_changed();
}

void get_palette(uint8_t* palette768) { std::memcpy(palette768, machine()->palette, 768); }

void default_palette(uint8_t* p) {
  // The sixteen colours of the text attributes first, then a grey ramp, then hues.
  static const uint8_t base16[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  // The three groups below fill 16 + 16 + 216 = 248 entries; the last eight stay black from this
  // clear.
  std::memset(p, 0, 768);
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) p[i * 3 + c] = base16[i][c];
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) p[(16 + i) * 3 + c] = static_cast<uint8_t>(i * 63 / 15);
  // 216 entries: 6 levels of red, green and blue.
  for (int i = 0; i < 216; ++i) {
    // The index is read as three base-6 digits: 100 gives 2, 4, 4, so entry 132 becomes 25, 50,
    // 50.
    int r = i / 36, g = (i / 6) % 6, b = i % 6;
    p[(32 + i) * 3 + 0] = static_cast<uint8_t>(r * 63 / 5);
    p[(32 + i) * 3 + 1] = static_cast<uint8_t>(g * 63 / 5);
    p[(32 + i) * 3 + 2] = static_cast<uint8_t>(b * 63 / 5);
  }
}

}  // namespace pc

namespace bios {

void set_video_mode(uint8_t mode) {
  pc::MachineState& m = *pc::machine();
  m.video_mode = mode;
  if (mode == pc::MODE_VGA) {
    std::memset(m.vram, 0, sizeof m.vram);
  } else if (mode == pc::MODE_EGA) {
    pc::ega_clear_planes();
    pc::ega_load_bios_registers();
  } else {
    // A blank cell is a space (0x20) with attribute 7, light grey on black. The text cells are
    // left alone when a graphics mode is set.
    for (auto& cell : m.text) cell = 0x0720;
  }
  uint8_t pal[768];
  pc::default_palette(pal);
  // The default values already fit 6 bits, so they are copied directly, and the one
  // video_changed() at the end covers the whole mode switch.
  std::memcpy(m.palette, pal, sizeof pal);
  m.cursor_col = 0;
  m.cursor_row = 0;
  m.cursor_start = 13;
  m.cursor_end = 14;
  pc::video_changed();
}

uint8_t video_mode() { return pc::machine()->video_mode; }

void set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  pc::MachineState& m = *pc::machine();
  m.cursor_start = start_line;
  m.cursor_end = end_line;
  pc::video_changed();
}

void set_cursor(int col, int row) {
  pc::MachineState& m = *pc::machine();
  // Negative positions become 0. There is no upper limit: column 80 matches no cell in
  // render_text(), so no cursor appears.
  m.cursor_col = static_cast<uint8_t>(std::max(0, col));
  m.cursor_row = static_cast<uint8_t>(std::max(0, row));
  pc::video_changed();
}

int cursor_col() { return pc::machine()->cursor_col; }
int cursor_row() { return pc::machine()->cursor_row; }

}  // namespace bios
