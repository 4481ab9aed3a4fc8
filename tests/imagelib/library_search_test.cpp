// Finding a picture by name: the key, and the search's results on one table of libraries in
// both formats, ".kvd" and ".gxl".
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/gxl_library.h"
#include "format/image_library.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "format/pcx_codec.h"
#include "library_fixtures.h"

namespace {

using imagelib::LibraryEntry;
using namespace imagelib_test;

// Checks how a picture name becomes a 12-byte search key and how that key is looked up in ".kvd"
// and ".gxl" libraries. One table of cases serves both formats: format_cases pairs each row with
// the formats it applies to, and the parameterized test builds that library, damages it if asked
// and reads the wanted header. Entry i holds a picture i + 1 pixels wide, so the width read back
// tells which entry was found. layout_of gives the damage functions the offsets they need, so one
// function can fit both formats.
std::string key_string(const char* name) {
  const imagelib::LibraryName key = imagelib::make_library_key(name);
  return std::string(key.data(), key.size());
}

TEST(LibraryKey, PadsTheBaseWithBlanksAndUpperCasesLetters) {
  // Five letters are filled up with three blanks to the 8 places of the base, so the extension
  // starts at the same byte in every key.
  EXPECT_EQ(key_string("brdr1.pcx"), std::string("BRDR1   .PCX", 12));
  EXPECT_EQ(key_string("BrDr1.PcX"), std::string("BRDR1   .PCX", 12));
  // A base of 8 characters leaves no room for blanks, and the dot follows at once.
  EXPECT_EQ(key_string("velshard.pcx"), std::string("VELSHARD.PCX", 12));
  // Digits and the hyphen pass through unchanged; only letters are raised.
  EXPECT_EQ(key_string("w3-bk1.pcx"), std::string("W3-BK1  .PCX", 12));
  // A short name ends the key; the rest is zero.
  EXPECT_EQ(key_string("a.pc"), std::string("A       .PC\0", 12));
}

// The two formats the search rows run in.
enum class Format { KVD, GXL };

const char* format_name(Format format) { return format == Format::KVD ? "kvd" : "gxl"; }

// Entry i of a test library holds a picture i + 1 pixels wide, so the header found names the
// entry.
std::vector<LibraryEntry> entries_named(const std::vector<std::string>& names, Format format) {
  std::vector<LibraryEntry> entries;
  for (size_t i = 0; i < names.size(); ++i) {
    // Pixel values equal x and the table stores at most three entries, so the values stay at 2 or
    // less and the same picture suits the 16-colour encoder too.
    const auto p = make_picture(static_cast<int>(i) + 1, 2, [](int x, int) { return x; });
    entries.push_back(
        {names[i], format == Format::KVD ? imagelib::encode_pcx(p) : imagelib::encode_pcx16(p)});
  }
  return entries;
}

// Where the parts of a library built by library_bytes or gxl_library_bytes lie.
struct Layout {
  // Offsets describe the library before any damage. A function that shortens or extends the bytes
  // must take its offsets with that in mind.
  size_t header_size = 0;
  std::vector<size_t> entry_at;   // each entry header (".kvd") or directory entry (".gxl")
  std::vector<size_t> name_at;    // each stored name
  std::vector<size_t> length_at;  // each 32-bit data length
  std::vector<size_t> data_at;    // each picture's first byte
};

Layout layout_of(Format format, const std::vector<LibraryEntry>& entries) {
  Layout l;
  if (format == Format::KVD) {
    l.header_size = imagelib::LIBRARY_HEADER_SIZE;
    for (size_t i = 0; i < entries.size(); ++i) {
      // In a ".kvd" each entry header is followed directly by its picture, so an entry's place
      // depends on the sizes of all pictures before it.
      const size_t at = entry_offset(entries, i);
      l.entry_at.push_back(at);
      l.name_at.push_back(at + imagelib::ENTRY_OFFSET_NAME);
      l.length_at.push_back(at + imagelib::ENTRY_OFFSET_LENGTH);
      l.data_at.push_back(at + imagelib::ENTRY_HEADER_SIZE);
    }
    return l;
  }
  l.header_size = imagelib::GXL_HEADER_SIZE;
  // In a ".gxl" the whole directory comes first. With three entries, the first picture starts at
  // the header size plus three directory entries.
  size_t data = imagelib::GXL_HEADER_SIZE + entries.size() * imagelib::GXL_ENTRY_SIZE;
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t at = imagelib::GXL_HEADER_SIZE + i * imagelib::GXL_ENTRY_SIZE;
    l.entry_at.push_back(at);
    l.name_at.push_back(at + imagelib::GXL_ENTRY_OFFSET_NAME);
    l.length_at.push_back(at + imagelib::GXL_ENTRY_OFFSET_LENGTH);
    l.data_at.push_back(data);
    // Directory entries are a fixed distance apart, while the pictures follow each other at their
    // encoded sizes, so the two positions advance separately.
    data += entries[i].pcx.size();
  }
  return l;
}

