// The program services: whole-file loads, the sound trigger pair, keyboard flush and wait, mode
// and palette, word fills and copies, pixels, and the planar screen's pixel and rectangle.
#include "common/services.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/edition.h"
#include "common/library_names.h"
#include "platform/dos/console.h"
#include "platform/dos/diagnostics.h"
#include "platform/dos/files.h"
#include "platform/dos/memory.h"
#include "platform/kit/kit.h"
#include "platform/kit4/kit4.h"
#include "platform/machine/clock.h"
#include "platform/machine/ega.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

namespace svc {

snd::BusyByte idle_byte{0};
snd::BusyByte* busy_ptr = &idle_byte;
uint8_t raw_key = 0;
uint8_t palette_buffer[PALETTE_BYTES] = {};
int16_t kit_result = 0;
int16_t demo_mode = 0;

namespace {

constexpr uint32_t SEGMENT_BYTES = 65536;

constexpr int PIXELS_PER_BYTE = 8;
constexpr uint8_t LEFTMOST_PIXEL_BIT = 0x80;
constexpr uint8_t ALL_BITS = 0xFF;
constexpr uint8_t COLOUR_BITS = 0x0F;
constexpr uint8_t WRITE_MODE_0_READ_MODE_0 = 0x00;

void set_card_register(uint16_t index_port, uint8_t index, uint8_t value) {
  pc::out_port(index_port, index);
  pc::out_port(static_cast<uint16_t>(index_port + 1), value);
}

// The card set through its ports for writing a colour through set/reset: every plane enabled
// and taking the set/reset colour, unrotated, replacing, write mode 0. The program's registers
// and latches come back when it ends.
class PlanarColourWrite {
 public:
  explicit PlanarColourWrite(uint8_t colour) {
    set_card_register(pc::SEQUENCER_INDEX_PORT, pc::SEQ_MAP_MASK, pc::EGA_ALL_PLANES);
    set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_MODE, WRITE_MODE_0_READ_MODE_0);
    set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_DATA_ROTATE, pc::GC_FUNCTION_REPLACE);
    set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_SET_RESET, colour & COLOUR_BITS);
    set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_ENABLE_SET_RESET, pc::EGA_ALL_PLANES);
  }
  PlanarColourWrite(const PlanarColourWrite&) = delete;
  PlanarColourWrite& operator=(const PlanarColourWrite&) = delete;

  // The pixels of byte `offset` that `bits` names take the colour; the rest of the byte comes
  // back from the latches the read loads.
  void write(uint16_t offset, uint8_t bits) {
    if (bits != bit_mask_) {
      bit_mask_ = bits;
      set_card_register(pc::GRAPHICS_INDEX_PORT, pc::GC_BIT_MASK, bits);
    }
    pc::ega_read(offset);
    pc::ega_write(offset, ALL_BITS);
  }

 private:
  pc::EgaRegisterScope program_settings_;  // saved before the constructor sets the card
  int bit_mask_ = -1;                      // not yet set by this write
};

uint16_t planar_offset(int x, int y) {
  return static_cast<uint16_t>(y * pc::EGA_ROW_BYTES + x / PIXELS_PER_BYTE);
}

[[noreturn]] void file_error(const char* path, FileErrorMessage message, const char* what) {
  dos::report_data_problem(path, nullptr, what);
  if (message == FileErrorMessage::NAMED) {
    con::print("File Error!! %s - Aborting...", path);
  } else {
    con::print("File Error!! - Aborting...");
  }
  // A failure, though the launchers never look at the status: the chain plays on as before.
  std::exit(1);
}

// A segment as the services see it: where it starts and how many of its bytes may be touched
// (what is left of its far block, or of the 64 KB of video memory, at most 64 KB).
struct Segment {
  uint8_t* base;
  uint32_t size;
  bool video;
};

