// The 16-colour edition's libraries: the bytes the writer lays down, the library record opened
// once and read for several pictures, and the reads of a found picture.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/gxl_library.h"
#include "format/image_library.h"
#include "format/pcx16.h"
#include "format/pcx_codec.h"
#include "library_fixtures.h"

namespace {

using namespace imagelib_test;
namespace il = imagelib;

// A 16-colour picture whose pixel (x, y) is pattern(x, y) & 15.
template <typename Pattern>
il::Picture picture16(int width, int height, Pattern pattern) {
  // The mask keeps any pattern within the 16 colours: x * 5 + y at (12, 2) is 62, which becomes
  // 14.
  return make_picture(width, height, [&](int x, int y) { return pattern(x, y) & 15; });
}

std::string write_gxl(const std::vector<il::LibraryEntry>& entries) {
  const std::string path = scratch_dir() + "/lib.gxl";
  EXPECT_TRUE(il::write_gxl_library(path, entries));
  return path;
}

TEST(GxlWriter, LaysOutHeaderDirectoryAndData) {
  const std::vector<uint8_t> a = il::encode_pcx16(picture16(2, 2, [](int, int) { return 1; }));
  const std::vector<uint8_t> b = il::encode_pcx16(picture16(9, 3, [](int x, int) { return x; }));
  const std::vector<uint8_t> bytes = read_bytes(write_gxl({{"brdr1.pcx", a}, {"velshard.msk", b}}));
  // A header of 128 bytes, then 26 for each of the two entries, puts the first picture at offset
  // 180; nothing may stand between or after the pictures.
  ASSERT_EQ(bytes.size(), 128u + 2 * 26u + a.size() + b.size());
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[1], 0xCA);
  // The number of entries is a little-endian word at 94, so two entries give 2 and then 0.
  EXPECT_EQ(bytes[94], 2);
  EXPECT_EQ(bytes[95], 0);
  // Byte 95 is covered by this loop too, since only 94 may be nonzero after the two signature
  // bytes.
  for (int i = 2; i < 128; ++i) {
    if (i != 94) {
      ASSERT_EQ(bytes[i], 0) << i;
    }
  }
  // An entry is 13 bytes of name, a 4-byte offset, a 4-byte length and 5 zero bytes, 26 in all.
  const uint8_t* e1 = &bytes[128];
  // Both strings are built with an explicit length of 13, so the padding NULs take part in the
  // comparison instead of ending it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e1), 13),
            std::string("BRDR1.PCX\0\0\0\0", 13));
  EXPECT_EQ(il::read_le32(e1 + 13), 128u + 52u);
  EXPECT_EQ(il::read_le32(e1 + 17), a.size());
  for (int i = 21; i < 26; ++i) EXPECT_EQ(e1[i], 0) << i;
  const uint8_t* e2 = e1 + 26;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e2), 13), std::string("VELSHARD.MSK\0", 13));
  // The second picture starts right where the first ends, with no alignment in between.
  EXPECT_EQ(il::read_le32(e2 + 13), 128u + 52u + a.size());
  EXPECT_EQ(il::read_le32(e2 + 17), b.size());
  EXPECT_EQ(0, std::memcmp(&bytes[180], a.data(), a.size()));
  EXPECT_EQ(0, std::memcmp(&bytes[180 + a.size()], b.data(), b.size()));
}

