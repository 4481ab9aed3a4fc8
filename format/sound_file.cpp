/*
 * Builds a sound file in memory as header, clamped pulse widths and end byte, in that order.
 */
#include "format/sound_file.h"

#include <algorithm>

namespace snd {

std::vector<uint8_t> encode_sound_file(uint8_t ticks_per_sample, const std::vector<uint8_t>& pulses,
                                       std::string_view tag) {
  std::vector<uint8_t> out(SAMPLE_HEADER_SIZE, 0);
  // Cut to five bytes, so a long tag stops short of the ticks in byte 5.
  std::copy_n(tag.begin(), std::min<size_t>(tag.size(), SAMPLE_TAG_MAX), out.begin());
  out[SAMPLE_TICKS_PER_SAMPLE_OFFSET] = ticks_per_sample;
  out.reserve(SAMPLE_HEADER_SIZE + pulses.size() + 1);
  for (uint8_t p : pulses) out.push_back(std::clamp(p, MIN_PULSE_CLOCKS, MAX_PULSE_CLOCKS));
  out.push_back(SAMPLE_END_BYTE);
  return out;
}

}  // namespace snd
