// The writing side: the PCX encoder and the library writer, and reading their output back.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library.h"
#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "format/pcx_codec.h"
#include "library_fixtures.h"

namespace {

using namespace imagelib_test;
namespace il = imagelib;

TEST(PcxEncoder, WritesAVersion5EightBitOnePlaneHeaderWithEvenRows) {
  const auto p = make_picture(37, 23, [](int x, int y) { return x * y; });
  const std::vector<uint8_t> pcx = il::encode_pcx(p);
  // Guards the subtraction and the fixed offsets below: an empty or short result would put them
  // outside the data.
  ASSERT_GT(pcx.size(), static_cast<size_t>(il::IMAGE_HEADER_SIZE + il::PALETTE_TRAILER_BYTES));
  EXPECT_EQ(pcx[0], 0x0A);
  EXPECT_EQ(pcx[1], 5);
  EXPECT_EQ(pcx[2], 1);
  EXPECT_EQ(pcx[3], 8);
  EXPECT_EQ(il::read_le16(&pcx[4]), 0);
  EXPECT_EQ(il::read_le16(&pcx[6]), 0);
  EXPECT_EQ(il::pcx_width(pcx.data()), 37);
  EXPECT_EQ(il::pcx_height(pcx.data()), 23);
  EXPECT_EQ(pcx[65], 1);
  // One byte a pixel makes 37, rounded up to the even 38.
  EXPECT_EQ(il::pcx_bytes_per_line(pcx.data()), 38);
  const size_t palette_at = pcx.size() - il::PALETTE_TRAILER_BYTES;
  // The byte 0Ch marks the palette, whose 768 bytes follow it up to the end of the file.
  EXPECT_EQ(pcx[palette_at], 0x0C);
  EXPECT_EQ(0, std::memcmp(&pcx[palette_at + 1], p.palette.data(), 768));
}

TEST(PcxEncoder, CodesEachRowOnItsOwnAndHighValuesAsRuns) {
  // Rows of 3 pixels padded to 4 bytes: [5 5 5 pad] and [C0 C0 7 pad].
  const auto p = make_picture(3, 2, [](int x, int y) { return y == 0 ? 5 : (x < 2 ? 0xC0 : 7); });
  const std::vector<uint8_t> pcx = il::encode_pcx(p);
  const std::vector<uint8_t> rows(pcx.begin() + il::IMAGE_HEADER_SIZE,
                                  pcx.end() - il::PALETTE_TRAILER_BYTES);
  // C3h 05h is three fives and C2h C0h two pixels of C0h, while 7 stands for itself. The padding
  // zero is coded apart at the end of each row.
  EXPECT_EQ(rows, (std::vector<uint8_t>{0xC3, 0x05, 0x00, 0xC2, 0xC0, 0x07, 0x00}));
  // A single C1h pixel still needs a run of one, and runs stop at 63.
  const auto q = make_picture(64, 1, [](int x, int) { return x < 63 ? 0x11 : 0xC1; });
  const std::vector<uint8_t> qcx = il::encode_pcx(q);
  const std::vector<uint8_t> qrows(qcx.begin() + il::IMAGE_HEADER_SIZE,
                                   qcx.end() - il::PALETTE_TRAILER_BYTES);
  // A count has six bits, so 63 is the longest run: C0h + 63 = FFh. The last pixel C1h would read
  // as a count if written bare, so it becomes C1h C1h.
  EXPECT_EQ(qrows, (std::vector<uint8_t>{0xFF, 0x11, 0xC1, 0xC1}));
}

TEST(PcxEncoder, RefusesPicturesItCannotDescribe) {
  auto p = make_picture(4, 4, [](int, int) { return 0; });
  p.pixels.pop_back();
  EXPECT_TRUE(il::encode_pcx(p).empty());
  EXPECT_TRUE(il::encode_pcx(make_picture(0, 4, [](int, int) { return 0; })).empty());
  // Filled by hand with a matching pixel count, so that the width, one past the limit, is the only
  // reason to refuse.
  il::Picture wide;
  wide.width = il::PCX_MAX_SIDE + 1;
  wide.height = 1;
  wide.pixels.assign(static_cast<size_t>(wide.width), 0);
  EXPECT_TRUE(il::encode_pcx(wide).empty());
}

TEST(PcxDecoder, ReadsBackWhatTheEncoderWrote) {
  // The values reach 12 + 242 = 254, so they fall on both sides of C0h, and x / 3 makes short runs
  // of equal pixels.
  const auto p = make_picture(37, 23, [](int x, int y) { return (x / 3 + y * 11) & 0xFF; });
  il::Picture back;
  ASSERT_TRUE(il::decode_pcx(il::encode_pcx(p), back));
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 23);
  EXPECT_EQ(back.pixels, p.pixels);
  EXPECT_EQ(back.palette, p.palette);
}

