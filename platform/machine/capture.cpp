// PNG pictures of the screen and the WAV of the speaker, for headless runs.
#include "platform/machine/capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "format/png.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/screen_render.h"

namespace pc {
namespace {

constexpr int WAV_HEADER_SIZE = 44;
constexpr int16_t SPEAKER_AMPLITUDE = 24000;
constexpr size_t WAV_WRITE_BYTES = 16384;

// The WAV sample of each level a slot can hold (the share of the slot's 72 clocks the speaker is
// high): silence at the middle, full swing either way; the resting cone is silence too.
struct SampleTable {
  int16_t of_level[256];
  SampleTable() {
    for (int level = 0; level < 256; ++level)
      of_level[level] = level == SPEAKER_SILENT
                            ? 0
                            : static_cast<int16_t>((level * 2 - 72) * SPEAKER_AMPLITUDE / 72);
  }
};

std::string capture_path(const char* file) {
  const MachineState& m = *machine();
  if (!m.capture_dir[0]) return {};
  return std::string(m.capture_dir) + "/" + file;
}

void put16(uint8_t* p, uint16_t v) {
  p[0] = v & 0xFF;
  p[1] = v >> 8;
}
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}

void wav_header(uint8_t* h, uint32_t data_bytes) {
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, 36 + data_bytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, 1);  // mono
  put32(h + 24, SPEAKER_WAV_RATE);
  put32(h + 28, SPEAKER_WAV_RATE * 2);
  put16(h + 32, 2);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data_bytes);
}

}  // namespace

void capture_snap(const std::string& name) {
  std::string path = capture_path((name + ".png").c_str());
  if (path.empty()) return;
  const MachineState& m = *machine();
  ScreenImage image;
  render_screen(m, image, true);
  png::write_rgb_file(path, image.width, image.height, image.pixels.data());
  if (!is_graphics_mode(m.video_mode)) write_text_screen(capture_path((name + ".txt").c_str()), m);
}

void capture_start() {
  MachineState& m = *machine();
  if (!m.capture_dir[0]) return;
  std::error_code ignored;
  std::filesystem::create_directories(m.capture_dir, ignored);
  capture_programs_start();
  int fd = ::open(capture_path("speaker.wav").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    uint8_t header[WAV_HEADER_SIZE];
    wav_header(header, 0);
    ssize_t ignored = ::write(fd, header, sizeof header);
    (void)ignored;
    ::close(fd);
  }
  m.capture_slot = clock_now() / SPEAKER_SLOT_CLOCKS;
}

void capture_speaker_flush(bool force) {
  MachineState& m = *machine();
  if (!m.capture_dir[0]) return;
  // The limit below is never past the newer of the two moments the test looks at.
  if (!force && !capture_speaker_flush_due(m, clock_now())) return;
  // Slots are final once the timer interrupts up to them have been delivered.
  uint64_t limit = (own_timer_handler_installed() ? m.processed_until : clock_now()) / SPEAKER_SLOT_CLOCKS;
  if (limit <= m.capture_slot || (!force && limit - m.capture_slot < CAPTURE_FLUSH_SLOTS)) return;
  static int fd = -1;
  if (fd < 0) fd = ::open(capture_path("speaker.wav").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return;
  shared_lock();
  // 16-bit little-endian samples, written a buffer at a time.
  uint8_t out[WAV_WRITE_BYTES];
  size_t used = 0;
  static const SampleTable samples;
  for (uint64_t slot = m.capture_slot; slot < limit; ++slot) {
    uint32_t entry = m.speaker_ring[slot & (SPEAKER_RING_SIZE - 1)].load(std::memory_order_acquire);
    const int16_t sample = (entry >> 8) == (slot & 0xFFFFFF) ? samples.of_level[entry & 0xFF] : 0;
    out[used] = static_cast<uint8_t>(sample & 0xFF);
    out[used + 1] = static_cast<uint8_t>((sample >> 8) & 0xFF);
    used += 2;
    if (used == WAV_WRITE_BYTES) {
      ssize_t ignored = ::write(fd, out, used);
      (void)ignored;
      used = 0;
    }
  }
  if (used) {
    ssize_t ignored = ::write(fd, out, used);
    (void)ignored;
  }
  m.capture_slot = limit;
  shared_unlock();
}

void capture_finish() {
  MachineState& m = *machine();
  if (!m.capture_dir[0]) return;
  capture_speaker_flush(true);
  std::string path = capture_path("speaker.wav");
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  off_t size = lseek(fd, 0, SEEK_END);
  uint8_t header[WAV_HEADER_SIZE];
  wav_header(header, size > WAV_HEADER_SIZE ? static_cast<uint32_t>(size - WAV_HEADER_SIZE) : 0);
  ssize_t ignored = pwrite(fd, header, sizeof header, 0);
  (void)ignored;
  ::close(fd);
}

}  // namespace pc
