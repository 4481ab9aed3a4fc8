// The sound file as the writer lays it out: the header with its tag and its ticks byte, the
// pulse widths kept where none can end the sound early, one end byte.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/sound_file.h"

namespace {

TEST(SoundFile, HeaderPulsesAndEndAreWhereTheDriverReadsThem) {
  struct Case {
    const char* name;
    uint8_t ticks;
    std::vector<uint8_t> pulses;
    std::string tag;
    std::vector<uint8_t> stored;  // the data bytes between header and end byte
  };
  const Case cases[] = {
      {"empty", 2, {}, "", {}},
      {"plain", 3, {1, 36, 72}, "", {1, 36, 72}},
      {"held 256 ticks", 0, {20, 50}, "", {20, 50}},
      {"a 0 would end it", 2, {40, 0, 40}, "", {40, 1, 40}},
      {"too wide", 2, {73, 200, 255}, "", {72, 72, 72}},
      {"tagged", 2, {10}, "KVDSN", {10}},
      {"long tag cut before the ticks", 4, {10}, "KVDSOUND", {10}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = snd::encode_sound_file(c.ticks, c.pulses, c.tag);
    ASSERT_EQ(file.size(), snd::SAMPLE_HEADER_SIZE + c.stored.size() + 1) << c.name;
    EXPECT_EQ(file[snd::SAMPLE_TICKS_PER_SAMPLE_OFFSET], c.ticks) << c.name;
    const size_t tag_bytes = std::min<size_t>(c.tag.size(), snd::SAMPLE_TAG_MAX);
    for (int i = 0; i < snd::SAMPLE_HEADER_SIZE; ++i) {
      if (i == snd::SAMPLE_TICKS_PER_SAMPLE_OFFSET) continue;
      const uint8_t expected = static_cast<size_t>(i) < tag_bytes ? c.tag[i] : 0;
      EXPECT_EQ(file[i], expected) << c.name << ": header byte " << i;
    }
    const std::vector<uint8_t> data(file.begin() + snd::SAMPLE_HEADER_SIZE, file.end() - 1);
    EXPECT_EQ(data, c.stored) << c.name;
    EXPECT_EQ(file.back(), snd::SAMPLE_END_BYTE) << c.name;
  }
}

}  // namespace
