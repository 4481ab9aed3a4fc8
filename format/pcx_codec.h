// The PCX picture as the image libraries hold it: the 128-byte header and its fields, the
// run-length coding of the rows, the 256-colour palette at the end of the data (the 16-colour
// pictures carry theirs in the header).
//
// Everything here works on bytes in memory; nothing touches a file or the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace imagelib {

constexpr int IMAGE_HEADER_SIZE = 128;      // bytes of the PcxHeader
constexpr uint8_t PCX_MANUFACTURER = 0x0A;  // header byte 0
constexpr uint8_t PCX_VERSION = 5;          // the version that carries a 256-colour palette
constexpr uint8_t PCX_ENCODING_RLE = 1;
constexpr uint8_t PALETTE_MARKER_8BIT = 0x0C;  // palette values 0..255, shifted into 0..63
constexpr uint8_t PALETTE_MARKER_6BIT = 0x0A;  // palette values already 0..63
constexpr int PALETTE_BYTES = 768;             // red, green, blue of 256 colours
constexpr int PALETTE_TRAILER_BYTES = 769;     // marker + palette, the last bytes of the data
constexpr int PALETTE16_BYTES = 48;            // red, green, blue of 16 colours, in the header

// Header byte offsets.
constexpr int PCX_OFFSET_MANUFACTURER = 0;
constexpr int PCX_OFFSET_VERSION = 1;
constexpr int PCX_OFFSET_ENCODING = 2;
constexpr int PCX_OFFSET_BITS_PER_PIXEL = 3;
constexpr int PCX_OFFSET_XMIN = 4;
constexpr int PCX_OFFSET_YMIN = 6;
constexpr int PCX_OFFSET_XMAX = 8;
constexpr int PCX_OFFSET_YMAX = 10;
constexpr int PCX_OFFSET_HDPI = 12;
constexpr int PCX_OFFSET_VDPI = 14;
constexpr int PCX_OFFSET_PALETTE16 = 16;  // 16 colours' red, green, blue, 8 bits each
constexpr int PCX_OFFSET_PLANES = 65;
constexpr int PCX_OFFSET_BYTES_PER_LINE = 66;
constexpr int PCX_OFFSET_PALETTE_INFO = 68;

// A byte C1h..FFh counts (its low six bits) the byte after it; C0h..FFh can only be written as
// a run, so a pixel of that value is a run of count 1.
constexpr uint8_t PCX_RUN_FLAG = 0xC0;
constexpr int PCX_MAX_RUN = 63;

inline int16_t read_le16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline uint32_t read_le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void write_le16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void write_le32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The header's sizes in 16-bit arithmetic, as the programs compute them: width = xmax - xmin + 1,
// height = ymax - ymin + 1 (either can come out zero or negative for a broken header).
int16_t pcx_width(const uint8_t* header);
int16_t pcx_height(const uint8_t* header);
int16_t pcx_bytes_per_line(const uint8_t* header);
uint8_t pcx_planes(const uint8_t* header);

// Bytes the rows decode to: height x bytes per line x planes, 0 when any factor is not positive.
uint64_t pcx_decoded_size(const uint8_t* header);

// The header of a picture of ours, all 128 bytes: 0Ah, version 5, run-length coded, the given
// depth, planes and bytes per line, the window 0..width-1 x 0..height-1, 72 dpi, a colour
// palette; every other byte 0 (a 16-colour picture's palette is the caller's to put in).
void write_pcx_header(uint8_t* header128, int width, int height, uint8_t bits_per_pixel,
                      uint8_t planes, int bytes_per_line);

// One run of decoded bytes: `count` copies of `value` at stream position `position`.
using RunSink = std::function<void(uint64_t position, uint8_t value, uint32_t count)>;

// Decode run-length coded rows from data[0..size) until `total` bytes have been produced; runs
// carry on across row ends, and the last run is cut at `total`. Returns false when the data ends
// before `total` bytes were produced (the runs decoded so far have been handed to the sink).
bool decode_pcx_runs(const uint8_t* data, size_t size, uint64_t total, const RunSink& sink);

// Run-length code one row of bytes onto the end of `out` (runs stop at the row's end).
void encode_pcx_row(const uint8_t* row, size_t length, std::vector<uint8_t>& out);

}  // namespace imagelib
