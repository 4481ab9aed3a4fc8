// Reading a found picture: its header, its rows and its palette, on good and on broken data.
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library.h"
#include "format/image_library_writer.h"
#include "format/pcx_codec.h"
#include "library_fixtures.h"

namespace {

using namespace imagelib_test;
namespace il = imagelib;

// Checks the three reads of a ".kvd" entry, header, palette and rows, on libraries that hold one
// picture named "a.pcx". write_single builds a valid library in memory, lets a damage function
// alter its bytes and writes the result to disk; hand_pcx supplies exact row streams and palettes
// where the encoder's choice of runs would get in the way. Rows gathers the decoded runs. The
// first tests look at decoded values, and the table of damaged files then drives one parameterized
// test. With a single entry, the picture starts right after the library header and one entry
// header, which is what this offset says.
constexpr size_t DATA_AT = il::LIBRARY_HEADER_SIZE + il::ENTRY_HEADER_SIZE;

// The runs a read handed over, kept as a byte stream.
struct Rows {
  std::vector<uint8_t> bytes;
  uint64_t furthest = 0;  // one past the last stream position written
  // The returned sink holds a pointer to this object, so the Rows must outlive the read and must
  // not be moved during it.
  il::RunSink sink() {
    return [this](uint64_t position, uint8_t value, uint32_t count) {
      // The end position is noted before the size limit below, so a run that lands far out is
      // still seen even though its bytes are not kept.
      furthest = std::max(furthest, position + count);
      // Keeps at most 1 MiB, so a damaged header that announces a huge picture cannot make the
      // test allocate gigabytes.
      if (position + count <= (1u << 20)) {
        // The vector only ever grows; a gap between runs would be left as zeros.
        if (bytes.size() < position + count) bytes.resize(position + count);
        std::memset(bytes.data() + position, value, count);
      }
    };
  }
};

// A library with the one picture "a.pcx", written to a scratch file.
std::string write_single(const std::vector<uint8_t>& pcx,
                         const std::function<void(std::vector<uint8_t>&)>& damage = nullptr) {
  std::vector<uint8_t> bytes = library_bytes({{"a.pcx", pcx}});
  // Damage is applied after the writer has finished, so offsets such as DATA_AT and LENGTH_AT
  // still fit. A null function leaves the library intact.
  if (damage) damage(bytes);
  const std::string path = scratch_dir() + "/lib.kvd";
  write_bytes(path, bytes);
  return path;
}

// A PCX file put together by hand: header fields, raw row data, palette marker and values.
std::vector<uint8_t> hand_pcx(int width, int height, int bytes_per_line,
                              const std::vector<uint8_t>& rows, uint8_t marker,
                              uint8_t palette_value) {
  std::vector<uint8_t> pcx;
  pcx.reserve(il::IMAGE_HEADER_SIZE + rows.size() + il::PALETTE_TRAILER_BYTES);
  // The fields not set below stay zero, among them the left and top edges, so the right and bottom
  // edges alone give the size.
  pcx.resize(il::IMAGE_HEADER_SIZE, 0);
  pcx[0] = il::PCX_MANUFACTURER;
  pcx[1] = il::PCX_VERSION;
  // In the PCX header, byte 2 set to 1 means run-length encoding and byte 3 gives the bits per
  // pixel.
  pcx[2] = 1;
  pcx[3] = 8;
  // PCX stores the last column, not the width: a picture 4 pixels wide gets 3 here. The row count
  // below works the same way.
  il::write_le16(&pcx[il::PCX_OFFSET_XMAX], static_cast<uint16_t>(width - 1));
  il::write_le16(&pcx[il::PCX_OFFSET_YMAX], static_cast<uint16_t>(height - 1));
  pcx[il::PCX_OFFSET_PLANES] = 1;
  il::write_le16(&pcx[il::PCX_OFFSET_BYTES_PER_LINE], static_cast<uint16_t>(bytes_per_line));
  for (uint8_t b : rows) pcx.push_back(b);
  pcx.push_back(marker);
  // The three colour parts of each entry get the given value, plus 1 and plus 2. With FCh the
  // bytes are FCh, FDh, FEh over and over, and byte 767 is FEh since 767 % 3 is 2.
  for (int i = 0; i < il::PALETTE_BYTES; ++i) pcx.push_back(static_cast<uint8_t>(palette_value + i % 3));
  return pcx;
}

TEST(LibraryRead, RowsDecodeToThePicture) {
  // C3h lies in the run-count range, so the left four pixels of each row must be coded as a run;
  // the right three are plain values from 40 to 64.
  const auto p = make_picture(7, 5, [](int x, int y) { return x < 4 ? 0xC3 : x * 10 + y; });
  const std::string path = write_single(il::encode_pcx(p));
  Rows rows;
  uint8_t header[il::IMAGE_HEADER_SIZE] = {};
  ASSERT_EQ(il::library_read_rows(host_opener(), path.c_str(), "a.pcx", header, rows.sink()),
            il::KIT_OK);
  // Rows are padded from 7 pixels to 8 bytes. The sink receives the padding too, hence 40 bytes in
  // all and a stride of 8 against the picture's 7.
  ASSERT_EQ(il::pcx_bytes_per_line(header), 8);
  ASSERT_EQ(rows.bytes.size(), 8u * 5u);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(rows.bytes[y * 8 + x], p.pixels[y * 7 + x]) << x << "," << y;
}

TEST(LibraryRead, RunsCarryOnFromOneRowIntoTheNext) {
  // A 4 x 3 picture: one run of 10 bytes of 07h over rows 0, 1 and half of 2, then 2 single bytes.
  const std::string path = write_single(hand_pcx(4, 3, 4, {0xCA, 0x07, 0x21, 0x22}, 0x0C, 0));
  Rows rows;
  uint8_t header[il::IMAGE_HEADER_SIZE] = {};
  ASSERT_EQ(il::library_read_rows(host_opener(), path.c_str(), "a.pcx", header, rows.sink()),
            il::KIT_OK);
  // CAh is C0h plus a count of 10. A reader that restarted its run at each row end would lose the
  // 6 bytes after row 0.
  const std::vector<uint8_t> want = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0x21, 0x22};
  EXPECT_EQ(rows.bytes, want);
}