TEST(GxlWriter, TakesOnlyNamesAKeyHolds) {
  const std::string dir = scratch_dir();
  const std::vector<uint8_t> pcx = il::encode_pcx16(picture16(2, 2, [](int, int) { return 1; }));
  for (const char* good : {"a.pcx", "pod1.msk", "velshard.pcx", "W3-BK1.PCX"})
    EXPECT_TRUE(il::write_gxl_library(dir + "/ok.gxl", {{good, pcx}})) << good;
  // Each name breaks one rule or more: empty, no extension, nothing before the dot, an extension
  // of two or four characters, nine characters before the dot, a space, a second dot.
  for (const char* bad : {"", "a", ".pcx", "a.pc", "a.pcxx", "velshards.pcx", "a b.pcx", "a.p.x"})
    EXPECT_FALSE(il::write_gxl_library(dir + "/bad.gxl", {{bad, pcx}})) << bad;
  // The writer does not create missing directories; it reports failure.
  EXPECT_FALSE(il::write_gxl_library(dir + "/no/such/dir.gxl", {{"a.pcx", pcx}}));
  // An empty library is a header and a count of 0.
  ASSERT_TRUE(il::write_gxl_library(dir + "/empty.gxl", {}));
  const std::vector<uint8_t> empty = read_bytes(dir + "/empty.gxl");
  ASSERT_EQ(empty.size(), 128u);
  EXPECT_EQ(il::read_le16(&empty[94]), 0);
}

TEST(GxlKey, UpperCasesLettersAndPadsWithNuls) {
  il::GxlName key;
  ASSERT_TRUE(il::make_gxl_key("w3-bk1.Pcx", key));
  // Digits and the hyphen pass unchanged; the ten characters are followed by three NULs to fill
  // the 13.
  EXPECT_EQ(std::string(key.data(), key.size()), std::string("W3-BK1.PCX\0\0\0", 13));
  ASSERT_TRUE(il::make_gxl_key("velshard.msk", key));
  EXPECT_EQ(std::string(key.data(), key.size()), std::string("VELSHARD.MSK\0", 13));
  // Thirteen characters leave no NUL: no entry holds such a name, and the key is kept.
  EXPECT_FALSE(il::make_gxl_key("velshards.pcx", key));
  EXPECT_EQ(std::string(key.data(), key.size()), std::string("VELSHARD.MSK\0", 13));
}

TEST(GxlMaskName, ReplacesOrAddsTheExtension) {
  EXPECT_EQ(il::mask_name("pod1.pcx"), "pod1.msk");
  // The added extension is lower case whatever the name's case, and the stem keeps its own. Lookup
  // ignores case, so the mixed name still finds its entry.
  EXPECT_EQ(il::mask_name("DOR19.PCX"), "DOR19.msk");
  EXPECT_EQ(il::mask_name("sights"), "sights.msk");
}

TEST(GxlLibraryRecord, OneOpeningServesSeveralPicturesAndIsClosedOnce) {
  // The largest value is 10 + 3 = 13, so nothing wraps at 16. The condition makes (1, 0) a second
  // pixel of colour 0 beside (0, 0).
  auto sprite = picture16(11, 4, [](int x, int y) { return x == 1 && y == 0 ? 0 : x + y; });
  il::MaskedSprite masked;
  ASSERT_TRUE(il::mask_keyed_sprite(sprite, masked));
  const std::string path = write_gxl({{"pod1.pcx", il::encode_pcx16(masked.image)},
                                      {"pod1.msk", il::encode_pcx16(masked.mask)},
                                      {"sights.pcx", il::encode_pcx16(sprite)}});
  il::GxlLibrary library;
  int opened = 0;
  // The opener counts its calls, which lets the test prove below that three reads went through one
  // opened file.
  const il::LibraryOpener open = [&](const char* p) {
    ++opened;
    return std::fopen(p, "rb");
  };
  ASSERT_EQ(il::open_gxl_library(open, path.c_str(), library), il::KIT_OK);
  ASSERT_EQ(library.directory.size(), 3u);
  for (const auto& [name, want] :
       {std::pair{"pod1.pcx", &masked.image}, std::pair{"POD1.MSK", &masked.mask},
        std::pair{"sights.pcx", &sprite}}) {
    std::vector<uint8_t> pcx;
    ASSERT_EQ(il::gxl_read_data(library, name, pcx), il::KIT_OK) << name;
    il::Picture back;
    ASSERT_TRUE(il::decode_pcx16(pcx, back)) << name;
    EXPECT_EQ(back.pixels, want->pixels) << name;
  }
  EXPECT_EQ(opened, 1);

  // Moved, the record keeps its file; closed, it finds nothing; the move's source is closed.
  il::GxlLibrary moved = std::move(library);
  // The file pointer must have a single owner. If the source kept it after the move, the same file
  // could be closed twice.
  EXPECT_EQ(library.file, nullptr);
  uint8_t header[il::IMAGE_HEADER_SIZE];
  EXPECT_EQ(il::gxl_read_header(library, "pod1.pcx", header), il::KIT_CANNOT_OPEN);
  ASSERT_EQ(il::gxl_read_header(moved, "sights.pcx", header), il::KIT_OK);
  EXPECT_EQ(il::pcx_width(header), 11);
  il::close_gxl_library(moved);
  EXPECT_EQ(moved.file, nullptr);
  EXPECT_TRUE(moved.directory.empty());
  EXPECT_EQ(il::gxl_read_header(moved, "sights.pcx", header), il::KIT_CANNOT_OPEN);

  // A failed opening leaves the record closed, whatever it held before.
  ASSERT_EQ(il::open_gxl_library(open, path.c_str(), moved), il::KIT_OK);
  const std::string junk = scratch_dir() + "/junk.gxl";
  // 200 bytes are long enough for a header, but zeros lack the 01 CA at the start, so the file
  // opens and is then refused as a library.
  write_bytes(junk, std::vector<uint8_t>(200, 0));
  // The record is open on a valid library at this point, so the two checks after this show that
  // its old file and directory are dropped and do not survive the failure.
  EXPECT_EQ(il::open_gxl_library(open, junk.c_str(), moved), il::KIT_BAD_LIBRARY);
  EXPECT_EQ(moved.file, nullptr);
  EXPECT_TRUE(moved.directory.empty());
}

