// What the 16-colour kit's tests share: a headless machine in the virtual clock, a scratch
// directory as the current directory (the kit opens libraries there), ".gxl" libraries written
// with the format's writer, 16-colour pictures, and the planes read back.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/gxl_library.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "platform/kit4/kit4.h"
#include "platform/machine/ega.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"
#include "tests/support/builders.h"
#include "tests/support/test_support.h"

namespace kit4_test {

constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 200;
using Planes = std::array<std::vector<uint8_t>, 4>;

// A 16-colour picture: pixel (x, y) = pattern(x, y) (0..15); palette entry i =
// (16i + 8, 255 - 16i, 3i + 1), and 0 past entry 15.
template <typename Pattern>
imagelib::Picture picture16(int width, int height, Pattern pattern) {
  return testkit::pattern_picture(width, height, pattern, [](int i) {
    if (i >= 16) return testkit::PaletteEntry{0, 0, 0};
    return testkit::PaletteEntry{static_cast<uint8_t>(16 * i + 8),
                                 static_cast<uint8_t>(255 - 16 * i),
                                 static_cast<uint8_t>(3 * i + 1)};
  });
}

// Neighbours differ, and every colour 0..15 turns up.
inline imagelib::Picture busy_picture16(int width, int height) {
  return picture16(width, height, [](int x, int y) { return (x * 5 + y * 3 + x / 4) % 16; });
}

// The pixel of an image buffer or a loaded picture as the kit reads it (kit4.h's one-byte
// layout: the stride from that layout's header).
inline uint8_t& buffer_pixel(uint8_t* buffer, int x, int y) {
  uint8_t* pixels = kit4::pixels_of(buffer);
  return pixels[128 + y * imagelib::pcx_bytes_per_line(pixels) + x];
}

inline void set_sequencer(uint8_t index, uint8_t value) {
  pc::out_port(pc::SEQUENCER_INDEX_PORT, index);
  pc::out_port(pc::SEQUENCER_DATA_PORT, value);
}
inline void set_graphics(uint8_t index, uint8_t value) {
  pc::out_port(pc::GRAPHICS_INDEX_PORT, index);
  pc::out_port(pc::GRAPHICS_DATA_PORT, value);
}

class Kit4Test : public testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }

  void SetUp() override {
    dir_ = std::make_unique<testkit::ScratchDir>();
    ASSERT_NE(getcwd(old_cwd_, sizeof old_cwd_), nullptr);
    ASSERT_EQ(chdir(dir_->path().c_str()), 0);
    free_at_start_ = kit4::largest_free_block();
  }

  void TearDown() override {
    // Every test gives back what it took from the arena.
    EXPECT_EQ(kit4::largest_free_block(), free_at_start_);
    ASSERT_EQ(chdir(old_cwd_), 0);
    dir_.reset();
  }

  // A ".gxl" library of the current directory.
  void library(const std::string& name, const std::vector<imagelib::LibraryEntry>& entries) {
    ASSERT_TRUE(imagelib::write_gxl_library(dir_->file(name), entries));
  }
  static imagelib::LibraryEntry entry(const std::string& name, const imagelib::Picture& p) {
    auto pcx = imagelib::encode_pcx16(p);
    EXPECT_FALSE(pcx.empty()) << name;
    return {name, pcx};
  }

  // Mode 0Dh with every byte of the four planes (the off-screen rest too) set to a pattern no
  // two neighbours share, and the card's registers at settings of a program's own (another map
  // mask, write mode 2, XOR, set/reset enabled, a bit mask, other indices), which the kit's
  // writes must neither follow nor disturb.
  static void noise_screen_and_odd_registers() {
    ASSERT_EQ(kit4::set_display_type(kit4::DISPLAY_TYPE_EGA), 0);
    ASSERT_EQ(kit4::set_mode(kit4::KIT_MODE_GRAPHICS), 0);
    pc::EgaState& ega = pc::machine()->ega;
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < pc::EGA_PLANE_BYTES; ++i)
        ega.planes[p][i] = static_cast<uint8_t>((i * 37 + p * 91 + (i >> 8)) & 0xFF);
    set_sequencer(pc::SEQ_MAP_MASK, 0x05);
    set_graphics(pc::GC_SET_RESET, 0x0A);
    set_graphics(pc::GC_ENABLE_SET_RESET, 0x03);
    set_graphics(pc::GC_DATA_ROTATE, 0x1B);
    set_graphics(pc::GC_MODE, 0x02);
    set_graphics(pc::GC_BIT_MASK, 0x3C);
    pc::ega_read(4321);  // latches of the program's own
    pc::out_port(pc::SEQUENCER_INDEX_PORT, 1);
    pc::out_port(pc::GRAPHICS_INDEX_PORT, 7);
  }

  static Planes planes() {
    Planes out;
    const pc::EgaState& ega = pc::machine()->ega;
    for (int p = 0; p < 4; ++p) out[p].assign(ega.planes[p], ega.planes[p] + pc::EGA_PLANE_BYTES);
    return out;
  }

  // Pixel (x, y) of the screen in `planes` set to the colour.
  static void put(Planes& planes, int x, int y, uint8_t colour) {
    const int offset = y * 40 + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int p = 0; p < 4; ++p) {
      if ((colour >> p) & 1)
        planes[p][offset] |= bit;
      else
        planes[p][offset] &= ~bit;
    }
  }

  static pc::EgaRegisters registers() { return pc::machine()->ega.registers; }
  static bool same_registers(const pc::EgaRegisters& a, const pc::EgaRegisters& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }

  std::unique_ptr<testkit::ScratchDir> dir_;
  char old_cwd_[4096] = {};
  int32_t free_at_start_ = 0;
};

}  // namespace kit4_test
