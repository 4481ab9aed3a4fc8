// The kit's display side: display type and mode, the palette, pictures and buffer rectangles
// written to the planar screen through the card's registers.
#include <algorithm>

#include "platform/kit4/kit4.h"
#include "platform/kit4/kit4_internal.h"
#include "platform/machine/ega.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

namespace kit4 {

namespace {

constexpr int BITS_PER_BYTE = 8;
constexpr uint8_t LEFTMOST_BIT = 0x80;
constexpr uint8_t WHOLE_BYTE = 0xFF;
constexpr uint8_t WRITE_MODE_0 = 0x00;  // also read mode 0
constexpr uint8_t REPLACE_UNROTATED = pc::GC_FUNCTION_REPLACE;
constexpr uint8_t SET_RESET_OFF = 0x00;
constexpr int DAC_SHIFT = 2;  // an 8-bit colour value to the DAC's 6 bits

// Display type chosen by set_display_type; the programs always pick EGA.
int16_t g_display_type = DISPLAY_TYPE_EGA;

void set_sequencer(uint8_t index, uint8_t value) {
  pc::out_port(pc::SEQUENCER_INDEX_PORT, index);
  pc::out_port(pc::SEQUENCER_DATA_PORT, value);
}

void set_graphics(uint8_t index, uint8_t value) {
  pc::out_port(pc::GRAPHICS_INDEX_PORT, index);
  pc::out_port(pc::GRAPHICS_DATA_PORT, value);
}

}  // namespace

namespace detail {

bool clip_axis(int& from, int& to, int& length, int source_size, int to_first, int to_end) {
  // Leading part: before the source's start or the destination's first.
  const int lead = std::max({0, -from, to_first - to});
  from += lead;
  to += lead;
  length -= lead;
  length = std::min({length, source_size - from, to_end - to});
  return length > 0;
}

void write_planar(const uint8_t* pixels, int stride, int x, int y, int w, int h) {
  int from_x = 0, from_y = 0;
  if (!clip_axis(from_x, x, w, w, 0, SCREEN_WIDTH_PX)) return;
  if (!clip_axis(from_y, y, h, h, 0, SCREEN_HEIGHT_PX)) return;
  pixels += static_cast<int64_t>(from_y) * stride + from_x;

  // The program's settings come back when the rectangle is written.
  pc::EgaRegisterScope keep_program_settings;
  set_graphics(pc::GC_MODE, WRITE_MODE_0);
  set_graphics(pc::GC_DATA_ROTATE, REPLACE_UNROTATED);
  set_graphics(pc::GC_ENABLE_SET_RESET, SET_RESET_OFF);
  set_graphics(pc::GC_BIT_MASK, WHOLE_BYTE);
  uint8_t bit_mask = WHOLE_BYTE;

  // Row by row, each row's four planes in turn: a screen shown while the rectangle is being
  // written has its top rows new and the rest as they were, as a byte-a-pixel screen has,
  // never a frame of some planes new and the others old.
  const int first_byte = x / BITS_PER_BYTE, last_byte = (x + w - 1) / BITS_PER_BYTE;
  for (int k = 0; k < h; ++k) {
    const uint8_t* row = pixels + static_cast<int64_t>(k) * stride;
    const int row_offset = (y + k) * pc::EGA_ROW_BYTES;
    for (int plane = 0; plane < pc::EGA_PLANES; ++plane) {
      set_sequencer(pc::SEQ_MAP_MASK, static_cast<uint8_t>(1 << plane));
      for (int b = first_byte; b <= last_byte; ++b) {
        uint8_t bits = 0, covered = 0;
        for (int bit = 0; bit < BITS_PER_BYTE; ++bit) {
          const int i = b * BITS_PER_BYTE + bit - x;
          if (i < 0 || i >= w) continue;
          const uint8_t at = static_cast<uint8_t>(LEFTMOST_BIT >> bit);
          covered |= at;
          if ((row[i] >> plane) & 1) bits |= at;
        }
        const uint16_t offset = static_cast<uint16_t>(row_offset + b);
        if (covered != bit_mask) {
          bit_mask = covered;
          set_graphics(pc::GC_BIT_MASK, bit_mask);
        }
        // The pixels of an edge byte that the rectangle leaves come back from the latches.
        if (covered != WHOLE_BYTE) pc::ega_read(offset);
        pc::ega_write(offset, bits);
      }
    }
  }
}

}  // namespace detail

int16_t set_display_type(int16_t type) {
  if (type != DISPLAY_TYPE_EGA) return KIT_BAD_ARGUMENT;
  g_display_type = type;
  return imagelib::KIT_OK;
}

int16_t set_mode(int16_t mode) {
  if (mode == KIT_MODE_TEXT) {
    bios::set_video_mode(pc::MODE_TEXT);
    return imagelib::KIT_OK;
  }
  if (mode == KIT_MODE_GRAPHICS && g_display_type == DISPLAY_TYPE_EGA) {
    // The machine's mode, which the program before this one may have left in graphics.
    if (bios::video_mode() != pc::MODE_EGA) bios::set_video_mode(pc::MODE_EGA);
    return imagelib::KIT_OK;
  }
  return KIT_BAD_ARGUMENT;
}

int16_t set_palette(const uint8_t* palette48) {
  if (palette48 == nullptr) return KIT_BAD_ARGUMENT;
  uint8_t dac[imagelib::PALETTE_BYTES];
  pc::get_palette(dac);
  for (int i = 0; i < PALETTE16_BYTES; ++i)
    dac[i] = static_cast<uint8_t>(palette48[i] >> DAC_SHIFT);
  pc::set_palette(dac);
  return imagelib::KIT_OK;
}

int16_t show_image(const Library& library, const char* image, int16_t x, int16_t y) {
  // Decoded whole first: a picture that cannot be read leaves the screen as it was.
  detail::DecodedPicture picture;
  const int16_t result = detail::decode_picture(library, image, picture);
  if (result != imagelib::KIT_OK) return result;
  detail::write_planar(picture.pixels.data(), picture.width, x, y, picture.width, picture.height);
  return imagelib::KIT_OK;
}

int16_t show_buffer_rect(const uint8_t* buffer, int16_t source_x, int16_t source_y, int16_t x1,
                         int16_t y1, int16_t x2, int16_t y2) {
  detail::BufferView view;
  if (!detail::view_buffer(buffer, view)) return KIT_BAD_ARGUMENT;
  int sx = source_x, sy = source_y, x = x1, y = y1;
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (!detail::clip_axis(sx, x, w, view.width, 0, SCREEN_WIDTH_PX)) return imagelib::KIT_OK;
  if (!detail::clip_axis(sy, y, h, view.height, 0, SCREEN_HEIGHT_PX)) return imagelib::KIT_OK;
  detail::write_planar(view.pixel(sx, sy), view.stride, x, y, w, h);
  return imagelib::KIT_OK;
}

}  // namespace kit4
