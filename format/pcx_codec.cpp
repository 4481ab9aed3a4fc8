/*
 * Reads and writes PCX header fields and run-length codes rows. The size functions work on a raw
 * header, and pcx_decoded_size combines them into the byte total that decode_pcx_runs needs, since
 * the coded data has no end mark of its own. The decoder stores nothing and reports position,
 * value and count to a sink, leaving the layout to its caller; encode_pcx_row appends to a growing
 * buffer one line at a time.
 */
#include "format/pcx_codec.h"

#include <algorithm>
#include <cstring>

namespace imagelib {

namespace {

constexpr uint16_t PCX_DPI = 72;                 // not read by anyone; a customary value
constexpr uint16_t PCX_PALETTE_INFO_COLOUR = 1;  // header bytes 68..69: a colour picture

}  // namespace

// The limits are inclusive, hence the + 1: 0 and 319 give 320. Reversed limits can give zero or a
// negative width, so callers must test for values below 1.
int16_t pcx_width(const uint8_t* header) {
  return static_cast<int16_t>(read_le16(header + PCX_OFFSET_XMAX) -
                              read_le16(header + PCX_OFFSET_XMIN) + 1);
}

int16_t pcx_height(const uint8_t* header) {
  return static_cast<int16_t>(read_le16(header + PCX_OFFSET_YMAX) -
                              read_le16(header + PCX_OFFSET_YMIN) + 1);
}

// The stored word is unsigned, so 32768 and more come back negative and count as no data in
// pcx_decoded_size.
int16_t pcx_bytes_per_line(const uint8_t* header) {
  return read_le16(header + PCX_OFFSET_BYTES_PER_LINE);
}

uint8_t pcx_planes(const uint8_t* header) { return header[PCX_OFFSET_PLANES]; }

uint64_t pcx_decoded_size(const uint8_t* header) {
  const int16_t height = pcx_height(header);
  const int16_t bytes_per_line = pcx_bytes_per_line(header);
  const uint8_t planes = pcx_planes(header);
  // Tested before the casts below, which would turn a negative size into an enormous total.
  if (height <= 0 || bytes_per_line <= 0 || planes == 0) return 0;
  return static_cast<uint64_t>(height) * static_cast<uint64_t>(bytes_per_line) * planes;
}

void write_pcx_header(uint8_t* header128, int width, int height, uint8_t bits_per_pixel,
                      uint8_t planes, int bytes_per_line) {
  uint8_t* h = header128;
  // `header128` must have room for the whole header. Clearing it zeroes the fields not set here,
  // the 16-colour palette among them, so encode_pcx16 fills that in afterwards.
  std::memset(h, 0, IMAGE_HEADER_SIZE);
  h[PCX_OFFSET_MANUFACTURER] = PCX_MANUFACTURER;
  h[PCX_OFFSET_VERSION] = PCX_VERSION;
  h[PCX_OFFSET_ENCODING] = PCX_ENCODING_RLE;
  h[PCX_OFFSET_BITS_PER_PIXEL] = bits_per_pixel;
  write_le16(h + PCX_OFFSET_XMIN, 0);
  write_le16(h + PCX_OFFSET_YMIN, 0);
  write_le16(h + PCX_OFFSET_XMAX, static_cast<uint16_t>(width - 1));
  write_le16(h + PCX_OFFSET_YMAX, static_cast<uint16_t>(height - 1));
  write_le16(h + PCX_OFFSET_HDPI, PCX_DPI);
  write_le16(h + PCX_OFFSET_VDPI, PCX_DPI);
  h[PCX_OFFSET_PLANES] = planes;
  write_le16(h + PCX_OFFSET_BYTES_PER_LINE, static_cast<uint16_t>(bytes_per_line));
  write_le16(h + PCX_OFFSET_PALETTE_INFO, PCX_PALETTE_INFO_COLOUR);
}

// Returns false when the data ends before `total` bytes were produced; runs already sent to the
// sink are not taken back. Data left over after the total is ignored, and a total of 0 succeeds
// without a sink call.
bool decode_pcx_runs(const uint8_t* data, size_t size, uint64_t total, const RunSink& sink) {
  uint64_t produced = 0;
  size_t i = 0;
  while (produced < total) {
    if (i >= size) return false;
    const uint8_t b = data[i++];
    if ((b & PCX_RUN_FLAG) == PCX_RUN_FLAG) {
      if (i >= size) return false;
      const uint8_t value = data[i++];
      // The last run is cut at the total, so the sink never gets a position beyond it. A run of
      // length 0 uses up its two bytes and produces nothing.
      const uint64_t count = std::min<uint64_t>(b & PCX_MAX_RUN, total - produced);
      if (count > 0) sink(produced, value, static_cast<uint32_t>(count));
      produced += count;
    } else {
      sink(produced, b, 1);
      ++produced;
    }
  }
  return true;
}

// Called once per line, so runs do not cross from one line to the next.
void encode_pcx_row(const uint8_t* row, size_t length, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < length) {
    const uint8_t value = row[i];
    size_t run = 1;
    while (i + run < length && run < PCX_MAX_RUN && row[i + run] == value) ++run;
    // A lone byte with both flag bits set would be read as a run count, so it is written as a run
    // of one: C1 becomes C1 C1. Three bytes of 05 become C3 05, and a single 05 stays as it is.
    if (run > 1 || (value & PCX_RUN_FLAG) == PCX_RUN_FLAG) {
      out.push_back(static_cast<uint8_t>(PCX_RUN_FLAG | run));
    }
    out.push_back(value);
    i += run;
  }
}

}  // namespace imagelib
