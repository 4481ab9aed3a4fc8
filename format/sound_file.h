// The sound file: what the sound driver plays and the sound-file player loads whole. A 32-byte
// header whose byte 5 is the number of driver ticks each data byte is held (0 holds it 256
// ticks; the other header bytes are never read), then one pulse width a data byte in timer
// clocks (1..72 of the 72-clock tick), ended by the first 0 byte, which is never output.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace snd {

constexpr int SAMPLE_HEADER_SIZE = 32;            // bytes before the first pulse width
constexpr int SAMPLE_TICKS_PER_SAMPLE_OFFSET = 5; // header byte: driver ticks per data byte
constexpr uint8_t SAMPLE_END_BYTE = 0;            // the data's first 0 ends the sound
constexpr uint8_t MAX_PULSE_CLOCKS = 72;          // a wider pulse keeps the output low all tick
constexpr uint8_t MIN_PULSE_CLOCKS = SAMPLE_END_BYTE + 1;
constexpr uint32_t DRIVER_TICK_HZ = 16572;        // 1193182 / 72 rounded: the ticks byte 5 counts
constexpr int SAMPLE_TAG_MAX = SAMPLE_TICKS_PER_SAMPLE_OFFSET;  // header bytes free for a tag

// The whole file: the header (the first bytes of `tag`, at most SAMPLE_TAG_MAX, then zeros,
// byte 5 the ticks), the pulse widths clamped into MIN_PULSE_CLOCKS..MAX_PULSE_CLOCKS so that
// none ends the sound early, and the end byte.
std::vector<uint8_t> encode_sound_file(uint8_t ticks_per_sample, const std::vector<uint8_t>& pulses,
                                       std::string_view tag = {});

}  // namespace snd
