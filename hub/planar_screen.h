// The 16-colour edition's screen writes the hub makes: one pixel and a filled rectangle of the
// planar screen (mode 0Dh), colours 0..15, written through the card's registers. The star dots
// are single pixels and the console's lights, columns and gauge segments blocks of plain colour.
#pragma once

#include <cstdint>

namespace hub {

// Pixel (x, y) of the planar screen; outside the 320 x 200 screen nothing is written.
void put_screen_pixel(int16_t x, int16_t y, uint8_t colour);
// The rectangle x1..x2, y1..y2 (inclusive), clipped to the screen.
void fill_screen_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);

}  // namespace hub
