// The display type and mode, library records and the palettes of the 16-colour kit.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit4_fixture.h"
#include "platform/kit4/kit4.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

namespace {

using namespace kit4_test;

using Kit4Library = Kit4Test;

// The steps build on each other: a display type is chosen before a graphics mode is asked for, and
// each later check starts from the mode the step before it left. Moving a mode change would alter
// what the checks after it prove.
TEST_F(Kit4Library, DisplayTypeAndModesGoThroughTheBiosModeSet) {
  ASSERT_EQ(kit4::set_display_type(2), 0);
  ASSERT_EQ(kit4::set_mode(1), 0);
  EXPECT_EQ(bios::video_mode(), pc::MODE_EGA);
  // The mode set's registers and cleared planes.
  EXPECT_EQ(registers().sequencer[pc::SEQ_MAP_MASK], 0x0F);
  EXPECT_EQ(registers().graphics[pc::GC_BIT_MASK], 0xFF);

  // Already in 0Dh (a program before this one set it): nothing is cleared.
  pc::machine()->ega.planes[2][123] = 0x5A;
  // The marker was stored straight into the plane array, so no map mask or write mode could alter
  // it. It has to survive this repeated request and be gone only after the trip through text mode
  // below.
  ASSERT_EQ(kit4::set_mode(1), 0);
  EXPECT_EQ(pc::machine()->ega.planes[2][123], 0x5A);

  // Text mode is set every time.
  ASSERT_EQ(kit4::set_mode(0), 0);
  EXPECT_EQ(bios::video_mode(), pc::MODE_TEXT);
  ASSERT_EQ(kit4::set_mode(1), 0);
  EXPECT_EQ(bios::video_mode(), pc::MODE_EGA);
  EXPECT_EQ(pc::machine()->ega.planes[2][123], 0) << "the mode set from text clears the planes";

  struct Case {
    const char* what;
    std::function<int16_t()> call;
  };
  // Each call is wrapped in a function so that it runs inside the loop, not while the table is
  // built. Graphics mode is active by then, so the mode check after each refusal would notice a
  // switch to text.
  const Case refused[] = {
      {"display type VGA", [] { return kit4::set_display_type(8); }},
      {"display type 0", [] { return kit4::set_display_type(0); }},
      {"mode 2", [] { return kit4::set_mode(2); }},
      {"mode -1", [] { return kit4::set_mode(-1); }},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), kit4::KIT_BAD_ARGUMENT);
    EXPECT_EQ(bios::video_mode(), pc::MODE_EGA);
  }
  // A refused display type leaves the one chosen.
  ASSERT_EQ(kit4::set_mode(0), 0);
  // Going through text first makes this a real mode set. Asked for while already in graphics, it
  // would leave the mode as it was and say little about the display type still in force.
  ASSERT_EQ(kit4::set_mode(1), 0);
  EXPECT_EQ(bios::video_mode(), pc::MODE_EGA);
}

// The three pictures have widths 9, 5 and 2, so the width of a loaded image tells which entry was
// found. The last two names differ only in case, which makes them duplicates to the lookup.
TEST_F(Kit4Library, ARecordFindsEachPictureOfItsDirectoryByName) {
  const auto a = busy_picture16(9, 4);
  const auto b = picture16(5, 3, [](int x, int y) { return 15 - (x + y); });
  const auto twin = picture16(2, 2, [](int, int) { return 1; });
  library("w3-lscp.gxl", {entry("ICEM1.PCX", a), entry("icem2.pcx", b), entry("ICEM2.PCX", twin)});

  // A DOS name: capitals and "./" reach the same file of the current directory.
  for (const char* name : {"w3-lscp.gxl", "./w3-lscp.gxl", "W3-LSCP.GXL"}) {
    SCOPED_TRACE(name);
    kit4::Library lib;
    ASSERT_EQ(kit4::open_library(name, lib), 0);
    EXPECT_TRUE(lib.is_open());
    EXPECT_EQ(lib.file.directory.size(), 3u);
    struct Find {
      const char* image;
      const imagelib::Picture* want;  // nullptr: not found
    };
    const Find finds[] = {{"icem1.pcx", &a},
                          {"ICEM1.PCX", &a},
                          {"Icem1.Pcx", &a},
                          // Of two entries of one name the first wins.
                          {"icem2.pcx", &b},
                          {"ICEM2.PCX", &b},
                          {"icem3.pcx", nullptr},
                          {"icem1", nullptr}};
    for (const Find& f : finds) {
      SCOPED_TRACE(f.image);
      uint8_t* buffer = nullptr;
      // The pointer starts out null, so the not-found branch can also check that a failed load
      // hands nothing back.
      const int16_t result = kit4::load_image(lib, f.image, buffer);
      if (f.want == nullptr) {
        EXPECT_EQ(result, imagelib::KIT_NOT_FOUND);
        EXPECT_EQ(buffer, nullptr);
        continue;
      }
      ASSERT_EQ(result, 0);
      EXPECT_EQ(imagelib::pcx_width(buffer), f.want->width);
      // The expected pixels are stored row after row, so index width + 1 is pixel (1, 1). It is 5
      // + 3 + 0 = 8 in the first picture, 15 - 2 = 13 in the second and 1 in the twin.
      EXPECT_EQ(buffer_pixel(buffer, 1, 1), f.want->pixels[f.want->width + 1]);
      // Each loaded image must be freed, because the fixture's TearDown compares the largest free
      // block with the one at the start.
      EXPECT_EQ(kit4::free_image(buffer), 0);
    }
    EXPECT_EQ(kit4::close_library(lib), 0);
    EXPECT_FALSE(lib.is_open());
    // A closed record finds nothing and cannot be closed again.
    uint8_t* buffer = nullptr;
    EXPECT_EQ(kit4::load_image(lib, "icem1.pcx", buffer), kit4::KIT_BAD_ARGUMENT);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(kit4::close_library(lib), kit4::KIT_BAD_ARGUMENT);
  }
}

