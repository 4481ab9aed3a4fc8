// The kvdlib tool: a library built from a PNG and a PCX file lists both and gives them back; the
// same for a 16-colour ".gxl" library with its masks.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/gxl_library.h"
#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "format/png.h"
#include "library_fixtures.h"

namespace {

using namespace imagelib_test;

// Drives the kvdlib tool as a child process and checks its exit code and its text, while the
// project's own writers, readers and PNG functions prepare the inputs and judge the results. run()
// joins stderr to stdout, reads the pipe to its end before pclose collects the status, and returns
// -1 if the pipe cannot be opened or the child does not exit normally. The tests expect 0 for
// success, 1 for a command that fails on its input and 2 for an unknown command. Steps within a
// test share one scratch folder, so a build has to come before the list and extract calls on its
// library.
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
  // These values stay below C0h (at most 36 * 3 + 22 = 130), so PCX can hold them as plain bytes.
  const auto from_png = make_picture(37, 23, [](int x, int y) { return (x * 3 + y) & 0xFF; });
  // These values run from C0h to CBh, the range PCX uses for run counts, so even a lone pixel has
  // to be written as a run.
  const auto from_pcx = make_picture(8, 5, [](int x, int y) { return 0xC0 + x + y; });
  std::string error;
  ASSERT_TRUE(png::write_palette_file(dir + "/BRDR1.png", from_png, error)) << error;
  // The encoded bytes are kept so that the stored entry can be compared with them byte for byte,
  // not just by its decoded pixels.
  const std::vector<uint8_t> pcx = imagelib::encode_pcx(from_pcx);
  write_bytes(dir + "/velshard.pcx", pcx);

  ASSERT_EQ(run("build " + dir + "/misc.kvd " + dir + "/BRDR1.png " + dir + "/velshard.pcx"), 0);
  std::vector<imagelib::LibraryListing> entries;
  ASSERT_EQ(imagelib::list_library(dir + "/misc.kvd", entries), imagelib::KIT_OK);
  ASSERT_EQ(entries.size(), 2u);
  // The entry name comes from the file name: BRDR1.png is listed in lower case and with the
  // extension of the format it is stored in.
  EXPECT_EQ(entries[0].name, "brdr1.pcx");
  EXPECT_EQ(entries[1].name, "velshard.pcx");
  std::vector<uint8_t> stored;
  ASSERT_EQ(imagelib::read_library_entry(dir + "/misc.kvd", "velshard.pcx", stored), imagelib::KIT_OK);
  EXPECT_EQ(stored, pcx) << "a PCX file is stored as it is";

  std::string listing;
  ASSERT_EQ(run("list " + dir + "/misc.kvd", &listing), 0);
  EXPECT_NE(listing.find("brdr1.pcx"), std::string::npos) << listing;
  EXPECT_NE(listing.find("37x23"), std::string::npos) << listing;
  // The listed size is that of the encoded PCX data, not width times height.
  EXPECT_NE(listing.find(std::to_string(pcx.size()) + " bytes"), std::string::npos) << listing;

