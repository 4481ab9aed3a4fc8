// The hub's planar pixel and rectangle: set/reset gives every plane the colour's bit, the bit
// mask picks the pixels of a byte, a read loads the latches so that the other pixels of the
// byte keep their colours. The card's registers are left as the program had them.
#include "hub/planar_screen.h"

#include <algorithm>

#include "platform/machine/ega.h"
#include "platform/machine/pc.h"

namespace hub {
namespace {

constexpr int SCREEN_WIDTH_PX = 320, SCREEN_HEIGHT_PX = 200;
constexpr int PIXELS_PER_BYTE = 8;
constexpr uint8_t ALL_BITS = 0xFF, COLOUR_BITS = 0x0F;

void set_register(uint16_t index_port, uint8_t index, uint8_t value) {
  pc::out_port(index_port, index);
  pc::out_port(static_cast<uint16_t>(index_port + 1), value);
}

// The card made to write `colour` into every plane, replacing, in write mode 0.
void select_colour(uint8_t colour) {
  set_register(pc::SEQUENCER_INDEX_PORT, pc::SEQ_MAP_MASK, pc::EGA_ALL_PLANES);
  set_register(pc::GRAPHICS_INDEX_PORT, pc::GC_MODE, 0);
  set_register(pc::GRAPHICS_INDEX_PORT, pc::GC_DATA_ROTATE, pc::GC_FUNCTION_REPLACE);
  set_register(pc::GRAPHICS_INDEX_PORT, pc::GC_SET_RESET, colour & COLOUR_BITS);
  set_register(pc::GRAPHICS_INDEX_PORT, pc::GC_ENABLE_SET_RESET, pc::EGA_ALL_PLANES);
}

void write_bits(int x_byte, int y, uint8_t bits) {
  const auto offset = static_cast<uint16_t>(y * pc::EGA_ROW_BYTES + x_byte);
  set_register(pc::GRAPHICS_INDEX_PORT, pc::GC_BIT_MASK, bits);
  pc::ega_read(offset);
  pc::ega_write(offset, ALL_BITS);
}

}  // namespace

void put_screen_pixel(int16_t x, int16_t y, uint8_t colour) {
  fill_screen_block(x, y, x, y, colour);
}

void fill_screen_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  const int left = std::max<int>(x1, 0), right = std::min<int>(x2, SCREEN_WIDTH_PX - 1);
  const int top = std::max<int>(y1, 0), bottom = std::min<int>(y2, SCREEN_HEIGHT_PX - 1);
  if (right < left || bottom < top) return;
  pc::EgaRegisterScope keep;
  select_colour(colour);
  const int first = left / PIXELS_PER_BYTE, last = right / PIXELS_PER_BYTE;
  for (int y = top; y <= bottom; ++y) {
    for (int b = first; b <= last; ++b) {
      uint8_t bits = ALL_BITS;
      if (b == first) bits &= static_cast<uint8_t>(ALL_BITS >> (left % PIXELS_PER_BYTE));
      if (b == last)
        bits &= static_cast<uint8_t>(ALL_BITS << (PIXELS_PER_BYTE - 1 - right % PIXELS_PER_BYTE));
      write_bits(b, y, bits);
    }
  }
}

}  // namespace hub
