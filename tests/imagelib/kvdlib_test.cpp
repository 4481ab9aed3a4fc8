// The kvdlib tool: a library built from a PNG and a PCX file lists both and gives them back.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "format/png.h"
#include "library_fixtures.h"

namespace {

using namespace imagelib_test;

int run(const std::string& args, std::string* output = nullptr) {
  std::FILE* pipe = popen((std::string(KVDLIB) + " " + args + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  std::string text;
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  if (output != nullptr) *output = text;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Kvdlib, BuildsListsAndExtracts) {
  const std::string dir = scratch_dir();
  const auto from_png = make_picture(37, 23, [](int x, int y) { return (x * 3 + y) & 0xFF; });
  const auto from_pcx = make_picture(8, 5, [](int x, int y) { return 0xC0 + x + y; });
  std::string error;
  ASSERT_TRUE(png::write_palette_file(dir + "/BRDR1.png", from_png, error)) << error;
  const std::vector<uint8_t> pcx = imagelib::encode_pcx(from_pcx);
  write_bytes(dir + "/velshard.pcx", pcx);

  ASSERT_EQ(run("build " + dir + "/misc.kvd " + dir + "/BRDR1.png " + dir + "/velshard.pcx"), 0);
  std::vector<imagelib::LibraryListing> entries;
  ASSERT_EQ(imagelib::list_library(dir + "/misc.kvd", entries), imagelib::KIT_OK);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "brdr1.pcx");
  EXPECT_EQ(entries[1].name, "velshard.pcx");
  std::vector<uint8_t> stored;
  ASSERT_EQ(imagelib::read_library_entry(dir + "/misc.kvd", "velshard.pcx", stored), imagelib::KIT_OK);
  EXPECT_EQ(stored, pcx) << "a PCX file is stored as it is";

  std::string listing;
  ASSERT_EQ(run("list " + dir + "/misc.kvd", &listing), 0);
  EXPECT_NE(listing.find("brdr1.pcx"), std::string::npos) << listing;
  EXPECT_NE(listing.find("37x23"), std::string::npos) << listing;
  EXPECT_NE(listing.find(std::to_string(pcx.size()) + " bytes"), std::string::npos) << listing;

  for (const auto& [name, original] : {std::pair{"brdr1.pcx", &from_png}, std::pair{"VELSHARD.PCX", &from_pcx}}) {
    ASSERT_EQ(run("extract " + dir + "/misc.kvd " + name + " " + dir + "/out.png"), 0) << name;
    imagelib::Picture back;
    ASSERT_TRUE(png::read_palette_file(dir + "/out.png", back, error)) << error;
    EXPECT_EQ(back.width, original->width) << name;
    EXPECT_EQ(back.height, original->height) << name;
    EXPECT_EQ(back.pixels, original->pixels) << name;
    EXPECT_EQ(back.palette, original->palette) << name;
  }
}

TEST(Kvdlib, ReportsWhatIsWrong) {
  const std::string dir = scratch_dir();
  write_bytes(dir + "/junk.kvd", {0x71, 1, 2, 3});
  std::string output;
  EXPECT_EQ(run("list " + dir + "/junk.kvd", &output), 1);
  EXPECT_NE(output.find("not an image library"), std::string::npos) << output;
  EXPECT_EQ(run("extract " + dir + "/junk.kvd a.pcx " + dir + "/a.png"), 1);
  EXPECT_EQ(run("build " + dir + "/new.kvd " + dir + "/missing.png"), 1);
  EXPECT_EQ(run("build " + dir + "/new.kvd " + dir + "/averylongname.pcx"), 1);
  EXPECT_EQ(run("frobnicate"), 2);
}

}  // namespace