TEST(GxlRead, PaletteRowsAndDataOfAFoundPicture) {
  auto p = picture16(13, 3, [](int x, int y) { return x * 5 + y; });
  // The values run from 250 down to 250 - 47 * 5 = 15, so none goes below zero. Many are not
  // multiples of 4, so a palette cut to 6 bits would fail the comparison.
  for (int i = 0; i < 48; ++i) p.palette[i] = static_cast<uint8_t>(250 - i * 5);
  const std::vector<uint8_t> pcx = il::encode_pcx16(p);
  il::GxlLibrary library;
  ASSERT_EQ(il::open_gxl_library(host_opener(), write_gxl({{"a.pcx", pcx}}).c_str(), library),
            il::KIT_OK);

  // The palette: header bytes 16..63 as they are stored, 8-bit.
  uint8_t palette[il::PALETTE16_BYTES];
  ASSERT_EQ(il::gxl_read_palette(library, "a.pcx", palette), il::KIT_OK);
  EXPECT_EQ(0, std::memcmp(palette, p.palette.data(), sizeof palette));

  // The rows: 3 rows of four plane lines of 2 bytes each, as the header says.
  std::vector<uint8_t> rows;
  uint8_t header[il::IMAGE_HEADER_SIZE] = {};
  int begun = 0;
  ASSERT_EQ(il::gxl_read_rows(
                library, "a.pcx", header,
                [&](uint64_t position, uint8_t value, uint32_t count) {
                  // Grows only when a run reaches past the end, so earlier rows stay in place
                  // whatever the order of the runs.
                  if (rows.size() < position + count) rows.resize(position + count);
                  std::memset(rows.data() + position, value, count);
                },
                [&](const uint8_t* h) { begun += h[il::PCX_OFFSET_PLANES]; }),
            il::KIT_OK);
  EXPECT_EQ(begun, 4);
  EXPECT_EQ(il::pcx_bytes_per_line(header), 2);
  ASSERT_EQ(rows.size(), 3u * 4u * 2u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 13; ++x)
      for (int plane = 0; plane < 4; ++plane) {
        // Each row is four plane lines of 2 bytes, leftmost pixel in the high bit. For pixel (10,
        // 1) and plane 2 the byte is (4 + 2) * 2 + 1 = 13 and the shift 7 - 2 = 5.
        const int bit = (rows[(y * 4 + plane) * 2 + x / 8] >> (7 - x % 8)) & 1;
        ASSERT_EQ(bit, (p.pixels[y * 13 + x] >> plane) & 1) << x << "," << y << " plane " << plane;
      }

  std::vector<uint8_t> data;
  // The data comes back as the stored PCX bytes, not decoded, so it equals what the encoder
  // produced.
  ASSERT_EQ(il::gxl_read_data(library, "A.PCX", data), il::KIT_OK);
  EXPECT_EQ(data, pcx);
}

