// The screen as a player sees it.
#include "platform/machine/screen_render.h"

#include "platform/machine/ega.h"
#include "platform/machine/font.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

// The sixteen colours of text attributes.
constexpr uint32_t TEXT_COLOURS[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Palette entry i as 0x00RRGGBB.
uint32_t palette_colour(const MachineState& m, int i) {
  // Scaling by 255/63 takes the full 6-bit range onto the full 8-bit one: 63 gives 255, 42 gives
  // 170 (0xAA) and 21 gives 85 (0x55). The first 16 entries of default_palette() therefore come
  // out equal to TEXT_COLOURS.
  return (uint32_t{dac_to_8bit(m.palette[i * 3])} << 16) |
         (uint32_t{dac_to_8bit(m.palette[i * 3 + 1])} << 8) | dac_to_8bit(m.palette[i * 3 + 2]);
}

void render_graphics(const MachineState& m, ScreenImage& out) {
  out.width = VGA_WIDTH;
  out.height = VGA_HEIGHT;
  out.pixels.resize(VGA_WIDTH * VGA_HEIGHT);
  // Converting the palette once per picture leaves a single table lookup for each of the 64000
  // pixels. The remaining 1536 bytes of the segment are never shown.
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = palette_colour(m, i);
  for (int i = 0; i < VGA_WIDTH * VGA_HEIGHT; ++i) out.pixels[i] = colours[m.vram[i]];
}

// Mode 0Dh: each pixel's four plane bits give its index, 0..15, into the palette.
void render_planar(const MachineState& m, ScreenImage& out) {
  out.width = VGA_WIDTH;
  out.height = VGA_HEIGHT;
  out.pixels.resize(VGA_WIDTH * VGA_HEIGHT);
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = palette_colour(m, i);
  for (int y = 0; y < VGA_HEIGHT; ++y)
    for (int x = 0; x < VGA_WIDTH; ++x)
      out.pixels[y * VGA_WIDTH + x] = colours[ega_pixel(m.ega, x, y)];
}

void render_text(const MachineState& m, ScreenImage& out, bool cursor_visible) {
  constexpr int CELL_W = 8, CELL_H = 16;
  out.width = TEXT_COLUMNS * CELL_W;
  out.height = TEXT_ROWS * CELL_H;
  out.pixels.resize(out.width * out.height);
  for (int row = 0; row < TEXT_ROWS; ++row) {
    for (int col = 0; col < TEXT_COLUMNS; ++col) {
      uint16_t cell = m.text[row * TEXT_COLUMNS + col];
      uint8_t ch = cell & 0xFF, attr = cell >> 8;
      // The background takes three bits, so attribute bit 7 has no effect here: 0x9F draws white
      // (15) on blue (1).
      uint32_t fg = TEXT_COLOURS[attr & 15], bg = TEXT_COLOURS[(attr >> 4) & 7];
      bool cursor_here = cursor_visible && col == m.cursor_col && row == m.cursor_row;
      for (int y = 0; y < CELL_H; ++y) {
        uint8_t bits = FONT_8X16[ch][y];
        // The cursor fills whole scan lines with the foreground colour, hiding the glyph there. A
        // start line above the end line draws no cursor.
        if (cursor_here && m.cursor_start <= m.cursor_end && y >= m.cursor_start && y <= m.cursor_end) bits = 0xFF;
        // Cell column 2 of row 1 begins at pixel 16 * 640 + 16 = 10256.
        uint32_t* line = &out.pixels[(row * CELL_H + y) * out.width + col * CELL_W];
        // The font's highest bit is the leftmost pixel.
        for (int x = 0; x < CELL_W; ++x) line[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

}  // namespace

// Any mode other than the two graphics modes is drawn as text.
void render_screen(const MachineState& m, ScreenImage& out, bool cursor_visible) {
  if (m.video_mode == MODE_VGA) {
    render_graphics(m, out);
  } else if (m.video_mode == MODE_EGA) {
    render_planar(m, out);
  } else {
    render_text(m, out, cursor_visible);
  }
}

}  // namespace pc
