// The screen as a player sees it, as RGB pixels: mode 13h as 320 x 200 through the palette, mode
// 0Dh as 320 x 200 through palette entries 0..15, text mode as 640 x 400 with the 8 x 16 font
// and the cursor. Used by the window and the captures.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct MachineState;

struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row after row
};

// cursor_visible: the text cursor's blink phase (ignored in graphics mode).
void render_screen(const MachineState& m, ScreenImage& out, bool cursor_visible);

// 6-bit DAC value to 8 bits.
constexpr uint8_t dac_to_8bit(uint8_t v) { return static_cast<uint8_t>((v & 63) * 255 / 63); }

}  // namespace pc