// A row's result in a format where its damage means nothing: the row is not run there.
constexpr int16_t NO_ROW = 1;

struct SearchCase {
  const char* what;
  // Names of the entries in file order; the position in this list is the index that found_entry
  // refers to.
  std::vector<std::string> stored;
  const char* wanted;
  // The two formats may rightly differ on one row, as with a name that is too long. NO_ROW in
  // either place drops the row for that format.
  int16_t kvd_result, gxl_result;
  // Not looked at when the expected result is a failure; such rows carry 0.
  int found_entry;  // index of the entry whose header is read, when found
  // Null leaves the library as the writer made it.
  std::function<void(std::vector<uint8_t>&, const Layout&)> damage;
};

struct FormatCase {
  Format format;
  // Points into SEARCH_CASES, which lives as long as the program, so copies of a FormatCase stay
  // valid.
  const SearchCase* row;
  int16_t result() const { return format == Format::KVD ? row->kvd_result : row->gxl_result; }
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << format_name(c.format) << ": " << c.row->what;
}

// The header of the named picture, read as the game reads each format: a ".kvd" searched on
// each read, a ".gxl" opened into its record first.
int16_t read_header(Format format, const std::string& path, const char* image, uint8_t* header) {
  if (format == Format::KVD) {
    return imagelib::library_read_header(host_opener(), path.c_str(), image, header);
  }
  imagelib::GxlLibrary library;
  // A ".gxl" can fail at the open or at the header read. Both give their code as the result, so a
  // row does not say which of the two steps refuses the file.
  const int16_t opened = imagelib::open_gxl_library(host_opener(), path.c_str(), library);
  if (opened != imagelib::KIT_OK) return opened;
  return imagelib::gxl_read_header(library, image, header);
}

class LibrarySearch : public testing::TestWithParam<FormatCase> {};

TEST_P(LibrarySearch, FindsTheEntryOrReportsWhyNot) {
  const FormatCase& fc = GetParam();
  const SearchCase& c = *fc.row;
  const auto entries = entries_named(c.stored, fc.format);
  std::vector<uint8_t> bytes =
      fc.format == Format::KVD ? library_bytes(entries) : gxl_library_bytes(entries);
  // The layout is taken from the entries, not from the bytes, so it holds the undamaged offsets
  // even while the function changes the file.
  if (c.damage) c.damage(bytes, layout_of(fc.format, entries));
  // The file has no extension: the format comes from the test case, and the readers called here
  // are chosen by it.
  const std::string path = scratch_dir() + "/lib";
  write_bytes(path, bytes);

  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  // A fill other than zero lets the failure branch below prove that the caller's header was left
  // alone.
  std::memset(header, 0xA5, sizeof header);
  const int16_t result = read_header(fc.format, path, c.wanted, header);
  // Stops the test on a wrong result, since the checks below read the header according to that
  // result.
  ASSERT_EQ(result, fc.result()) << c.what;
  if (result == imagelib::KIT_OK) {
    // With sorb1, pod1 and pod1 stored, a width of 2 proves that the first pod1 was taken; the
    // second would give 3.
    EXPECT_EQ(imagelib::pcx_width(header), c.found_entry + 1) << c.what;
  } else {
    for (uint8_t b : header) ASSERT_EQ(b, 0xA5) << c.what << ": a failed search wrote the header";
  }
}