TEST_F(Kit4Library, AnOpenThatFailsLeavesTheRecordItHad) {
  library("misc.gxl", {entry("pod1.pcx", busy_picture16(6, 6))});
  const std::vector<uint8_t> good = [&] {
    std::ifstream in(dir_->file("misc.gxl"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  // Opening the stream truncates an earlier "bad.gxl", so a shortened copy keeps no tail of a
  // longer one. The stream closes when the lambda returns, which puts the bytes in the file before
  // the kit opens it.
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_->file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  };
  struct Case {
    const char* what;
    std::string name;                                   // what the game opens
    // Null means that no file is written for the case and the name is tried as it stands.
    std::function<void(std::vector<uint8_t>&)> damage;  // of a copy written as "bad.gxl"
    int16_t result;
  };
  // This path leads to a library that exists, so its refusal comes from the form of the name and
  // not from a missing file.
  const std::string host_path = dir_->file("misc.gxl");
  // The two cuts fall on either side of the 128-byte header: 100 bytes end inside it, while 128 +
  // 20 keep it whole and stop in the directory, which gives a different error.
  const Case cases[] = {
      {"no such library", "absent.gxl", nullptr, imagelib::KIT_CANNOT_OPEN},
      {"a host path, not a DOS name", host_path, nullptr, imagelib::KIT_CANNOT_OPEN},
      {"a directory part", "../misc.gxl", nullptr, imagelib::KIT_CANNOT_OPEN},
      {"bad header word", "bad.gxl", [](auto& b) { b[1] = 0xCB; }, imagelib::KIT_BAD_LIBRARY},
      {"a 256-colour library", "bad.gxl",
       [](auto& b) {
         b[0] = 0x70;
         b[1] = 0;
       },
       imagelib::KIT_BAD_LIBRARY},
      {"header cut short", "bad.gxl", [](auto& b) { b.resize(100); }, imagelib::KIT_BAD_LIBRARY},
      {"directory cut short", "bad.gxl", [](auto& b) { b.resize(128 + 20); },
       imagelib::KIT_SHORT_READ},
      {"intact copy", "bad.gxl", [](auto&) {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.damage) {
      // Damage is done to a fresh copy each time, so it does not add up from case to case.
      std::vector<uint8_t> bytes = good;
      c.damage(bytes);
      write("bad.gxl", bytes);
    }
    kit4::Library lib;
    ASSERT_EQ(kit4::open_library("misc.gxl", lib), 0);
    EXPECT_EQ(kit4::open_library(c.name.c_str(), lib), c.result);
    // Failed: still the first library, open and usable; opened: the new one.
    ASSERT_TRUE(lib.is_open());
    EXPECT_EQ(lib.name, c.result == 0 ? c.name : std::string("misc.gxl"));
    uint8_t* buffer = nullptr;
    // The intact copy holds the same picture, so this load must work whichever library the record
    // ended up with.
    ASSERT_EQ(kit4::load_image(lib, "pod1.pcx", buffer), 0);
    EXPECT_EQ(kit4::free_image(buffer), 0);
    EXPECT_EQ(kit4::close_library(lib), 0);
  }
  kit4::Library lib;
  EXPECT_EQ(kit4::open_library(nullptr, lib), kit4::KIT_BAD_ARGUMENT);
  EXPECT_FALSE(lib.is_open());
}

TEST_F(Kit4Library, PaletteIsTheHeadersSixteenColoursAndLoadsEntries0To15) {
  auto p = busy_picture16(8, 2);
  const uint8_t colours[48] = {0,   1,   2,   3,   4,   255, 254, 253, 252, 128, 129, 130,
                               131, 63,  64,  65,  66,  67,  200, 100, 50,  25,  12,  6,
                               170, 85,  171, 86,  172, 87,  7,   8,   9,   10,  11,  12,
                               240, 241, 242, 243, 244, 245, 15,  16,  17,  18,  19,  20};
  // The colours must be in place before entry() encodes the picture, since the library stores the
  // encoded bytes.
  std::memcpy(p.palette.data(), colours, sizeof colours);
  library("misc.gxl", {entry("sights.pcx", p)});
  kit4::Library lib;
  ASSERT_EQ(kit4::open_library("misc.gxl", lib), 0);

  uint8_t palette[48];
  // No test colour equals 0xEE, so a byte that read_palette left unwritten would fail the
  // comparison.
  std::memset(palette, 0xEE, sizeof palette);
  ASSERT_EQ(kit4::read_palette(lib, "SIGHTS.PCX", palette), 0);
  EXPECT_EQ(0, std::memcmp(palette, colours, sizeof colours)) << "8-bit values, as stored";

  // What the DAC held before: entries 16..255 stay.
  uint8_t before[768];
  // The remainder keeps each value within the DAC's six bits, 0..63. At bytes 3, 5, 9 and 14 it
  // gives 21, 35, 63 and 34, none of them the value expected there later, so a set that did
  // nothing could not pass.
  for (int i = 0; i < 768; ++i) before[i] = static_cast<uint8_t>((i * 7) % 64);
  pc::set_palette(before);
  ASSERT_EQ(kit4::set_palette(palette), 0);
  uint8_t dac[768];
  pc::get_palette(dac);
  for (int i = 0; i < 768; ++i) {
    SCOPED_TRACE(i);
    // Sixteen entries of three bytes end at byte 48. Below it the 8-bit value loses its two low
    // bits, as in 131 >> 2 = 32; from there on the earlier contents must remain.
    EXPECT_EQ(dac[i], i < 48 ? colours[i] >> 2 : before[i]);
  }
  // Spot checks of the cut: 255 -> 63, 64 -> 16, 3 -> 0, 128 -> 32.
  EXPECT_EQ(dac[5], 63);
  EXPECT_EQ(dac[14], 16);
  EXPECT_EQ(dac[3], 0);
  EXPECT_EQ(dac[9], 32);

  // Failures leave the palette buffer and the DAC as they were.
  struct Case {
    const char* what;
    std::function<int16_t()> call;
    int16_t result;
  };
  kit4::Library closed;
  uint8_t untouched[48];
  std::memset(untouched, 0xEE, sizeof untouched);
  const Case cases[] = {
      {"missing picture", [&] { return kit4::read_palette(lib, "sight.pcx", untouched); },
       imagelib::KIT_NOT_FOUND},
      {"closed record", [&] { return kit4::read_palette(closed, "sights.pcx", untouched); },
       kit4::KIT_BAD_ARGUMENT},
      {"no palette buffer", [&] { return kit4::read_palette(lib, "sights.pcx", nullptr); },
       kit4::KIT_BAD_ARGUMENT},
      {"no image name", [&] { return kit4::read_palette(lib, nullptr, untouched); },
       kit4::KIT_BAD_ARGUMENT},
      {"no palette to set", [] { return kit4::set_palette(nullptr); }, kit4::KIT_BAD_ARGUMENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.result);
    for (uint8_t v : untouched) ASSERT_EQ(v, 0xEE);
    uint8_t now[768];
    pc::get_palette(now);
    // The reference is the DAC as read after the successful set, so a failing call may neither
    // load new colours nor bring back the older ones.
    EXPECT_EQ(0, std::memcmp(now, dac, sizeof now));
  }
  // A result of 0 also shows that the failed reads left the record open.
  EXPECT_EQ(kit4::close_library(lib), 0);
}

}  // namespace