TEST(GxlRead, AFailedReadKeepsItsOutput) {
  const std::vector<uint8_t> pcx =
      il::encode_pcx16(picture16(40, 30, [](int x, int y) { return x ^ y; }));
  // The directory says the picture is longer than the file holds: the header reads, the rows
  // and the whole data come short.
  std::vector<uint8_t> bytes = gxl_library_bytes({{"a.pcx", pcx}});
  // Only the tail of the picture is cut; the directory still gives the full length, and opening
  // succeeds because the lengths are not held against the file size there.
  bytes.resize(bytes.size() - 10);
  const std::string path = scratch_dir() + "/cut.gxl";
  write_bytes(path, bytes);
  il::GxlLibrary library;
  ASSERT_EQ(il::open_gxl_library(host_opener(), path.c_str(), library), il::KIT_OK);

  uint8_t header[il::IMAGE_HEADER_SIZE];
  ASSERT_EQ(il::gxl_read_header(library, "a.pcx", header), il::KIT_OK);
  uint8_t rows_header[il::IMAGE_HEADER_SIZE];
  // The fill pattern shows whether a failed read touched its output. The header alone could be
  // read from this file, yet it must not be handed over when the rows fail.
  std::memset(rows_header, 0x5A, sizeof rows_header);
  EXPECT_EQ(il::gxl_read_rows(library, "a.pcx", rows_header, [](uint64_t, uint8_t, uint32_t) {}),
            il::KIT_SHORT_READ);
  for (uint8_t b : rows_header) ASSERT_EQ(b, 0x5A);
  std::vector<uint8_t> data = {1, 2, 3};
  EXPECT_EQ(il::gxl_read_data(library, "a.pcx", data), il::KIT_SHORT_READ);
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
  uint8_t palette[il::PALETTE16_BYTES];
  std::memset(palette, 0x5A, sizeof palette);
  EXPECT_EQ(il::gxl_read_palette(library, "b.pcx", palette), il::KIT_NOT_FOUND);
  for (uint8_t b : palette) ASSERT_EQ(b, 0x5A);
}

TEST(GxlList, EveryEntryInOrderMasksIncluded) {
  const std::vector<uint8_t> a = il::encode_pcx16(picture16(3, 2, [](int, int) { return 1; }));
  const std::vector<uint8_t> m = il::encode_pcx16(picture16(3, 2, [](int, int) { return 15; }));
  // The name pod1.pcx is entered twice with different pictures; the listing must keep both and not
  // merge them.
  const std::string path = write_gxl({{"pod1.pcx", a}, {"pod1.msk", m}, {"pod1.pcx", m}});
  std::vector<il::LibraryListing> list;
  ASSERT_EQ(il::list_gxl_library(path, list), il::KIT_OK);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "pod1.pcx");
  // Three entries of 26 bytes after the header put the first picture at 128 + 78 = 206.
  EXPECT_EQ(list[0].data_offset, 128u + 3 * 26u);
  EXPECT_EQ(list[0].data_length, a.size());
  EXPECT_EQ(list[1].name, "pod1.msk");
  EXPECT_EQ(list[1].data_offset, 128u + 3 * 26u + a.size());
  EXPECT_EQ(list[2].name, "pod1.pcx");
  EXPECT_EQ(il::list_gxl_library(scratch_dir() + "/absent.gxl", list), il::KIT_CANNOT_OPEN);
  // The list held three entries before this call. A failed listing empties it, unlike
  // gxl_read_data, which leaves its output as it was.
  EXPECT_TRUE(list.empty());
}

}  // namespace