void set_byte(std::vector<uint8_t>& bytes, size_t at, uint8_t value) { bytes.at(at) = value; }
// The bounds check is on the second byte, so a write that would cross the end of the vector throws
// before anything is changed.
void set16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  imagelib::write_le16(&b.at(at + 1) - 1, v);
}
void set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  imagelib::write_le32(&b.at(at + 3) - 3, v);
}

constexpr int16_t OK = imagelib::KIT_OK;
constexpr int16_t NOT_FOUND = imagelib::KIT_NOT_FOUND;
constexpr int16_t BAD_LIBRARY = imagelib::KIT_BAD_LIBRARY;
constexpr int16_t SHORT_READ = imagelib::KIT_SHORT_READ;

// Several rows turn on how the next entry is found. Setting the top byte of the first length to
// 40h announces over a gigabyte: a ".kvd" search steps past the end of the file and finds nothing,
// while a ".gxl" still reaches b.pcx through its directory. A bad marker matters in a ".kvd" only
// if the search gets that far.
const SearchCase SEARCH_CASES[] = {
    // what, stored, wanted, .kvd result, .gxl result, found entry, damage
    {"lower-case name", {"brdr1.pcx"}, "brdr1.pcx", OK, OK, 0, nullptr},
    {"upper-case name", {"brdr1.pcx"}, "BRDR1.PCX", OK, OK, 0, nullptr},
    {"mixed-case name", {"brdr1.pcx"}, "bRdR1.Pcx", OK, OK, 0, nullptr},
    {"8-character base", {"brdr1.pcx", "velshard.pcx"}, "velshard.pcx", OK, OK, 1, nullptr},
    {"two entries of one name yield the first", {"sorb1.pcx", "pod1.pcx", "pod1.pcx"},
     "pod1.pcx", OK, OK, 1, nullptr},
    {"a sprite and its mask are two names", {"pod1.msk", "pod1.pcx"}, "pod1.pcx", OK, OK, 1,
     nullptr},
    {"the last entry", {"exp1.pcx", "exp2.pcx", "exp3.pcx"}, "exp3.pcx", OK, OK, 2, nullptr},
    {"a name past the last entry", {"exp1.pcx", "exp2.pcx", "exp3.pcx"}, "exp4.pcx", NOT_FOUND,
     NOT_FOUND, 0, nullptr},
    {"a prefix of a stored name", {"brdr1.pcx"}, "brdr.pcx", NOT_FOUND, NOT_FOUND, 0, nullptr},
    {"a library without entries", {}, "brdr1.pcx", NOT_FOUND, NOT_FOUND, 0, nullptr},
    {"a stored name is compared as it is (lower case in the file)", {"brdr1.pcx"}, "brdr1.pcx",
     NOT_FOUND, NOT_FOUND, 0, [](auto& b, auto& l) { set_byte(b, l.name_at[0], 'b'); }},
    {"a name longer than a key: cut to its 12 bytes, or no entry can hold it", {"velshard.pcx"},
     "velshard.pcxz", OK, NOT_FOUND, 0, nullptr},
    {"wrong magic", {"brdr1.pcx"}, "brdr1.pcx", BAD_LIBRARY, BAD_LIBRARY, 0,
     [](auto& b, auto&) { set_byte(b, 0, 0x71); }},
    {"the header word stored high byte first (CAh 01h)", {"brdr1.pcx"}, "brdr1.pcx", NO_ROW,
     BAD_LIBRARY, 0, [](auto& b, auto&) { set16(b, 0, 0x01CA); }},
    {"library header cut short", {}, "brdr1.pcx", BAD_LIBRARY, BAD_LIBRARY, 0,
     [](auto& b, auto& l) { b.resize(l.header_size - 1); }},
    {"bad marker on an entry that is reached", {"a.pcx", "b.pcx"}, "b.pcx",
     imagelib::KIT_BAD_ENTRY, NO_ROW, 0, [](auto& b, auto& l) { set_byte(b, l.entry_at[1], 2); }},
    {"bad marker after the wanted entry is never read", {"a.pcx", "b.pcx"}, "a.pcx", OK, NO_ROW,
     0, [](auto& b, auto& l) { set_byte(b, l.entry_at[1], 2); }},
    {"an entry length past the end of the file (the directory places the next one)",
     {"a.pcx", "b.pcx"}, "b.pcx", NOT_FOUND, OK, 1,
     [](auto& b, auto& l) { set_byte(b, l.length_at[0] + 3, 0x40); }},
    {"an entry header cut short", {"a.pcx"}, "b.pcx", NOT_FOUND, NO_ROW, 0,
     [](auto& b, auto&) { b.resize(b.size() + 40, 0); b[b.size() - 40] = 1; }},
    {"an entry shorter than a picture header", {"a.pcx"}, "a.pcx", SHORT_READ, SHORT_READ, 0,
     [](auto& b, auto& l) { set32(b, l.length_at[0], imagelib::IMAGE_HEADER_SIZE - 1); }},
    {"picture byte 0 not 0Ah", {"a.pcx"}, "a.pcx", imagelib::KIT_NOT_PCX, imagelib::KIT_NOT_PCX,
     0, [](auto& b, auto& l) { set_byte(b, l.data_at[0], 0x0B); }},
    {"file cut inside the picture header", {"a.pcx"}, "a.pcx", SHORT_READ, SHORT_READ, 0,
     [](auto& b, auto& l) { b.resize(l.data_at[0] + 60); }},
    {"file cut inside the directory", {"a.pcx", "b.pcx", "c.pcx"}, "a.pcx", NO_ROW, SHORT_READ, 0,
     [](auto& b, auto& l) { b.resize(l.entry_at[2] + 10); }},
    {"a count below the entries hides the last", {"a.pcx", "b.pcx", "c.pcx"}, "c.pcx", NO_ROW,
     NOT_FOUND, 0, [](auto& b, auto&) { set16(b, imagelib::GXL_OFFSET_COUNT, 2); }},
    {"a picture placed past the end of the file", {"a.pcx", "b.pcx"}, "b.pcx", NO_ROW,
     SHORT_READ, 0, [](auto& b, auto& l) {
       // The offset equals the file size, the first position with no byte behind it, so the entry
       // is found but its header cannot be read.
       set32(b, l.entry_at[1] + imagelib::GXL_ENTRY_OFFSET_DATA, static_cast<uint32_t>(b.size()));
     }},
    {"bytes after a stored name's NUL are not compared", {"a.pcx"}, "a.pcx", NO_ROW, OK, 0,
     [](auto& b, auto& l) { set_byte(b, l.name_at[0] + imagelib::GXL_LONGEST_NAME, 'X'); }},
};

