// The planar display of the 16-colour screen, mode 0Dh (MODE_EGA, machine.h): four bit planes
// behind segment A000h, the sequencer's map mask (ports 3C4h/3C5h) and the graphics controller
// (3CEh/3CFh) that turn one byte the CPU writes into four plane bytes, and the four latches a
// read loads.
//
// Mode 0Dh shows 320 x 200 pixels in 16 colours from the first 8000 bytes of each plane: 40
// bytes a row, pixel (x, y) is bit 7 - (x & 7) of byte y * 40 + x / 8, and bit k of its colour
// index lies in plane k. The index picks palette entry 0..15 (the DAC's 6-bit entries, as mode
// 13h uses them).
//
// A write goes through the graphics controller as on the card:
//   write mode 0: per plane, the set/reset bit (as 00h or FFh) where enable set/reset has the
//     plane's bit, else the CPU byte rotated right by the rotate count; combined with the
//     plane's latch by the function (replace, AND, OR, XOR); the bit mask takes the new bits
//     where it has a 1 and the latch's bits where it has a 0;
//   write mode 1: the latches themselves (a copy of the four bytes a read loaded);
//   write mode 2: CPU bits 0..3 as the colour, bit k giving plane k 00h or FFh; function and
//     bit mask as in mode 0;
// and only the planes the map mask enables are stored. Write mode 3 is a later card's; a write
// in it stores nothing.
//
// A read loads the four latches from the offset and returns, in read mode 0, the byte of the
// plane that read map select names; in read mode 1, a 1 for each pixel whose colour matches the
// colour compare register in every plane colour don't care selects.
//
// Pace: a byte stored costs 2 units of video time (clock.h video_written) for every plane the
// map mask lets it reach, so a byte in all four planes (eight full-colour pixels) costs 8, a
// pixel 1, as a byte of mode 13h does: the whole screen in all four planes costs 64000 units,
// the 13h screen's 64000 bytes.
#pragma once

#include <cstdint>

namespace pc {

constexpr int EGA_PLANES = 4;
constexpr int EGA_PLANE_BYTES = 65536;  // what segment A000h reaches in each plane
constexpr int EGA_ROW_BYTES = 40;       // 320 pixels, 8 a byte
constexpr int EGA_PAGE_BYTES = 8000;    // the 200 rows the screen shows
constexpr uint8_t EGA_ALL_PLANES = 0x0F;

constexpr uint16_t SEQUENCER_INDEX_PORT = 0x3C4;
constexpr uint16_t SEQUENCER_DATA_PORT = 0x3C5;
constexpr uint16_t GRAPHICS_INDEX_PORT = 0x3CE;
constexpr uint16_t GRAPHICS_DATA_PORT = 0x3CF;

// The sequencer's registers (the map mask is the one the planar writes use).
constexpr int SEQUENCER_REGISTERS = 5;
constexpr uint8_t SEQ_MAP_MASK = 2;

// The graphics controller's registers.
constexpr int GRAPHICS_REGISTERS = 9;
constexpr uint8_t GC_SET_RESET = 0;
constexpr uint8_t GC_ENABLE_SET_RESET = 1;
constexpr uint8_t GC_COLOUR_COMPARE = 2;
constexpr uint8_t GC_DATA_ROTATE = 3;  // bits 0-2 the rotate count, bits 3-4 the function
constexpr uint8_t GC_READ_MAP = 4;
constexpr uint8_t GC_MODE = 5;  // bits 0-1 the write mode, bit 3 the read mode
constexpr uint8_t GC_MISC = 6;
constexpr uint8_t GC_COLOUR_DONT_CARE = 7;
constexpr uint8_t GC_BIT_MASK = 8;

// The data rotate register's functions (bits 3-4).
constexpr uint8_t GC_FUNCTION_REPLACE = 0x00;
constexpr uint8_t GC_FUNCTION_AND = 0x08;
constexpr uint8_t GC_FUNCTION_OR = 0x10;
constexpr uint8_t GC_FUNCTION_XOR = 0x18;
// The mode register's read mode 1 (bit 3).
constexpr uint8_t GC_READ_MODE_COMPARE = 0x08;

// Units of video time a byte stored in one plane costs (see Pace above).
constexpr uint32_t EGA_UNITS_PER_PLANE_BYTE = 2;
// The units gather and are charged to the clock in pieces of this many (about 0.9 ms at the
// standard pace): one charge a byte would lose the fraction of a timer clock each one rounds
// off, and the pace would run a few per cent fast.
constexpr uint32_t EGA_PACE_CHARGE_UNITS = 1024;

// Everything the card holds that a program sets or reads back.
struct EgaRegisters {
  uint8_t sequencer_index;
  uint8_t sequencer[SEQUENCER_REGISTERS];
  uint8_t graphics_index;
  uint8_t graphics[GRAPHICS_REGISTERS];
  uint8_t latch[EGA_PLANES];
};

// The card's part of the machine. Each plane is a whole 64 KB, the card's 256 KB: the screen
// uses the first 8000 bytes, but every offset of segment A000h reaches memory, so a program may
// keep pictures off the screen and copy them on through the latches, and no write needs a check.
struct EgaState {
  EgaRegisters registers;
  uint8_t pad[2];
  uint32_t pace_units;  // units stored but not yet charged to the clock
  uint8_t planes[EGA_PLANES][EGA_PLANE_BYTES];
};

// Read the byte at the offset of segment A000h: loads the latches (see the read modes above).
uint8_t ega_read(uint16_t offset);
// Write a byte at the offset of segment A000h through the graphics controller and the map mask.
void ega_write(uint16_t offset, uint8_t value);

// The card's ports (3C4h, 3C5h, 3CEh, 3CFh), for out_port and in_port. The index registers and
// the data register of the register the index names read back, as on a VGA-class card; a data
// write to an index past the last register is ignored, and its read gives FFh.
void ega_port_write(uint16_t port, uint8_t value);
uint8_t ega_port_read(uint16_t port);

// What the mode set of mode 0Dh does to the card: the registers to the BIOS's values (the map
// mask 0Fh, the bit mask FFh, colour don't care 0Fh, every other register the writes and reads
// use 0: set/reset off, no rotate, replace, plane 0 read, write and read mode 0), the latches
// 0, and the planes cleared.
void ega_load_bios_registers();
void ega_clear_planes();

// The colour index (0..15) of pixel (x, y) of the screen, from the four planes.
inline uint8_t ega_pixel(const EgaState& ega, int x, int y) {
  const int offset = y * EGA_ROW_BYTES + x / 8;
  const int bit = 7 - (x & 7);
  uint8_t index = 0;
  for (int p = 0; p < EGA_PLANES; ++p) index |= ((ega.planes[p][offset] >> bit) & 1) << p;
  return index;
}

// Saves the registers and latches and puts them back when it ends: the console draws through
// the card without disturbing the settings of the program that prints.
class EgaRegisterScope {
 public:
  EgaRegisterScope();
  ~EgaRegisterScope();
  EgaRegisterScope(const EgaRegisterScope&) = delete;
  EgaRegisterScope& operator=(const EgaRegisterScope&) = delete;

 private:
  EgaRegisters saved_;
};

}  // namespace pc
