// What the kit and add-on tests share: a headless machine in the virtual clock, a scratch
// directory as the current directory (the kit opens libraries there), and small pictures.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library_writer.h"
#include "platform/kit/fx.h"
#include "platform/kit/kit.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"
#include "tests/support/builders.h"
#include "tests/support/test_support.h"

namespace kit_test {

constexpr int SCREEN_BYTES = 320 * 200;

// Pixel (x, y) = pattern(x, y); palette entry i = (i, 255 - i, 3i).
template <typename Pattern>
imagelib::Picture picture(int width, int height, Pattern pattern) {
  return testkit::pattern_picture(width, height, pattern, [](int i) {
    return testkit::PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                 static_cast<uint8_t>(3 * i)};
  });
}

// A picture whose every pixel differs from its neighbours and from the noise screen.
inline imagelib::Picture busy_picture(int width, int height) {
  return picture(width, height, [](int x, int y) { return 1 + (x * 7 + y * 13) % 250; });
}

class KitTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }

  void SetUp() override {
    dir_ = std::make_unique<testkit::ScratchDir>();
    ASSERT_NE(getcwd(old_cwd_, sizeof old_cwd_), nullptr);
    ASSERT_EQ(chdir(dir_->path().c_str()), 0);
    free_at_start_ = kit::pcx_largest_free_block(1);
  }

  void TearDown() override {
    // Every test gives back what it took from the arena.
    EXPECT_EQ(kit::pcx_largest_free_block(1), free_at_start_);
    ASSERT_EQ(chdir(old_cwd_), 0);
    dir_.reset();
  }

  // Write a library of the current directory.
  void library(const std::string& name, const std::vector<imagelib::LibraryEntry>& entries) {
    ASSERT_TRUE(imagelib::write_library(dir_->file(name), entries));
  }
  void library(const std::string& name, const std::string& image, const imagelib::Picture& p) {
    library(name, {{image, imagelib::encode_pcx(p)}});
  }

  // Graphics mode with every screen byte (and the off-screen rest of the segment) set to a
  // value no test picture uses.
  static void noise_screen() {
    kit::pcx_set_display_type(8);
    kit::pcx_set_mode(1);
    uint8_t* vram = pc::vga_memory();
    for (int i = 0; i < pc::VGA_SEGMENT_SIZE; ++i) vram[i] = static_cast<uint8_t>(251 + i % 5);
  }

  static std::vector<uint8_t> screen() {
    return std::vector<uint8_t>(pc::vga_memory(), pc::vga_memory() + pc::VGA_SEGMENT_SIZE);
  }

  std::unique_ptr<testkit::ScratchDir> dir_;
  char old_cwd_[4096] = {};
  int32_t free_at_start_ = 0;
};

}  // namespace kit_test