TEST(LibraryRead, ARunPastTheLastRowIsCutAtThePicturesEnd) {
  // 2 x 2 picture, 4 bytes: one single byte, then a run of 63 that only 3 bytes are left for.
  const std::string path = write_single(hand_pcx(2, 2, 2, {0x01, 0xFF, 0x09}, 0x0C, 0));
  Rows rows;
  uint8_t header[il::IMAGE_HEADER_SIZE] = {};
  ASSERT_EQ(il::library_read_rows(host_opener(), path.c_str(), "a.pcx", header, rows.sink()),
            il::KIT_OK);
  // An uncut run would end at 1 + 63 = 64. The limit is checked on the positions handed to the
  // sink, since writing past 4 could overrun a caller's buffer.
  EXPECT_EQ(rows.furthest, 4u);
  EXPECT_EQ(rows.bytes, (std::vector<uint8_t>{1, 9, 9, 9}));
}

TEST(LibraryRead, PaletteMarkerTellsTheRange) {
  uint8_t palette[il::PALETTE_BYTES];
  // Marker 0Ch: 8-bit values are shifted into the colour registers' 6 bits.
  const std::string eight = write_single(hand_pcx(2, 1, 2, {1, 2}, 0x0C, 0xFC));
  ASSERT_EQ(il::library_read_palette(host_opener(), eight.c_str(), "a.pcx", palette), il::KIT_OK);
  // All three parts come out as 3Fh, the largest 6-bit value, because FCh, FDh and FEh differ only
  // in the two bits shifted away.
  EXPECT_EQ(palette[0], 0xFC >> 2);
  EXPECT_EQ(palette[1], 0xFD >> 2);
  EXPECT_EQ(palette[767], 0xFE >> 2);
  // Marker 0Ah: the values are 6-bit already.
  const std::string six = write_single(hand_pcx(2, 1, 2, {1, 2}, 0x0A, 0x21));
  ASSERT_EQ(il::library_read_palette(host_opener(), six.c_str(), "a.pcx", palette), il::KIT_OK);
  // Shifting here as well would give 08h, so the marker must decide whether the values are scaled.
  EXPECT_EQ(palette[0], 0x21);
  EXPECT_EQ(palette[1], 0x22);
  EXPECT_EQ(palette[767], 0x23);
}

