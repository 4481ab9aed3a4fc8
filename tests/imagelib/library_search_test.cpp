// Finding a picture by name: the key, and the search's results on one table of libraries.
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library.h"
#include "format/image_library_writer.h"
#include "library_fixtures.h"

namespace {

using imagelib::LibraryEntry;
using namespace imagelib_test;

std::string key_string(const char* name) {
  const imagelib::LibraryName key = imagelib::make_library_key(name);
  return std::string(key.data(), key.size());
}

TEST(LibraryKey, PadsTheBaseWithBlanksAndUpperCasesLetters) {
  EXPECT_EQ(key_string("brdr1.pcx"), std::string("BRDR1   .PCX", 12));
  EXPECT_EQ(key_string("BrDr1.PcX"), std::string("BRDR1   .PCX", 12));
  EXPECT_EQ(key_string("velshard.pcx"), std::string("VELSHARD.PCX", 12));
  EXPECT_EQ(key_string("w3-bk1.pcx"), std::string("W3-BK1  .PCX", 12));
  // A short name ends the key; the rest is zero.
  EXPECT_EQ(key_string("a.pc"), std::string("A       .PC\0", 12));
}

// Entry i of a test library holds a picture i + 1 pixels wide, so the header found names the
// entry.
std::vector<LibraryEntry> entries_named(const std::vector<std::string>& names) {
  std::vector<LibraryEntry> entries;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto p = make_picture(static_cast<int>(i) + 1, 2, [](int x, int) { return x; });
    entries.push_back({names[i], imagelib::encode_pcx(p)});
  }
  return entries;
}

struct SearchCase {
  const char* what;
  std::vector<std::string> stored;
  const char* wanted;
  int16_t result;
  int found_entry;  // index of the entry whose header is read, when found
  std::function<void(std::vector<uint8_t>&, const std::vector<LibraryEntry>&)> damage;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.what; }

class LibrarySearch : public testing::TestWithParam<SearchCase> {};

TEST_P(LibrarySearch, FindsTheEntryOrReportsWhyNot) {
  const SearchCase& c = GetParam();
  const auto entries = entries_named(c.stored);
  std::vector<uint8_t> bytes = library_bytes(entries);
  if (c.damage) c.damage(bytes, entries);
  const std::string path = scratch_dir() + "/lib.kvd";
  write_bytes(path, bytes);

  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  std::memset(header, 0xA5, sizeof header);
  const int16_t result =
      imagelib::library_read_header(host_opener(), path.c_str(), c.wanted, header);
  ASSERT_EQ(result, c.result) << c.what;
  if (result == imagelib::KIT_OK) {
    EXPECT_EQ(imagelib::pcx_width(header), c.found_entry + 1) << c.what;
  } else {
    for (uint8_t b : header) ASSERT_EQ(b, 0xA5) << c.what << ": a failed search wrote the header";
  }
}

void set_byte(std::vector<uint8_t>& bytes, size_t at, uint8_t value) { bytes.at(at) = value; }

const SearchCase SEARCH_CASES[] = {
    {"lower-case name", {"brdr1.pcx"}, "brdr1.pcx", imagelib::KIT_OK, 0, nullptr},
    {"upper-case name", {"brdr1.pcx"}, "BRDR1.PCX", imagelib::KIT_OK, 0, nullptr},
    {"mixed-case name", {"brdr1.pcx"}, "bRdR1.Pcx", imagelib::KIT_OK, 0, nullptr},
    {"8-character base", {"brdr1.pcx", "velshard.pcx"}, "velshard.pcx", imagelib::KIT_OK, 1,
     nullptr},
    {"two entries of one name yield the first", {"sorb1.pcx", "pod1.pcx", "pod1.pcx"},
     "pod1.pcx", imagelib::KIT_OK, 1, nullptr},
    {"the last entry", {"exp1.pcx", "exp2.pcx", "exp3.pcx"}, "exp3.pcx", imagelib::KIT_OK, 2,
     nullptr},
    {"a name past the last entry", {"exp1.pcx", "exp2.pcx", "exp3.pcx"}, "exp4.pcx",
     imagelib::KIT_NOT_FOUND, 0, nullptr},
    {"a prefix of a stored name", {"brdr1.pcx"}, "brdr.pcx", imagelib::KIT_NOT_FOUND, 0, nullptr},
    {"a library without entries", {}, "brdr1.pcx", imagelib::KIT_NOT_FOUND, 0, nullptr},
    {"wrong magic", {"brdr1.pcx"}, "brdr1.pcx", imagelib::KIT_BAD_LIBRARY, 0,
     [](auto& b, auto&) { set_byte(b, 0, 0x71); }},
    {"library header cut short", {}, "brdr1.pcx", imagelib::KIT_BAD_LIBRARY, 0,
     [](auto& b, auto&) { b.resize(imagelib::LIBRARY_HEADER_SIZE - 1); }},
    {"bad marker on an entry that is reached", {"a.pcx", "b.pcx"}, "b.pcx",
     imagelib::KIT_BAD_ENTRY, 0, [](auto& b, auto& e) { set_byte(b, entry_offset(e, 1), 2); }},
    {"bad marker after the wanted entry is never read", {"a.pcx", "b.pcx"}, "a.pcx",
     imagelib::KIT_OK, 0, [](auto& b, auto& e) { set_byte(b, entry_offset(e, 1), 2); }},
    {"an entry length past the end of the file", {"a.pcx", "b.pcx"}, "b.pcx",
     imagelib::KIT_NOT_FOUND, 0,
     [](auto& b, auto& e) { set_byte(b, entry_offset(e, 0) + imagelib::ENTRY_OFFSET_LENGTH + 3, 0x40); }},
    {"an entry header cut short", {"a.pcx"}, "b.pcx", imagelib::KIT_NOT_FOUND, 0,
     [](auto& b, auto&) { b.resize(b.size() + 40, 0); b[b.size() - 40] = 1; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LibrarySearch, testing::ValuesIn(SEARCH_CASES));

TEST(LibrarySearchOpen, AMissingLibraryCannotBeOpened) {
  uint8_t header[imagelib::IMAGE_HEADER_SIZE] = {};
  const std::string path = scratch_dir() + "/absent.kvd";
  EXPECT_EQ(imagelib::library_read_header(host_opener(), path.c_str(), "a.pcx", header),
            imagelib::KIT_CANNOT_OPEN);
}

}  // namespace