Segment segment_of(const uint8_t* base) {
  uint8_t* vga = pc::vga_memory();
  auto* p = const_cast<uint8_t*>(base);
  if (p >= vga && p < vga + pc::VGA_SEGMENT_SIZE)
    return {p, static_cast<uint32_t>(vga + pc::VGA_SEGMENT_SIZE - p), true};
  uint8_t* block = dos::far_block_containing(p);
  if (!block) return {p, 0, false};
  uint32_t left = static_cast<uint32_t>(block + dos::far_block_size(block) - p);
  return {p, std::min(left, SEGMENT_BYTES), false};
}

}  // namespace

uint8_t* load_whole_file(const char* path, FileErrorMessage message) {
  int handle = dos::open_read(path);
  if (handle < 0) file_error(path, message, "cannot be opened");
  int32_t length = dos::file_length(handle);
  // The block is the length plus one byte, a 16-bit size: a longer file would wrap it and
  // overrun a tiny block, so it is refused like a file that cannot be opened.
  if (length < 0 || length > MAX_FILE_LENGTH) {
    file_error(path, message, "longer than 65534 bytes");
  }
  uint16_t size = static_cast<uint16_t>(length + 1);
  uint8_t* block = dos::far_alloc(size);
  if (!block) file_error(path, message, "no far memory left for it");
  read_file_block(handle, block, size);
  // The spare byte ends a sound file that lacks its own 0 byte at the end of its data.
  block[length] = 0;
  dos::close_handle(handle);
  return block;
}

uint16_t read_file_block(int handle, uint8_t* buffer, uint16_t count) {
  return dos::read_block(handle, buffer, count);
}

void play_sample_if_idle(const uint8_t* sample) {
  if (busy_ptr->load() == 0) busy_ptr = snd::start_sample_async(sample);
}

void wait_sample_end() {
  while (busy_ptr->load() != 0) pc::clock_poll();
}

void flush_keyboard() {
  while (con::key_waiting()) raw_key = con::read_key();
}

void wait_key() {
  int polls = 0;
  // The 16-colour edition has no demo mode, so no limit.
  if (demo_mode && !game::ega()) {
    bool found = false;
    while (!found && polls < DEMO_KEY_POLLS) {
      ++polls;
      found = con::key_waiting();
    }
  } else {
    while (!con::key_waiting()) {
    }
  }
  // A key found only by the last poll of the demo limit is left waiting.
  if (polls < DEMO_KEY_POLLS) {
    raw_key = con::read_key();
    if (raw_key == 0) raw_key = con::read_key();
  }
  raw_key = game::by_edition(WAIT_KEY_RAW_KEY, EGA_WAIT_KEY_RAW_KEY);
}

namespace {

// The 16-colour form: kit 4.00's display type and modes, the palette of the picture's header
// (16 colours, bytes 16..63) read from the edition's library into the first 48 bytes of
// palette_buffer and set into entries 0..15.
void set_mode_and_palette_ega(int16_t display_type, const char* library, const char* image) {
  kit_result = kit4::set_display_type(display_type);
  kit_result = kit4::set_mode(kit4::KIT_MODE_TEXT);
  kit_result = kit4::set_mode(kit4::KIT_MODE_GRAPHICS);
  kit4::Library opened;
  kit_result = kit4::open_library(game::library_file(library), opened);
  if (kit_result == imagelib::KIT_OK) {
    kit_result = kit4::read_palette(opened, image, palette_buffer);
    kit4::close_library(opened);
  }
  kit_result = kit4::set_palette(palette_buffer);
}

}  // namespace

void set_mode_and_palette(int16_t display_type, const char* library, const char* image) {
  if (game::ega()) {
    set_mode_and_palette_ega(display_type, library, image);
    return;
  }
  kit_result = kit::pcx_set_display_type(display_type);
  kit_result = kit::pcx_set_mode(kit::KIT_MODE_TEXT);
  kit_result = kit::pcx_set_mode(kit::KIT_MODE_GRAPHICS);
  kit_result = kit::pcx_read_library_palette(display_type, library, image, palette_buffer);
  kit_result = kit::pcx_set_palette(palette_buffer);
}

void set_mode_and_palette(const char* library, const char* image, int16_t display_type) {
  set_mode_and_palette(display_type, library, image);
}