// Broken libraries and pictures: every read gives its result, and one that fails writes nothing.
struct BadCase {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
  // The header, palette and rows results are expected from the same damaged file. They can differ
  // because each read depends on other parts of it: a wrong version, for one, stops the palette
  // read only.
  int16_t header_result, palette_result, rows_result;
};

// at() is applied to the last byte to be written, so an offset too near the end throws instead of
// writing outside the vector; the pointer then steps back to the first byte.
void set16(std::vector<uint8_t>& b, size_t at, uint16_t v) { il::write_le16(&b.at(at + 1) - 1, v); }
void set32(std::vector<uint8_t>& b, size_t at, uint32_t v) { il::write_le32(&b.at(at + 3) - 3, v); }
constexpr size_t LENGTH_AT = il::LIBRARY_HEADER_SIZE + il::ENTRY_OFFSET_LENGTH;

// Lengths in this table are measured from the start of the picture. A cut at 131 leaves the
// 128-byte header and 3 bytes of rows; an entry length of 700 covers the header but not the 897
// bytes of header plus palette trailer.
const BadCase BAD_CASES[] = {
    {"intact", nullptr, il::KIT_OK, il::KIT_OK, il::KIT_OK},
    {"library cut inside its header", [](auto& b) { b.resize(100); }, il::KIT_BAD_LIBRARY,
     il::KIT_BAD_LIBRARY, il::KIT_BAD_LIBRARY},
    {"wrong magic", [](auto& b) { b[0] = 0; }, il::KIT_BAD_LIBRARY, il::KIT_BAD_LIBRARY,
     il::KIT_BAD_LIBRARY},
    {"wrong entry marker", [](auto& b) { b[il::LIBRARY_HEADER_SIZE] = 0; }, il::KIT_BAD_ENTRY,
     il::KIT_BAD_ENTRY, il::KIT_BAD_ENTRY},
    {"picture byte 0 not 0Ah", [](auto& b) { b[DATA_AT] = 0x0B; }, il::KIT_NOT_PCX, il::KIT_NOT_PCX,
     il::KIT_NOT_PCX},
    {"version 3", [](auto& b) { b[DATA_AT + 1] = 3; }, il::KIT_OK, il::KIT_BAD_VERSION, il::KIT_OK},
    {"palette marker 0Bh", [](auto& b) { b[b.size() - 769] = 0x0B; }, il::KIT_OK,
     il::KIT_BAD_PALETTE_MARKER, il::KIT_OK},
    {"entry shorter than a header", [](auto& b) { set32(b, LENGTH_AT, 100); }, il::KIT_SHORT_READ,
     il::KIT_SHORT_READ, il::KIT_SHORT_READ},
    {"entry shorter than header and palette", [](auto& b) { set32(b, LENGTH_AT, 700); },
     il::KIT_OK, il::KIT_SHORT_READ, il::KIT_OK},
    {"entry length past the end of the file", [](auto& b) { set32(b, LENGTH_AT, 0xFFFFFFFFu); },
     il::KIT_OK, il::KIT_SHORT_READ, il::KIT_OK},
    {"file cut inside the picture header", [](auto& b) { b.resize(DATA_AT + 60); },
     il::KIT_SHORT_READ, il::KIT_SHORT_READ, il::KIT_SHORT_READ},
    {"file cut inside the rows", [](auto& b) { b.resize(DATA_AT + 131); }, il::KIT_OK,
     il::KIT_SHORT_READ, il::KIT_SHORT_READ},
    {"more rows than the data holds", [](auto& b) { set16(b, DATA_AT + il::PCX_OFFSET_YMAX, 32000); },
     il::KIT_OK, il::KIT_OK, il::KIT_SHORT_READ},
    {"huge sizes", [](auto& b) {
       // Together these fields announce 32767 rows of 32766 * 255 bytes, about 2.7 * 10^11, far
       // more than 32 bits can count. The read must still end with a short read once the data runs
       // out.
       set16(b, DATA_AT + il::PCX_OFFSET_XMAX, 32766);
       set16(b, DATA_AT + il::PCX_OFFSET_YMAX, 32766);
       set16(b, DATA_AT + il::PCX_OFFSET_BYTES_PER_LINE, 32766);
       b[DATA_AT + il::PCX_OFFSET_PLANES] = 255;
     }, il::KIT_OK, il::KIT_OK, il::KIT_SHORT_READ},
    {"negative height decodes nothing", [](auto& b) { set16(b, DATA_AT + il::PCX_OFFSET_YMAX, 0xFFF0); },
     il::KIT_OK, il::KIT_OK, il::KIT_OK},
    {"negative bytes per line decodes nothing",
     [](auto& b) { set16(b, DATA_AT + il::PCX_OFFSET_BYTES_PER_LINE, 0x8000); }, il::KIT_OK,
     il::KIT_OK, il::KIT_OK},
};

