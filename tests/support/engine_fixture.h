// What the engine tests share: the private virtual-clock machine, a scratch current directory,
// image buffers in far memory with a pattern, small image libraries and sound samples.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/blitter.h"
#include "common/services.h"
#include "engine/level_state.h"
#include "format/image_library_writer.h"
#include "platform/dos/memory.h"
#include "platform/machine/video.h"
#include "tests/support/builders.h"
#include "tests/support/test_support.h"

namespace engine_test {

constexpr int WORK_BYTES = (320 / 8 + 2) * 8 * 200 + 128;  // what the kit allocates for 320 x 200

// An image buffer of `stride` x `height` pixels in far memory, pixel (x, y) = pattern(x, y).
template <typename Pattern>
uint8_t* make_image(int stride, int height, Pattern pattern) {
  uint8_t* b = dos::far_alloc(static_cast<uint32_t>(128 + stride * height));
  EXPECT_NE(b, nullptr);
  std::memset(b, 0, 128);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < stride; ++x) b[128 + y * stride + x] = static_cast<uint8_t>(pattern(x, y));
  return b;
}

inline uint8_t* make_work_buffer(uint8_t fill) {
  uint8_t* b = dos::far_alloc(WORK_BYTES);
  EXPECT_NE(b, nullptr);
  std::memset(b, fill, WORK_BYTES);
  return b;
}

inline uint8_t pixel(const uint8_t* buffer, int x, int y, int stride = 320) {
  return buffer[128 + y * stride + x];
}

using testkit::sample_bytes;

// Seconds one playing of such a sample lasts.
inline double sample_seconds(int bytes, uint8_t ticks) {
  return static_cast<double>(bytes) * ticks / snd::DRIVER_TICK_HZ;
}

// A picture for a library: width x height, pixel (x, y) = pattern(x, y).
template <typename Pattern>
imagelib::LibraryEntry picture_entry(const std::string& name, int width, int height,
                                     Pattern pattern) {
  return {name, imagelib::encode_pcx(
                    testkit::pattern_picture(width, height, pattern, testkit::grey_palette))};
}

// The machine, a scratch current directory and a fresh level state for every case.
class EngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  void SetUp() override {
    ASSERT_NE(getcwd(old_cwd_, sizeof old_cwd_), nullptr);
    scratch_ = std::make_unique<testkit::ScratchDir>();
    ASSERT_EQ(chdir(scratch_->path().c_str()), 0);
    engine::reset_level_state();
    svc::demo_mode = 0;
    std::memset(pc::vga_memory(), 0, 65536);
  }
  void TearDown() override {
    for (uint8_t* b : blocks_) dos::far_free(b);
    ASSERT_EQ(chdir(old_cwd_), 0);
    scratch_.reset();
  }
  // A far block freed after the case.
  uint8_t* keep(uint8_t* block) {
    blocks_.push_back(block);
    return block;
  }
  std::string file(const std::string& name) const { return scratch_->file(name); }
  void write_sample(const std::string& name, int bytes, uint8_t ticks) {
    testkit::write_file(file(name), sample_bytes(bytes, ticks));
  }

  std::unique_ptr<testkit::ScratchDir> scratch_;
  std::vector<uint8_t*> blocks_;
  char old_cwd_[4096] = {};
};

}  // namespace engine_test
