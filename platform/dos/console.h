// The run time's console as the game uses it: formatted output at the BIOS cursor with teletype
// rules, in whatever mode the screen is in (text mode into the text screen; modes 13h and 0Dh
// on the 40 x 25 grid of 8 x 8 cells drawn into video memory, background colour 0; in 0Dh
// through the display card, whose settings the program keeps); the error report;
// key reads without and with echo on top of the BIOS buffer (an extended key reads as 0, then
// its scan code, which waits as the console's pending byte in between).
#pragma once

#include <cstdint>

namespace con {

// The palette index text is drawn with in modes 13h and 0Dh. Every palette of the game keeps it
// light.
constexpr uint8_t GRAPHICS_TEXT_COLOUR = 15;

// 1-based column and row of the current mode's text grid.
void goto_xy(int col, int row);

// printf-style output at the cursor (%s, %d, %ld, %c, %u, %x); the cursor advances.
void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void put_char(uint8_t c);
void put_string(const char* s);

// The system's error-report form on standard error (the same console): the prefix, ": ", the
// message for the last error (errno) and a line end.
void error_report(const char* prefix);

// Key-waiting test: a pending scan code or a key in the BIOS buffer. Costs a poll.
bool key_waiting();
// Read one byte without echo (waits for a key).
uint8_t read_key();
// Read one byte and echo it at the cursor.
uint8_t read_key_echo();

}  // namespace con