// GoogleTest finds this overload by its argument type and shows the case's text instead of a dump
// of the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class LibraryBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(LibraryBadInput, ReadsStayInsideTheDataAndKeepTheirOutput) {
  const BadCase& c = GetParam();
  // Every row mixes D0h, which needs a run code, with small plain values, so damage meets both
  // kinds of code.
  const auto p = make_picture(6, 4, [](int x, int y) { return (x + y) & 1 ? 0xD0 : x; });
  const std::string path = write_single(il::encode_pcx(p), c.damage);
  const il::LibraryOpener open = host_opener();

  uint8_t header[il::IMAGE_HEADER_SIZE];
  // A known fill makes a stray write visible: after a failed read every byte must still be 5Ah.
  std::memset(header, 0x5A, sizeof header);
  const int16_t header_result = il::library_read_header(open, path.c_str(), "a.pcx", header);
  EXPECT_EQ(header_result, c.header_result) << c.what;
  if (header_result != il::KIT_OK) {
    for (uint8_t b : header) ASSERT_EQ(b, 0x5A) << c.what;
  }

  uint8_t palette[il::PALETTE_BYTES];
  std::memset(palette, 0x5A, sizeof palette);
  const int16_t palette_result = il::library_read_palette(open, path.c_str(), "a.pcx", palette);
  EXPECT_EQ(palette_result, c.palette_result) << c.what;
  if (palette_result != il::KIT_OK) {
    for (uint8_t b : palette) ASSERT_EQ(b, 0x5A) << c.what;
  }

  Rows rows;
  uint8_t rows_header[il::IMAGE_HEADER_SIZE];
  std::memset(rows_header, 0x5A, sizeof rows_header);
  const int16_t rows_result =
      il::library_read_rows(open, path.c_str(), "a.pcx", rows_header, rows.sink());
  EXPECT_EQ(rows_result, c.rows_result) << c.what;
  // The decoded size is worked out from the header, so it means something only when the header
  // read succeeded.
  if (header_result == il::KIT_OK) {
    // No run reaches past the picture's own size.
    EXPECT_LE(rows.furthest, il::pcx_decoded_size(header)) << c.what;
    if (rows_result == il::KIT_OK) {
      // A read that reports success must have filled the picture to its end. For the negative
      // sizes this comes to zero, with the sink never called.
      EXPECT_EQ(rows.furthest, il::pcx_decoded_size(header)) << c.what;
    }
  }
  // Only the header must stay untouched on failure. Runs decoded before the data ran out may
  // already have reached the sink, so nothing is asked of it here.
  if (rows_result != il::KIT_OK) {
    for (uint8_t b : rows_header) ASSERT_EQ(b, 0x5A) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LibraryBadInput, testing::ValuesIn(BAD_CASES));

}  // namespace
