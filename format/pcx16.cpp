/*
 * Converts between one-byte-a-pixel pictures and four-plane, one-bit PCX data, and splits keyed
 * sprites into image and mask. Encoding gathers one bit of each pixel per plane line and passes
 * the lines to encode_pcx_row; decoding takes runs from decode_pcx_runs and ORs each plane's bits
 * back into the pixels. Both decode_pcx16 and mask_keyed_sprite build their result in a local
 * object and move it out at the end.
 */
#include "format/pcx16.h"

#include <algorithm>

#include "format/pcx_codec.h"

namespace imagelib {

namespace {

constexpr int BITS_PER_BYTE = 8;
constexpr uint8_t LEFTMOST_BIT = 0x80;
// A run of two data bytes gives at most 63 bytes, a single byte one: no data of n bytes
// decodes to more than this many bytes a data byte.
constexpr uint64_t MOST_DECODED_PER_DATA_BYTE = (PCX_MAX_RUN + 1) / 2;

}  // namespace

std::vector<uint8_t> encode_pcx16(const Picture& p) {
  if (!pcx_can_encode(p)) return {};
  for (uint8_t v : p.pixels) {
    // Four planes hold only colour bits 0..3, so a larger value would silently lose its upper
    // bits.
    if (v >= PCX16_COLOURS) return {};
  }
  const int row_bytes = (p.width + BITS_PER_BYTE - 1) / BITS_PER_BYTE;
  // A width of 17 needs 3 bytes and is rounded up to 4; a width of 10 needs 2 and stays there.
  const int bytes_per_line = (row_bytes + 1) & ~1;
  std::vector<uint8_t> out(IMAGE_HEADER_SIZE, 0);
  write_pcx_header(out.data(), p.width, p.height, 1, PCX16_PLANES, bytes_per_line);
  std::copy_n(p.palette.begin(), PALETTE16_BYTES, out.begin() + PCX_OFFSET_PALETTE16);

  std::vector<uint8_t> line(static_cast<size_t>(bytes_per_line));
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* row = p.pixels.data() + static_cast<size_t>(y) * p.width;
    for (int plane = 0; plane < PCX16_PLANES; ++plane) {
      // The line is reused for each plane and bits are only ever set in it, so it must be cleared
      // first.
      std::fill(line.begin(), line.end(), 0);
      for (int x = 0; x < p.width; ++x) {
        // Pixel 10 goes to byte 1 under 0x80 >> 2 = 0x20. A pixel of colour 5 sets its bit in
        // planes 0 and 2.
        if ((row[x] >> plane) & 1) line[x / BITS_PER_BYTE] |= LEFTMOST_BIT >> (x % BITS_PER_BYTE);
      }
      encode_pcx_row(line.data(), line.size(), out);
    }
  }
  return out;
}

bool decode_pcx16(const std::vector<uint8_t>& pcx, Picture& out) {
  if (pcx.size() < static_cast<size_t>(IMAGE_HEADER_SIZE)) return false;
  const uint8_t* h = pcx.data();
  const int width = pcx_width(h);
  const int height = pcx_height(h);
  const int bytes_per_line = pcx_bytes_per_line(h);
  if (h[PCX_OFFSET_MANUFACTURER] != PCX_MANUFACTURER || h[PCX_OFFSET_BITS_PER_PIXEL] != 1 ||
      pcx_planes(h) != PCX16_PLANES || width < 1 || height < 1 ||
      static_cast<int64_t>(bytes_per_line) * BITS_PER_BYTE < width) {
    return false;
  }
  const uint8_t* data = h + IMAGE_HEADER_SIZE;
  const size_t data_size = pcx.size() - IMAGE_HEADER_SIZE;
  const uint64_t total = pcx_decoded_size(h);
  // Rejects sizes that the data cannot possibly fill before pixel memory is allocated: 100 data
  // bytes can pass for at most 3200 decoded bytes. As a line holds at least `width` bits, this
  // also bounds width * height.
  if (total > MOST_DECODED_PER_DATA_BYTE * data_size) return false;

  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * height, 0);
  const uint64_t scan_line = static_cast<uint64_t>(bytes_per_line) * PCX16_PLANES;
  const bool complete = decode_pcx_runs(
      data, data_size, total, [&](uint64_t position, uint8_t value, uint32_t count) {
        if (value == 0) return;  // the pixels start at 0
        // Splits a decoded position into row, plane and first pixel. With 2 bytes per line a scan
        // line is 8 bytes, so position 13 is row 1, plane 2, pixels 8..15. The loop below stops at
        // the width, which drops the padding bits.
        for (uint64_t i = position; i < position + count; ++i) {
          const uint64_t y = i / scan_line;
          const uint64_t plane = (i % scan_line) / bytes_per_line;
          const uint64_t first_x = (i % bytes_per_line) * BITS_PER_BYTE;
          uint8_t* row = p.pixels.data() + y * width;
          for (int bit = 0; bit < BITS_PER_BYTE && first_x + bit < static_cast<uint64_t>(width);
               ++bit) {
            if (value & (LEFTMOST_BIT >> bit)) {
              // ORed, not assigned, because the four planes of a row arrive one after another and
              // each adds one bit of the colour.
              row[first_x + bit] |= static_cast<uint8_t>(1 << plane);
            }
          }
        }
      });
  if (!complete) return false;
  std::copy_n(h + PCX_OFFSET_PALETTE16, PALETTE16_BYTES, p.palette.begin());
  out = std::move(p);
  return true;
}

bool mask_keyed_sprite(const Picture& keyed, MaskedSprite& out) {
  // The minimum width guarantees that index 1 is pixel (1, 0) and not the start of the second row.
  if (keyed.width < 2 || keyed.height < 1 ||
      keyed.pixels.size() != static_cast<size_t>(keyed.width) * static_cast<size_t>(keyed.height)) {
    return false;
  }
  const uint8_t key = keyed.pixels[1];
  // Both parts start as full copies, which gives them the sprite's size and palette.
  MaskedSprite sprite{keyed, keyed};
  for (size_t i = 0; i < keyed.pixels.size(); ++i) {
    const bool transparent = keyed.pixels[i] == key;
    if (transparent) sprite.image.pixels[i] = 0;
    // With key 3, a pixel of 3 becomes image 0 and mask 15, so the background b survives as (b &
    // 15) | 0. A pixel of 7 keeps 7 with mask 0, giving (b & 0) | 7.
    sprite.mask.pixels[i] = transparent ? MASK_TRANSPARENT : MASK_OPAQUE;
  }
  out = std::move(sprite);
  return true;
}

}  // namespace imagelib
