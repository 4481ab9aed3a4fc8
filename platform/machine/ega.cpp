// The planar display: the graphics controller's write and read paths, the card's ports, the
// mode set's values.
#include "platform/machine/ega.h"

#include <bit>
#include <cstring>

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

namespace pc {
namespace {

// The masks alone do not keep an index inside the register arrays, so the data ports compare it
// with the register count before each access.
constexpr uint8_t SEQUENCER_INDEX_BITS = 0x07;
constexpr uint8_t GRAPHICS_INDEX_BITS = 0x0F;

// The bits each register holds (a read gives the others as 0).
constexpr uint8_t SEQUENCER_BITS[SEQUENCER_REGISTERS] = {0x03, 0x3D, 0x0F, 0x3F, 0x0E};
constexpr uint8_t GRAPHICS_BITS[GRAPHICS_REGISTERS] = {0x0F, 0x0F, 0x0F, 0x1F, 0x03,
                                                       0x7B, 0x0F, 0x0F, 0xFF};

// What the BIOS loads for mode 0Dh: sequencer reset off, 8-dot characters, all four planes, no
// character map, planar memory; the controller at set/reset off, no rotate, replace, plane 0
// read, write and read mode 0, graphics at A000h, all four planes compared, every bit written.
constexpr uint8_t BIOS_SEQUENCER[SEQUENCER_REGISTERS] = {0x03, 0x09, EGA_ALL_PLANES, 0x00, 0x06};
constexpr uint8_t BIOS_GRAPHICS[GRAPHICS_REGISTERS] = {0x00, 0x00, 0x00,           0x00, 0x00,
                                                       0x00, 0x05, EGA_ALL_PLANES, 0xFF};

constexpr uint8_t WRITE_MODE_BITS = 0x03;
constexpr uint8_t ROTATE_COUNT_BITS = 0x07;
// The function is masked but not shifted down, so the GC_FUNCTION_ values are compared with the
// bits in their register position.
constexpr uint8_t FUNCTION_BITS = 0x18;
constexpr uint8_t READ_MAP_BITS = 0x03;

EgaState& ega() { return machine()->ega; }

bool plane_bit(uint8_t planes, int plane) { return (planes >> plane) & 1; }

uint8_t whole_byte(bool bit) { return bit ? 0xFF : 0x00; }

// Function bits of 0 fall to the default, which lets the data through and ignores the latch.
uint8_t apply_function(uint8_t function, uint8_t data, uint8_t latch) {
  switch (function) {
    case GC_FUNCTION_AND:
      return data & latch;
    case GC_FUNCTION_OR:
      return data | latch;
    case GC_FUNCTION_XOR:
      return data ^ latch;
    default:
      return data;
  }
}

// Stored bytes cost video time; it is charged in pieces (EGA_PACE_CHARGE_UNITS).
void charge_pace(EgaState& e, uint32_t units) {
  e.pace_units += units;
  if (e.pace_units < EGA_PACE_CHARGE_UNITS) return;
  const uint32_t due = e.pace_units;
  // Cleared before the time is spent: video_written() can run the program's timer handler, and a
  // video write made there would otherwise charge the same units again.
  e.pace_units = 0;
  video_written(due);
}

}  // namespace

uint8_t ega_read(uint16_t offset) {
  EgaState& e = ega();
  EgaRegisters& r = e.registers;
  // All four latches load even when a single plane is returned, because a later ega_write() merges
  // with them or copies them.
  for (int p = 0; p < EGA_PLANES; ++p) r.latch[p] = e.planes[p][offset];
  if (!(r.graphics[GC_MODE] & GC_READ_MODE_COMPARE))
    return r.latch[r.graphics[GC_READ_MAP] & READ_MAP_BITS];
  // Colour compare: a pixel matches where every plane that is cared about has the compare
  // colour's bit.
  uint8_t match = 0xFF;
  // Example: compare colour 1 with planes 0 and 1 cared about, latches F0h and 0Fh. Plane 0 wants
  // ones and gives F0h, plane 1 wants zeros and gives F0h, so the left four pixels match. With no
  // plane cared about the result stays FFh.
  for (int p = 0; p < EGA_PLANES; ++p) {
    if (!plane_bit(r.graphics[GC_COLOUR_DONT_CARE], p)) continue;
    match &= static_cast<uint8_t>(
        ~(r.latch[p] ^ whole_byte(plane_bit(r.graphics[GC_COLOUR_COMPARE], p))));
  }
  return match;
}

void ega_write(uint16_t offset, uint8_t value) {
  EgaState& e = ega();
  const EgaRegisters& r = e.registers;
  const uint8_t map_mask = r.sequencer[SEQ_MAP_MASK] & EGA_ALL_PLANES;
  const uint8_t write_mode = r.graphics[GC_MODE] & WRITE_MODE_BITS;
  // Such a write stores nothing, so it neither marks the video as changed nor costs time.
  if (write_mode == 3 || map_mask == 0) return;
  const uint8_t rotate = r.graphics[GC_DATA_ROTATE] & ROTATE_COUNT_BITS;
  const uint8_t function = r.graphics[GC_DATA_ROTATE] & FUNCTION_BITS;
  const uint8_t bit_mask = r.graphics[GC_BIT_MASK];
  // Example: 81h rotated right by 1 becomes C0h.
  const uint8_t rotated = std::rotr(value, rotate);
  for (int p = 0; p < EGA_PLANES; ++p) {
    if (!plane_bit(map_mask, p)) continue;
    const uint8_t latch = r.latch[p];
    uint8_t out = latch;
    // Write mode 1 stores the latches as they are, whatever the value, function or bit mask, so a
    // read followed by a write copies eight pixels in every enabled plane.
    if (write_mode != 1) {
      uint8_t data = rotated;
      // Write mode 2 takes the value as a colour: its bit p, not rotated, fills the whole byte of
      // plane p.
      if (write_mode == 2) {
        data = whole_byte(plane_bit(value, p));
      } else if (plane_bit(r.graphics[GC_ENABLE_SET_RESET], p)) {
        data = whole_byte(plane_bit(r.graphics[GC_SET_RESET], p));
      }
      data = apply_function(function, data, latch);
      // Bits outside the mask come from the latch, not from the memory at this offset, so a caller
      // that wants to keep them must read the offset first. Example: data FFh, mask 80h, latch 0Fh
      // stores 8Fh.
      out = static_cast<uint8_t>((data & bit_mask) | (latch & ~bit_mask));
    }
    e.planes[p][offset] = out;
  }
  video_changed();
  // Charged last, when every plane holds its new byte, since the charge can run a timer handler.
  // The cost grows with the planes enabled, not with the bits changed.
  charge_pace(e, EGA_UNITS_PER_PLANE_BYTE * static_cast<uint32_t>(std::popcount(map_mask)));
}

void ega_port_write(uint16_t port, uint8_t value) {
  EgaRegisters& r = ega().registers;
  switch (port) {
    case SEQUENCER_INDEX_PORT:
      r.sequencer_index = value & SEQUENCER_INDEX_BITS;
      break;
    case SEQUENCER_DATA_PORT:
      // An index past the last register drops the write; reading through such an index gives FFh.
      if (r.sequencer_index < SEQUENCER_REGISTERS)
        r.sequencer[r.sequencer_index] = value & SEQUENCER_BITS[r.sequencer_index];
      break;
    case GRAPHICS_INDEX_PORT:
      r.graphics_index = value & GRAPHICS_INDEX_BITS;
      break;
    case GRAPHICS_DATA_PORT:
      if (r.graphics_index < GRAPHICS_REGISTERS)
        r.graphics[r.graphics_index] = value & GRAPHICS_BITS[r.graphics_index];
      break;
    default:
      break;
  }
}

uint8_t ega_port_read(uint16_t port) {
  const EgaRegisters& r = ega().registers;
  switch (port) {
    case SEQUENCER_INDEX_PORT:
      return r.sequencer_index;
    case SEQUENCER_DATA_PORT:
      return r.sequencer_index < SEQUENCER_REGISTERS ? r.sequencer[r.sequencer_index] : 0xFF;
    case GRAPHICS_INDEX_PORT:
      return r.graphics_index;
    case GRAPHICS_DATA_PORT:
      return r.graphics_index < GRAPHICS_REGISTERS ? r.graphics[r.graphics_index] : 0xFF;
    default:
      return 0xFF;
  }
}

// The indexes and latches are cleared too, but the plane memory is left alone; ega_clear_planes()
// does that separately.
void ega_load_bios_registers() {
  EgaRegisters& r = ega().registers;
  r.sequencer_index = 0;
  r.graphics_index = 0;
  std::memcpy(r.sequencer, BIOS_SEQUENCER, sizeof r.sequencer);
  std::memcpy(r.graphics, BIOS_GRAPHICS, sizeof r.graphics);
  std::memset(r.latch, 0, sizeof r.latch);
}

void ega_clear_planes() { std::memset(ega().planes, 0, sizeof ega().planes); }

EgaRegisterScope::EgaRegisterScope() : saved_(ega().registers) {}
// Puts back the indexes and latches along with the registers; bytes written to the planes
// meanwhile stay.
EgaRegisterScope::~EgaRegisterScope() { ega().registers = saved_; }

}  // namespace pc
