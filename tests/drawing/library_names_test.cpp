// The library-names table: a library's file in each edition, a row of the table, the
// extension's swap for a path without a row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/edition.h"
#include "common/library_names.h"
#include "tests/support/test_support.h"

namespace {

// The path is in the form callers use whichever edition is running, and the expected text is the
// complete result, so the "./" gained by "w1-lscp.kvd" is compared as well.
struct NameCase {
  game::Edition edition;
  const char* vga_path;
  const char* expected;
};

TEST(LibraryNames, EachEditionOpensItsOwnFile) {
  const NameCase cases[] = {
      {game::Edition::VGA, "./misc.kvd", "./misc.kvd"},
      {game::Edition::VGA, "./w5-lscp.kvd", "./w5-lscp.kvd"},
      {game::Edition::EGA, "./misc.kvd", "./misc.gxl"},
      {game::Edition::EGA, "./w3-enem1.kvd", "./w3-enem1.gxl"},
      // No row: the extension swapped.
      {game::Edition::EGA, "./w5-lscp.kvd", "./w5-lscp.gxl"},
      {game::Edition::EGA, "w7-lscp1.kvd", "w7-lscp1.gxl"},
      // Rows of names of their own.
      {game::Edition::EGA, "w1-lscp.kvd", "./w1-lscp1.gxl"},
      {game::Edition::EGA, "./w1-enemy.kvd", "./w1-enem1.gxl"},
      {game::Edition::EGA, "./land", "./land.gxl"},
      {game::Edition::EGA, "./a.b/land", "./a.b/land.gxl"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string(c.vga_path) + (c.edition == game::Edition::EGA ? " EGA" : " VGA"));
    // Made anew for each row, because the table mixes both editions.
    testkit::EditionScope scope(c.edition);
    EXPECT_STREQ(game::library_file(c.vga_path), c.expected);
  }
}

TEST(LibraryNames, AFileMadeByTheExtensionStaysTheSameText) {
  testkit::EditionScope scope(game::Edition::EGA);
  const char* first = game::library_file("./w7-boss2.kvd");
  // The temporary string has another address but the same characters. EXPECT_EQ on two char
  // pointers compares addresses, so this passes just when the lookup goes by text and hands back
  // one stored result.
  const char* again = game::library_file(std::string("./w7-boss2.kvd").c_str());
  EXPECT_EQ(first, again);
  // A second made name must not overwrite the first; with one shared buffer, first would now read
  // "./w8-boss1.gxl".
  game::library_file("./w8-boss1.kvd");
  EXPECT_STREQ(first, "./w7-boss2.gxl");
}

TEST(LibraryNames, EveryRowIsWhatTheSixteenColourEditionOpens) {
  testkit::EditionScope scope(game::Edition::EGA);
  ASSERT_FALSE(game::library_names().empty());
  bool misc = false;
  for (const game::LibraryName& row : game::library_names()) {
    SCOPED_TRACE(row.vga_path);
    EXPECT_STREQ(game::library_file(row.vga_path), row.ega_path);
    const std::string ega = row.ega_path;
    // Has to stop the test here: for a shorter name size() - 4 would wrap around and substr would
    // throw.
    ASSERT_GE(ega.size(), 4u);
    EXPECT_EQ(ega.substr(ega.size() - 4), ".gxl");
    misc = misc || std::strcmp(row.vga_path, game::MISC_LIBRARY) == 0;
  }
  EXPECT_TRUE(misc);
}

}  // namespace