void fill_words(uint8_t* segment, uint16_t offset, uint16_t value, uint16_t count) {
  Segment s = segment_of(segment);
  uint64_t written = 0;
  const uint32_t run_end = offset + 2u * count;
  if (run_end <= s.size) {
    // The whole run lies inside the segment (so its offsets do not wrap either): every byte is
    // stored, as the loop below would store it, at once.
    uint8_t* at = s.base + offset;
    const auto low = static_cast<uint8_t>(value & 0xFF);
    const auto high = static_cast<uint8_t>(value >> 8);
    if (low == high) {
      std::memset(at, low, 2u * count);
    } else {
      for (uint16_t i = 0; i < count; ++i) {
        at[2 * i] = low;
        at[2 * i + 1] = high;
      }
    }
    if (s.video && count) pc::video_written(2u * count);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t low = offset;
    uint16_t high = static_cast<uint16_t>(offset + 1);
    if (low < s.size) {
      s.base[low] = static_cast<uint8_t>(value & 0xFF);
      ++written;
    }
    if (high < s.size) {
      s.base[high] = static_cast<uint8_t>(value >> 8);
      ++written;
    }
    offset += 2;
  }
  if (s.video && written) pc::video_written(written);
}

void copy_words(const uint8_t* source_segment, uint16_t source_offset, uint8_t* destination_segment,
                uint16_t destination_offset, uint16_t count) {
  Segment from = segment_of(source_segment);
  Segment to = segment_of(destination_segment);
  uint64_t written = 0;
  // Word by word, each read whole before it is stored, so overlapping copies behave as the
  // string instruction's do.
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t s[2] = {source_offset, static_cast<uint16_t>(source_offset + 1)};
    uint16_t d[2] = {destination_offset, static_cast<uint16_t>(destination_offset + 1)};
    uint8_t word[2] = {0, 0};
    for (int b = 0; b < 2; ++b)
      if (s[b] < from.size) word[b] = from.base[s[b]];
    for (int b = 0; b < 2; ++b)
      if (s[b] < from.size && d[b] < to.size) {
        to.base[d[b]] = word[b];
        ++written;
      }
    source_offset += 2;
    destination_offset += 2;
  }
  if (to.video && written) pc::video_written(written);
}

void put_pixel(uint8_t* segment, uint16_t offset, uint8_t colour) {
  Segment s = segment_of(segment);
  if (offset >= s.size) return;
  s.base[offset] = colour;
  if (s.video) pc::video_written(1);
}

void put_pixel(int16_t x, int16_t y, uint8_t colour) {
  if (x < 0 || x >= PLANAR_SCREEN_WIDTH_PX || y < 0 || y >= PLANAR_SCREEN_HEIGHT_PX) return;
  PlanarColourWrite card(colour);
  card.write(planar_offset(x, y), static_cast<uint8_t>(LEFTMOST_PIXEL_BIT >> (x & 7)));
}

void fill_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  const int left = std::max<int>(x1, 0), right = std::min<int>(x2, PLANAR_SCREEN_WIDTH_PX - 1);
  const int top = std::max<int>(y1, 0), bottom = std::min<int>(y2, PLANAR_SCREEN_HEIGHT_PX - 1);
  if (right < left || bottom < top) return;
  PlanarColourWrite card(colour);
  const int first_byte = left / PIXELS_PER_BYTE, last_byte = right / PIXELS_PER_BYTE;
  // The edge bytes' pixels outside the rectangle are masked off.
  const auto first_bits = static_cast<uint8_t>(ALL_BITS >> (left % PIXELS_PER_BYTE));
  const auto last_bits =
      static_cast<uint8_t>(ALL_BITS << (PIXELS_PER_BYTE - 1 - right % PIXELS_PER_BYTE));
  for (int y = top; y <= bottom; ++y) {
    for (int b = first_byte; b <= last_byte; ++b) {
      uint8_t bits = ALL_BITS;
      if (b == first_byte) bits &= first_bits;
      if (b == last_byte) bits &= last_bits;
      card.write(planar_offset(b * PIXELS_PER_BYTE, y), bits);
    }
  }
}

}  // namespace svc