TEST(PcxDecoder, RefusesATruncatedFileAndKeepsItsOutput) {
  std::vector<uint8_t> pcx = il::encode_pcx(make_picture(8, 8, [](int x, int) { return x; }));
  ASSERT_GT(pcx.size(), 20u);
  // The cut falls inside the palette at the end. Header and rows are still whole, so the decoder
  // must notice the loss from the palette alone.
  pcx.erase(pcx.end() - 20, pcx.end());
  il::Picture out;
  out.width = 99;
  EXPECT_FALSE(il::decode_pcx(pcx, out));
  EXPECT_EQ(out.width, 99);
}

TEST(LibraryWriter, LaysOutHeaderEntriesAndData) {
  const std::vector<uint8_t> a = il::encode_pcx(make_picture(2, 2, [](int, int) { return 1; }));
  const std::vector<uint8_t> b = il::encode_pcx(make_picture(4, 1, [](int, int) { return 2; }));
  const std::vector<uint8_t> bytes = library_bytes({{"brdr1.pcx", a}, {"velshard.pcx", b}});
  // A header of 122 bytes, then for each entry 84 bytes of its own and its data, with nothing
  // between or behind them.
  ASSERT_EQ(bytes.size(), 122u + 84u + a.size() + 84u + b.size());
  EXPECT_EQ(bytes[0], 0x70);
  for (int i = 1; i < 122; ++i) ASSERT_EQ(bytes[i], 0) << i;
  const uint8_t* e1 = &bytes[122];
  EXPECT_EQ(e1[0], 1);
  // The name is stored in capitals, its stem padded with spaces to 8 characters, so the dot stays
  // at a fixed place and the field takes 12 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e1 + 1), 12), "BRDR1   .PCX");
  EXPECT_EQ(il::read_le32(e1 + 14), a.size());
  EXPECT_EQ(0, std::memcmp(e1 + 84, a.data(), a.size()));
  // The second entry is reached only through the length of the first one's data.
  const uint8_t* e2 = e1 + 84 + a.size();
  EXPECT_EQ(e2[0], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e2 + 1), 12), "VELSHARD.PCX");
  EXPECT_EQ(il::read_le32(e2 + 14), b.size());
  EXPECT_EQ(0, std::memcmp(e2 + 84, b.data(), b.size()));
}

TEST(LibraryWriter, TakesOnlyNamesTheKeyRepresents) {
  const std::string dir = scratch_dir();
  const std::vector<uint8_t> pcx = il::encode_pcx(make_picture(2, 2, [](int, int) { return 1; }));
  // Stems of one to eight characters pass in either case, and digits and a hyphen are allowed.
  for (const char* good : {"a.pcx", "brdr1.pcx", "velshard.pcx", "W3-BK1.PCX"})
    EXPECT_TRUE(il::write_library(dir + "/ok.kvd", {{good, pcx}})) << good;
  // These fail for a missing stem or extension, an extension not of three letters, a nine-letter
  // stem, a space, which is the padding character, or a second dot.
  for (const char* bad : {"", "a", ".pcx", "a.pc", "a.pcxx", "velshards.pcx", "a b.pcx", "a.p.x",
                          "ab..pcx"})
    EXPECT_FALSE(il::write_library(dir + "/bad.kvd", {{bad, pcx}})) << bad;
  // The name is valid here; the write fails because the directory does not exist.
  EXPECT_FALSE(il::write_library(dir + "/no/such/dir.kvd", {{"a.pcx", pcx}}));
}

TEST(LibraryReader, ListsEntriesAndFetchesTheirData) {
  const std::string path = scratch_dir() + "/lib.kvd";
  const std::vector<uint8_t> a = il::encode_pcx(make_picture(2, 2, [](int, int) { return 1; }));
  const std::vector<uint8_t> b = il::encode_pcx(make_picture(9, 3, [](int x, int) { return x; }));
  ASSERT_TRUE(il::write_library(path, {{"brdr1.pcx", a}, {"velshard.pcx", b}}));
  std::vector<il::LibraryListing> list;
  ASSERT_EQ(il::list_library(path, list), il::KIT_OK);
  ASSERT_EQ(list.size(), 2u);
  // Names come back in lower case and without the padding they are stored with.
  EXPECT_EQ(list[0].name, "brdr1.pcx");
  EXPECT_EQ(list[0].data_length, a.size());
  EXPECT_EQ(list[1].name, "velshard.pcx");
  EXPECT_EQ(list[1].data_length, b.size());
  std::vector<uint8_t> fetched;
  // Asks in capitals for a name that was given in lower case, and for the second entry, so the
  // first one's data has to be passed over.
  ASSERT_EQ(il::read_library_entry(path, "VELSHARD.PCX", fetched), il::KIT_OK);
  EXPECT_EQ(fetched, b);
  EXPECT_EQ(il::read_library_entry(path, "nothere.pcx", fetched), il::KIT_NOT_FOUND);
}

}  // namespace