  // The second name is in upper case to show that extract finds entries whatever the case. Both
  // rounds write the same out.png, so each result must be read back before the next round replaces
  // it.
  for (const auto& [name, original] : {std::pair{"brdr1.pcx", &from_png}, std::pair{"VELSHARD.PCX", &from_pcx}}) {
    ASSERT_EQ(run("extract " + dir + "/misc.kvd " + name + " " + dir + "/out.png"), 0) << name;
    imagelib::Picture back;
    ASSERT_TRUE(png::read_palette_file(dir + "/out.png", back, error)) << error;
    EXPECT_EQ(back.width, original->width) << name;
    EXPECT_EQ(back.height, original->height) << name;
    EXPECT_EQ(back.pixels, original->pixels) << name;
    // All 256 palette entries must return with their full 8 bits; a palette cut to 6 bits on the
    // way would fail here.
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
  // An unknown command word gives 2, which keeps a usage error apart from the 1 of a known command
  // that fails.
  EXPECT_EQ(run("frobnicate"), 2);
}

// A 16-colour picture as a PNG holds it: entries 16..255 of its palette black.
template <typename Pattern>
imagelib::Picture picture16(int width, int height, Pattern pattern) {
  imagelib::Picture p = make_picture(width, height, pattern);
  // make_picture fills all 256 entries. Without this clearing, the palette comparison after an
  // extract would fail, because a 16-colour PCX header has room for 16 colours only.
  std::fill(p.palette.begin() + imagelib::PALETTE16_BYTES, p.palette.end(), 0);
  return p;
}

TEST(Kvdlib, BuildsListsAndExtractsA16ColourLibraryWithItsMasks) {
  const std::string dir = scratch_dir();
  imagelib::MaskedSprite pod;
  // Colour 0 lies only in column 1 and in the top row. The other pixels stay within 1..15: at (14,
  // 1) the value is 1 + 15 % 15 = 1, never 0.
  ASSERT_TRUE(imagelib::mask_keyed_sprite(
      picture16(21, 9, [](int x, int y) { return x == 1 || y == 0 ? 0 : 1 + (x + y) % 15; }), pod));
  // The mask with 15 keeps the pattern inside 16 colours; at (36, 22) it gives 130 & 15 = 2.
  auto border = picture16(37, 23, [](int x, int y) { return (x * 3 + y) & 15; });
  std::string error;
  ASSERT_TRUE(png::write_palette_file(dir + "/POD1.png", pod.image, error)) << error;
  // The double extension tells the tool to store this PNG as a mask: pod1.msk.png becomes the
  // entry pod1.msk.
  ASSERT_TRUE(png::write_palette_file(dir + "/pod1.msk.png", pod.mask, error)) << error;
  const std::vector<uint8_t> border_pcx = imagelib::encode_pcx16(border);
  const std::vector<uint8_t> mask_pcx = imagelib::encode_pcx16(pod.mask);
  write_bytes(dir + "/brdr1.pcx", border_pcx);
  // The 21x9 sprite's mask is stored under the name of the 37x23 border. The build is still
  // expected to succeed, so a mask need not match the size of the picture it shares a base name
  // with.
  write_bytes(dir + "/brdr1.msk", mask_pcx);

  ASSERT_EQ(run("build " + dir + "/misc.gxl " + dir + "/POD1.png " + dir + "/pod1.msk.png " + dir +
                "/brdr1.pcx " + dir + "/brdr1.msk"),
            0);
  std::vector<imagelib::LibraryListing> entries;
  ASSERT_EQ(imagelib::list_gxl_library(dir + "/misc.gxl", entries), imagelib::KIT_OK);
  ASSERT_EQ(entries.size(), 4u);
  // Entries keep the order of the command line, with pictures and masks mixed.
  EXPECT_EQ(entries[0].name, "pod1.pcx");
  EXPECT_EQ(entries[1].name, "pod1.msk");
  EXPECT_EQ(entries[2].name, "brdr1.pcx");
  EXPECT_EQ(entries[3].name, "brdr1.msk");
  imagelib::GxlLibrary library;
  // gxl_read_data works on an opened library record, so the open has to succeed before either read
  // below.
  ASSERT_EQ(imagelib::open_gxl_library(host_opener(), (dir + "/misc.gxl").c_str(), library),
            imagelib::KIT_OK);
  std::vector<uint8_t> stored;
  ASSERT_EQ(imagelib::gxl_read_data(library, "brdr1.pcx", stored), imagelib::KIT_OK);
  EXPECT_EQ(stored, border_pcx) << "a PCX file is stored as it is";
  ASSERT_EQ(imagelib::gxl_read_data(library, "brdr1.msk", stored), imagelib::KIT_OK);
  EXPECT_EQ(stored, mask_pcx) << "a mask file is stored as it is";

  std::string listing;
  ASSERT_EQ(run("list " + dir + "/misc.gxl", &listing), 0);
  for (const char* line : {"pod1.pcx", "pod1.msk", "brdr1.pcx", "brdr1.msk", "21x9", "37x23"}) {
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
  }
  EXPECT_NE(listing.find(std::to_string(mask_pcx.size()) + " bytes"), std::string::npos) << listing;

  for (const auto& [name, original] :
       {std::pair{"pod1.pcx", &pod.image}, std::pair{"POD1.MSK", &pod.mask},
        std::pair{"brdr1.pcx", &border}, std::pair{"brdr1.msk", &pod.mask}}) {
    // The names cover both cases and both kinds of entry; a mask is extracted to PNG like a
    // picture, and brdr1.msk must give back the sprite's mask.
    ASSERT_EQ(run("extract " + dir + "/misc.gxl " + name + " " + dir + "/out.png"), 0) << name;
    imagelib::Picture back;
    ASSERT_TRUE(png::read_palette_file(dir + "/out.png", back, error)) << error;
    EXPECT_EQ(back.width, original->width) << name;
    EXPECT_EQ(back.height, original->height) << name;
    EXPECT_EQ(back.pixels, original->pixels) << name;
    EXPECT_EQ(back.palette, original->palette) << name;
  }
}

TEST(Kvdlib, ReportsWhatIsWrongWithA16ColourLibrary) {
  const std::string dir = scratch_dir();
  std::string error;
  // The pixels run from 1 to 16, so only the one at (3, 3) is beyond 15, and a single such pixel
  // must make the build fail.
  ASSERT_TRUE(png::write_palette_file(
      dir + "/vga.png", make_picture(4, 4, [](int x, int y) { return x * 4 + y + 1; }), error));
  std::string output;
  EXPECT_EQ(run("build " + dir + "/new.gxl " + dir + "/vga.png", &output), 1);
  EXPECT_NE(output.find("a colour beyond 15"), std::string::npos) << output;
  // No picture.bmp is ever written, yet the message must be about the extension, not about a
  // missing file.
  EXPECT_EQ(run("build " + dir + "/new.gxl " + dir + "/picture.bmp", &output), 1);
  EXPECT_NE(output.find(".png, .pcx or .msk"), std::string::npos) << output;

  // A ".kvd" library takes no mask files.
  write_bytes(dir + "/pod1.msk",
              imagelib::encode_pcx16(picture16(2, 2, [](int, int) { return 0; })));
  // run() replaces the text in output on each call, so every search looks at the latest command's
  // message only.
  EXPECT_EQ(run("build " + dir + "/new.kvd " + dir + "/pod1.msk", &output), 1);
  EXPECT_NE(output.find("give .png or .pcx files"), std::string::npos) << output;

  // The 256-colour library's header is no 16-colour library's, and the other way round.
  write_bytes(dir + "/vga.gxl", library_bytes({}));
  // Each file holds a valid empty library of the other format. The wording expected follows the
  // file's extension, while the refusal comes from its header.
  EXPECT_EQ(run("list " + dir + "/vga.gxl", &output), 1);
  EXPECT_NE(output.find("not a 16-colour image library"), std::string::npos) << output;
  write_bytes(dir + "/ega.kvd", gxl_library_bytes({}));
  EXPECT_EQ(run("list " + dir + "/ega.kvd", &output), 1);
  EXPECT_NE(output.find("not an image library"), std::string::npos) << output;

  ASSERT_EQ(run("build " + dir + "/one.gxl " + dir + "/pod1.msk"), 0);
  // The library holds only pod1.msk, so asking for pod1.pcx must fail and not fall back to the
  // mask with the same base.
  EXPECT_EQ(run("extract " + dir + "/one.gxl pod1.pcx " + dir + "/a.png", &output), 1);
  EXPECT_NE(output.find("no picture of that name"), std::string::npos) << output;
  // A directory that promises more entries than the file holds.
  std::vector<uint8_t> cut = read_bytes(dir + "/one.gxl");
  // The count is stored low byte first, so changing this one byte turns a count of 1 into 9 while
  // the file keeps its length.
  cut[imagelib::GXL_OFFSET_COUNT] = 9;
  write_bytes(dir + "/cut.gxl", cut);
  EXPECT_EQ(run("list " + dir + "/cut.gxl", &output), 1);
  EXPECT_NE(output.find("cut short"), std::string::npos) << output;
}

}  // namespace