// Every row in each format it has a result for.
std::vector<FormatCase> format_cases() {
  std::vector<FormatCase> cases;
  for (Format format : {Format::KVD, Format::GXL}) {
    // The loop variable must be a reference: its address is stored below, and a copy would be gone
    // after the round.
    for (const SearchCase& row : SEARCH_CASES) {
      const FormatCase c{format, &row};
      // Leaves out the pairs marked NO_ROW, so that value must never equal a result a row really
      // expects.
      if (c.result() != NO_ROW) cases.push_back(c);
    }
  }
  return cases;
}

// All ".kvd" cases come before the ".gxl" ones and dropped rows take no number, so a case's index
// in the test name is not its row in the table.
INSTANTIATE_TEST_SUITE_P(Cases, LibrarySearch, testing::ValuesIn(format_cases()));

TEST(LibrarySearchOpen, AMissingLibraryCannotBeOpened) {
  uint8_t header[imagelib::IMAGE_HEADER_SIZE] = {};
  // The folder is new and nothing is written to it. Both formats must report the missing file as
  // such, not as a damaged library.
  const std::string path = scratch_dir() + "/absent.kvd";
  for (Format format : {Format::KVD, Format::GXL}) {
    EXPECT_EQ(read_header(format, path, "a.pcx", header), imagelib::KIT_CANNOT_OPEN)
        << format_name(format);
  }
}

}  // namespace
