// The program services: whole-file loads, the sound trigger pair, keyboard flush and wait, mode
// and palette, word fills and copies, pixels.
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
#include "platform/machine/machine.h"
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
  if (demo_mode) {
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
  raw_key = 0;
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

}  // namespace svc
