// The project's own fonts: 8 x 8 cells for text drawn into the graphics screen (the 40 x 25
// grid of mode 13h) and 8 x 16 cells for the 80 x 25 text mode. One byte a scan line, the
// leftmost pixel in bit 7. Characters 32..126 are designed; the others are blank or simple
// shapes.
#pragma once

#include <cstdint>

namespace pc {

extern const uint8_t (&FONT_8X8)[256][8];
extern const uint8_t (&FONT_8X16)[256][16];

}  // namespace pc
