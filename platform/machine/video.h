// Video: the mode (text 03h, graphics 13h or the planar 0Dh of ega.h), video memory at A000h,
// the DAC palette, the text screen at B800h, the BIOS cursor. The screen is shown continuously
// from this state by the frontend, independently of the program, and outlives every program.
#pragma once

#include <cstdint>

namespace bios {

// A mode set clears the new mode's memory (in 0Dh the four planes, and the card's registers
// take the BIOS's values), loads the default palette (entries 0..15 the sixteen standard
// colours), homes the cursor and resets the cursor shape.
void set_video_mode(uint8_t mode);
uint8_t video_mode();
void set_cursor_shape(uint8_t start_line, uint8_t end_line);
// 0-based BIOS cursor of page 0.
void set_cursor(int col, int row);
int cursor_col();
int cursor_row();

}  // namespace bios

namespace pc {

// Segment A000h (65536 bytes; mode 13h shows the first 64000, pixel (x, y) at y * 320 + x).
// Writers call video_written() (clock.h) with the number of bytes they stored.
uint8_t* vga_memory();

// The 256 DAC registers as 768 6-bit values; every register loaded at once.
void set_palette(const uint8_t* palette768);
void get_palette(uint8_t* palette768);

// The text screen, 80 x 25 cells of character and attribute.
uint16_t* text_memory();

// Tell the frontend that something it shows has changed.
void video_changed();

// The palette a mode set loads.
void default_palette(uint8_t* palette768);

}  // namespace pc
