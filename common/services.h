// The small services every game program links: a file loaded whole into far memory, the sound
// trigger pair on the sound driver (start only when idle; wait for the end), keyboard flush and
// wait, the display mode set with a library picture's palette, and 16-bit word fills and copies
// and single pixels at segment:offset addresses; for the 16-colour edition's planar screen
// (mode 0Dh) a pixel by its position and a filled rectangle, both through the card's registers.
//
// A segment is given by its base pointer: a far block's start (or any address inside a block)
// or pc::vga_memory() for segment A000h. Offsets are 16-bit and wrap within the segment as on
// the original; bytes that would fall past the end of the block (or of the 64 KB of video
// memory) are not written, nor read.
#pragma once

#include <cstdint>

#include "common/sound_driver.h"

namespace svc {

constexpr int PALETTE_BYTES = 768;          // 256 entries of 6-bit red, green, blue
constexpr int DEMO_KEY_POLLS = 15000;       // wait_key's limit in demo mode
constexpr uint16_t MAX_FILE_LENGTH = 65534; // the block (length + 1) must fit 16 bits

// Tells whether a sample plays (non-zero) or the driver is idle (0). Points at `idle_byte`
// until the first sample starts, from then on at the driver's busy byte; never reset. Read and
// write it only through the pointer (the bytes are atomic).
extern snd::BusyByte idle_byte;
extern snd::BusyByte* busy_ptr;

extern uint8_t raw_key;                        // the last key byte these services read
extern uint8_t palette_buffer[PALETTE_BYTES];  // the last palette set_mode_and_palette read
extern int16_t demo_mode;                      // non-zero: a demo (the levels and the hub)

// The result of the last imaging-kit call stored here (the programs store nearly every one).
// Only the level's picture loader tests it: a picture that cannot be read, or finds no room,
// is left without an image. Everywhere else it is only kept.
extern int16_t kit_result;

// Which message a file that cannot be loaded prints before the program ends: the plain one, or
// the one with the path that the loaders of world 7 parts 1 and 3 print.
enum class FileErrorMessage { PLAIN, NAMED };

// The whole file in a new far block of its length plus one byte; the spare byte is 0. A file
// that cannot be opened or is longer than MAX_FILE_LENGTH, or a block the arena cannot give,
// prints "File Error!! - Aborting..." (or "File Error!! <path> - Aborting...") and ends the
// program with status 0. The caller frees the block with dos::far_free.
uint8_t* load_whole_file(const char* path, FileErrorMessage message = FileErrorMessage::PLAIN);

// One read of count bytes from an open file handle; the bytes read, 0 on an error.
uint16_t read_file_block(int handle, uint8_t* buffer, uint16_t count);

// Start the sample when no sample plays; otherwise the request is dropped.
void play_sample_if_idle(const uint8_t* sample);
// Wait until the playing sample (if any) has ended.
void wait_sample_end();

// Read every waiting key byte into raw_key (raw_key keeps its value when none waits).
void flush_keyboard();
// Wait for a key and consume it whole (an extended key's 0 and its scan code); in demo mode
// give up after DEMO_KEY_POLLS polls without reading. The 16-colour edition has no demo mode:
// its wait_key always waits for the key. raw_key is then WAIT_KEY_RAW_KEY, in the 16-colour
// edition EGA_WAIT_KEY_RAW_KEY (the stage loop compares raw_key only with Esc after a wait, so
// neither value is ever read).
void wait_key();
constexpr uint8_t WAIT_KEY_RAW_KEY = 0, EGA_WAIT_KEY_RAW_KEY = 1;

// Set the display type, text mode then its graphics mode (the screen is cleared), and load the
// palette of the library's picture into palette_buffer and the colour registers. Every kit
// result goes to kit_result; with a missing picture palette_buffer is loaded unchanged. In the
// 16-colour edition kit 4.00 does it: mode 0Dh, the picture's 16 header colours from the
// edition's library (game::library_file) into the first 48 bytes of palette_buffer and
// palette entries 0..15.
void set_mode_and_palette(int16_t display_type, const char* library, const char* image);
// The argument order of the hub and the scene programs; the same behaviour.
void set_mode_and_palette(const char* library, const char* image, int16_t display_type);

// Store the word count times from segment:offset upwards (low byte at the lower address).
void fill_words(uint8_t* segment, uint16_t offset, uint16_t value, uint16_t count);
// Copy count words one after the other in ascending order.
void copy_words(const uint8_t* source_segment, uint16_t source_offset, uint8_t* destination_segment,
                uint16_t destination_offset, uint16_t count);
// Store one colour byte (video memory: offset y * 320 + x).
void put_pixel(uint8_t* segment, uint16_t offset, uint8_t colour);

// The planar screen of the 16-colour edition, 320 x 200, colours 0..15. A pixel is written
// through the graphics controller (set/reset with enable set/reset, the bit mask, a read that
// loads the latches, then the write); a rectangle (inclusive bounds) through the sequencer's map
// mask and the graphics controller. Both are clipped to the screen (a rectangle with x2 < x1 or
// y2 < y1 draws nothing) and leave every register of the card as the program had set it.
constexpr int16_t PLANAR_SCREEN_WIDTH_PX = 320;
constexpr int16_t PLANAR_SCREEN_HEIGHT_PX = 200;
void put_pixel(int16_t x, int16_t y, uint8_t colour);
void fill_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);

}  // namespace svc
