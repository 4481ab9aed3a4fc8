// The 16-colour planar screen (mode 0Dh) in this test process: the card's registers through the
// ports, CPU writes and reads against the plane bytes, the mode set, the picture the window and
// the captures show, the console's text and the video pace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/console.h"
#include "platform/machine/capture.h"
#include "platform/machine/clock.h"
#include "platform/machine/ega.h"
#include "platform/machine/font.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/screen_render.h"
#include "platform/machine/video.h"
#include "tests/support/test_support.h"

namespace {

// Drives the emulated planar card in this process much as a program would: an index goes to one
// port and its value to the next, CPU bytes go through ega_write and ega_read, and the results are
// read back from plane memory, the palette, the picture or the clock. The machine is one shared
// object, started once for the suite, and the fixture sets mode 0Dh before each test so that
// planes and registers start from known values. The drawing helpers rely on those values, change a
// few registers and put them back, so a test that wants settings of its own makes them after its
// drawing.
void set_sequencer(uint8_t index, uint8_t value) {
  pc::out_port(0x3C4, index);
  pc::out_port(0x3C5, value);
}
void set_graphics(uint8_t index, uint8_t value) {
  pc::out_port(0x3CE, index);
  pc::out_port(0x3CF, value);
}
// Leaves this index selected, so a later bare access to port 3C5h reaches the same register.
uint8_t sequencer(uint8_t index) {
  pc::out_port(0x3C4, index);
  return pc::in_port(0x3C5);
}
uint8_t graphics(uint8_t index) {
  pc::out_port(0x3CE, index);
  return pc::in_port(0x3CF);
}

// Looks straight into plane memory, so the check neither loads the latches nor depends on the read
// map or read mode.
uint8_t plane_byte(int plane, int offset) { return pc::machine()->ega.planes[plane][offset]; }

// Each plane's byte at the offset, stored one plane at a time with the BIOS's settings.
void put_plane_bytes(uint16_t offset, const uint8_t (&bytes)[4]) {
  // Map mask bit p opens plane p: for plane 2 the mask is 04h and the other three planes keep
  // their byte. Write mode 0, a full bit mask and no set/reset must be in force, or something
  // other than the plain byte would be stored.
  for (int p = 0; p < 4; ++p) {
    set_sequencer(2, static_cast<uint8_t>(1 << p));
    pc::ega_write(offset, bytes[p]);
  }
  // Opens the four planes again, which plot and fill_screen count on, since they do not set the
  // map mask themselves.
  set_sequencer(2, 0x0F);
}

// Pixel (x, y) in colour 0..15 through write mode 2 and the bit mask, the rest of its byte kept
// by the latches the read loads.
void plot(int x, int y, uint8_t colour) {
  // A row is 40 bytes of eight pixels, the leftmost in the top bit. Pixel (100, 50) lies in byte
  // 50 * 40 + 12 = 2012, under the bit 80h >> 4 = 08h.
  const uint16_t offset = static_cast<uint16_t>(y * 40 + x / 8);
  set_graphics(5, 2);
  set_graphics(8, static_cast<uint8_t>(0x80 >> (x & 7)));
  // The value is dropped; the read is there to fill the latches. Without it the seven masked
  // pixels would be overwritten with whatever an earlier read had left.
  pc::ega_read(offset);
  pc::ega_write(offset, colour);
  // Back to write mode 0 and the full bit mask, as put_plane_bytes and fill_screen expect to find
  // them.
  set_graphics(5, 0);
  set_graphics(8, 0xFF);
}

// The whole screen in one colour through set/reset.
void fill_screen(uint8_t colour) {
  // With set/reset enabled in the four planes the CPU byte no longer matters: plane p gets FFh
  // where bit p of the colour is set, else 00h. Colour 5 fills planes 0 and 2 and clears 1 and 3.
  set_graphics(0, colour);
  set_graphics(1, 0x0F);
  for (int offset = 0; offset < 8000; ++offset) pc::ega_write(static_cast<uint16_t>(offset), 0);
  set_graphics(1, 0);
  set_graphics(0, 0);
}

uint8_t pixel(int x, int y) { return pc::ega_pixel(pc::machine()->ega, x, y); }

// Turns a number of paced bytes into clock counts at the current video pace. It multiplies before
// it divides to keep the fraction of a second; the largest count used here, 256000, stays far
// inside 64 bits.
uint64_t clocks_of_units(uint64_t units) {
  return pc::ns_to_clocks(units * 1000000000ull / pc::video_pace_bytes_per_second());
}

class EgaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  // The mode set clears planes, latches and registers, so no test depends on what the one before
  // it left in the shared machine.
  void SetUp() override { bios::set_video_mode(0x0D); }
};

TEST_F(EgaTest, WritesCombineTheCpuByteTheLatchesAndTheRegistersIntoThePlanes) {
  // The latches hold 0F F0 55 AA (read from another offset); the destination held 12 34 56 78.
  constexpr uint16_t LATCHED_AT = 100, WRITTEN_AT = 5000;
  // The register settings for one write, the CPU byte, and the byte expected afterwards in planes
  // 0 to 3.
  struct Case {
    const char* what;
    uint8_t map_mask, mode, set_reset, enable, rotate, bit_mask, value;
    uint8_t after[4];
  };
  // The order of the steps is rotate, then set/reset or the CPU byte, then the function with the
  // latches, then the bit mask. "Rotate by 1, then XOR" turns 03h into 81h, and 81h XOR the latch
  // 0Fh gives 8Eh in plane 0. "Bit mask F0h" takes the high half of 3Ch and the low half of the
  // latch 0Fh, which gives 3Fh.
  const Case cases[] = {
      {"replace, all planes", 0x0F, 0, 0, 0, 0x00, 0xFF, 0x3C, {0x3C, 0x3C, 0x3C, 0x3C}},
      {"map mask: planes 0 and 2", 0x05, 0, 0, 0, 0x00, 0xFF, 0x3C, {0x3C, 0x34, 0x3C, 0x78}},
      {"no plane enabled", 0x00, 0, 0, 0, 0x00, 0xFF, 0x3C, {0x12, 0x34, 0x56, 0x78}},
      {"set/reset, every plane", 0x0F, 0, 0x06, 0x0F, 0x00, 0xFF, 0x3C, {0x00, 0xFF, 0xFF, 0x00}},
      {"set/reset in planes 0, 1", 0x0F, 0, 0x01, 0x03, 0x00, 0xFF, 0x3C, {0xFF, 0x00, 0x3C, 0x3C}},
      {"set/reset not enabled", 0x0F, 0, 0x0F, 0x00, 0x00, 0xFF, 0x3C, {0x3C, 0x3C, 0x3C, 0x3C}},
      {"bit mask F0h", 0x0F, 0, 0, 0, 0x00, 0xF0, 0x3C, {0x3F, 0x30, 0x35, 0x3A}},
      {"bit mask 0: the latches", 0x0F, 0, 0, 0, 0x00, 0x00, 0x3C, {0x0F, 0xF0, 0x55, 0xAA}},
      {"AND", 0x0F, 0, 0, 0, 0x08, 0xFF, 0x3C, {0x0C, 0x30, 0x14, 0x28}},
      {"OR", 0x0F, 0, 0, 0, 0x10, 0xFF, 0x3C, {0x3F, 0xFC, 0x7D, 0xBE}},
      {"XOR", 0x0F, 0, 0, 0, 0x18, 0xFF, 0x3C, {0x33, 0xCC, 0x69, 0x96}},
      {"rotate right by 3", 0x0F, 0, 0, 0, 0x03, 0xFF, 0x81, {0x30, 0x30, 0x30, 0x30}},
      {"rotate by 1, then XOR", 0x0F, 0, 0, 0, 0x19, 0xFF, 0x03, {0x8E, 0x71, 0xD4, 0x2B}},
      {"set/reset is not rotated", 0x0F, 0, 0x05, 0x0F, 0x04, 0xFF, 0x81, {0xFF, 0x00, 0xFF, 0x00}},
      {"set/reset AND latches", 0x0F, 0, 0x03, 0x0F, 0x08, 0xFF, 0x00, {0x0F, 0xF0, 0x00, 0x00}},
      {"set/reset XOR, bit mask", 0x0F, 0, 0x0F, 0x0F, 0x18, 0x3C, 0x00, {0x33, 0xCC, 0x69, 0x96}},
      {"mode 1: the latches only", 0x0F, 1, 0, 0, 0x18, 0x00, 0x3C, {0x0F, 0xF0, 0x55, 0xAA}},
      {"mode 1 under the map mask", 0x06, 1, 0, 0, 0x00, 0xFF, 0x3C, {0x12, 0xF0, 0x55, 0x78}},
      {"mode 2: colour 6", 0x0F, 2, 0, 0, 0x00, 0xFF, 0x06, {0x00, 0xFF, 0xFF, 0x00}},
      {"mode 2: bits 0-3 only", 0x0F, 2, 0, 0, 0x00, 0xFF, 0xF9, {0xFF, 0x00, 0x00, 0xFF}},
      {"mode 2 under the bit mask", 0x0F, 2, 0, 0, 0x00, 0x0F, 0x05, {0x0F, 0xF0, 0x5F, 0xA0}},
      {"mode 2 OR the latches", 0x0F, 2, 0, 0, 0x10, 0xFF, 0x01, {0xFF, 0xF0, 0x55, 0xAA}},
      {"mode 2: no rotate, no s/r",
       0x0F,
       2,
       0x05,
       0x0F,
       0x02,
       0xFF,
       0x0A,
       {0x00, 0xFF, 0x00, 0xFF}},
      {"mode 2 under the map mask", 0x09, 2, 0, 0, 0x00, 0xFF, 0x0F, {0xFF, 0x34, 0x56, 0xFF}},
      {"mode 3 is not the card's", 0x0F, 3, 0, 0, 0x00, 0xFF, 0x3C, {0x12, 0x34, 0x56, 0x78}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the registers of the previous case, which put_plane_bytes needs, and zeroes the
    // neighbouring bytes that are checked below.
    bios::set_video_mode(0x0D);
    put_plane_bytes(LATCHED_AT, {0x0F, 0xF0, 0x55, 0xAA});
    put_plane_bytes(WRITTEN_AT, {0x12, 0x34, 0x56, 0x78});
    // Must come after both stores and from the other offset: the latches then differ from the
    // destination's old bytes, so a result shows which of the two it was made from.
    pc::ega_read(LATCHED_AT);
    set_sequencer(2, c.map_mask);
    set_graphics(5, c.mode);
    set_graphics(0, c.set_reset);
    set_graphics(1, c.enable);
    set_graphics(3, c.rotate);
    set_graphics(8, c.bit_mask);
    pc::ega_write(WRITTEN_AT, c.value);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(plane_byte(p, WRITTEN_AT), c.after[p]) << "plane " << p;
    // The write touched its own byte only.
    for (int p = 0; p < 4; ++p) {
      // The neighbours are still 0 from the mode set, so a write that spilled over to either side
      // would show.
      EXPECT_EQ(plane_byte(p, WRITTEN_AT - 1), 0) << "plane " << p;
      EXPECT_EQ(plane_byte(p, WRITTEN_AT + 1), 0) << "plane " << p;
    }
  }
}

// In read mode 1 a result bit is set where the pixel equals the compare value in the planes that
// take part. Colour 10 has planes 1 and 3 set, so the match is F0h AND AAh, without the bits of
// 0Fh and 55h, which is A0h. With planes 0 and 2 compared against 5 it is 0Fh AND 55h = 05h.
TEST_F(EgaTest, AReadLoadsTheLatchesAndGivesTheReadMapsPlaneOrTheColourMatch) {
  // Pixels of the byte, left to right: colours 10 6 10 6 9 5 9 5.
  put_plane_bytes(200, {0x0F, 0xF0, 0x55, 0xAA});
  struct Case {
    const char* what;
    uint8_t mode, read_map, compare, dont_care;
    uint8_t read;
  };
  // The first four cases are read mode 0, where the compare value plays no part; mode 08h turns
  // the colour match on, and there the read map plays none.
  const Case cases[] = {
      {"read map 0", 0x00, 0, 0, 0x0F, 0x0F},
      {"read map 1", 0x00, 1, 0, 0x0F, 0xF0},
      {"read map 2", 0x00, 2, 0, 0x0F, 0x55},
      {"read map 3", 0x00, 3, 0, 0x0F, 0xAA},
      {"colour 10 matched", 0x08, 0, 10, 0x0F, 0xA0},
      {"colour 6 matched", 0x08, 0, 6, 0x0F, 0x50},
      {"colour 9 matched", 0x08, 0, 9, 0x0F, 0x0A},
      {"colour 0 nowhere", 0x08, 0, 0, 0x0F, 0x00},
      {"plane 1 compared only", 0x08, 0, 2, 0x02, 0xF0},
      {"planes 0 and 2 compared, 1 and 3 not", 0x08, 0, 0x05, 0x05, 0x05},
      {"no plane compared: every pixel matches", 0x08, 0, 7, 0x00, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_graphics(5, c.mode);
    set_graphics(4, c.read_map);
    set_graphics(2, c.compare);
    set_graphics(7, c.dont_care);
    EXPECT_EQ(pc::ega_read(200), c.read);
  }
  set_graphics(5, 0);
  // The read above loaded the latches: write mode 1 copies the four bytes to another offset.
  set_graphics(5, 1);
  // The CPU byte 0 must be ignored in this mode. The latches hold the four plane bytes although
  // the last reads returned a colour match instead of a plane's byte.
  pc::ega_write(7999, 0);
  set_graphics(5, 0);
  const uint8_t copied[4] = {0x0F, 0xF0, 0x55, 0xAA};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(plane_byte(p, 7999), copied[p]) << "plane " << p;
}

// Bits a register does not have are dropped on the way in: FFh in the rotate register reads back
// as 1Fh, three bits of count and two of function.
TEST_F(EgaTest, TheRegistersReadBackWhatTheCardHolds) {
  struct Case {
    const char* what;
    uint16_t index_port;
    uint8_t index, written, read;
  };
  const Case cases[] = {
      {"map mask: four planes", 0x3C4, 2, 0xFF, 0x0F},
      {"set/reset", 0x3CE, 0, 0xF5, 0x05},
      {"enable set/reset", 0x3CE, 1, 0x3A, 0x0A},
      {"colour compare", 0x3CE, 2, 0x97, 0x07},
      {"rotate count and function", 0x3CE, 3, 0xFF, 0x1F},
      {"read map select", 0x3CE, 4, 0x07, 0x03},
      {"mode", 0x3CE, 5, 0x0A, 0x0A},
      {"colour don't care", 0x3CE, 7, 0xF3, 0x03},
      {"bit mask", 0x3CE, 8, 0xA5, 0xA5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::out_port(c.index_port, c.index);
    // The data port is the one just above the index port: 3C5h for 3C4h, 3CFh for 3CEh.
    pc::out_port(static_cast<uint16_t>(c.index_port + 1), c.written);
    EXPECT_EQ(pc::in_port(c.index_port), c.index);
    EXPECT_EQ(pc::in_port(static_cast<uint16_t>(c.index_port + 1)), c.read);
  }
  // Past the last register: the write goes nowhere, the read gives FFh.
  set_graphics(9, 0x12);
  // Read without choosing an index again, so that it meets register 9, which set_graphics has just
  // left selected.
  EXPECT_EQ(pc::in_port(0x3CF), 0xFF);
  // The last case of the table left A5h in the bit mask; it must still be there, or the write past
  // the end has landed in a neighbour. The map mask below is checked in the same way against the
  // 0Fh of the first case.
  EXPECT_EQ(graphics(8), 0xA5);
  set_sequencer(5, 0x00);
  EXPECT_EQ(pc::in_port(0x3C5), 0xFF);
  EXPECT_EQ(sequencer(2), 0x0F);
}

TEST_F(EgaTest, TheModeSetClearsThePlanesAndLoadsTheBiosValuesAndTheStandardColours) {
  pc::MachineState& m = *pc::machine();
  // Fills the 64 KB of each plane and not just the 8000 bytes on screen, because the clearing is
  // checked over that whole range.
  for (auto& plane : m.ega.planes) std::memset(plane, 0x5A, sizeof plane);
  set_sequencer(2, 0x03);
  // Each value differs from what the BIOS loads into that register, so a register left out by the
  // mode set cannot pass by chance.
  const uint8_t disturbed[9] = {0x0F, 0x0F, 0x0F, 0x1B, 0x02, 0x0A, 0x00, 0x01, 0x3C};
  for (uint8_t i = 0; i < 9; ++i) set_graphics(i, disturbed[i]);
  pc::ega_read(0);  // latches 5A
  uint8_t palette[768];
  // The value 33 occurs in none of the standard colours, whose parts are 0, 21, 42 and 63, so an
  // entry that was not loaded is noticed.
  std::memset(palette, 33, sizeof palette);
  pc::set_palette(palette);

  bios::set_video_mode(0x0D);
  EXPECT_EQ(bios::video_mode(), 0x0D);
  EXPECT_TRUE(pc::is_graphics_mode(bios::video_mode()));
  for (int p = 0; p < 4; ++p) {
    int set_bytes = 0;
    // Counted first and checked once, so that a plane left uncleared gives one message and not one
    // for each of its bytes.
    for (int offset = 0; offset < 65536; ++offset) set_bytes += plane_byte(p, offset) != 0;
    EXPECT_EQ(set_bytes, 0) << "plane " << p;
  }
  EXPECT_EQ(sequencer(2), 0x0F) << "map mask";
  const uint8_t bios_values[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
  for (uint8_t i = 0; i < 9; ++i) EXPECT_EQ(graphics(i), bios_values[i]) << "register " << int{i};
  // The latches are 0: an empty bit mask writes them.
  set_graphics(8, 0x00);
  // With the bit mask at 0 the FFh has no effect and the planes receive the latches; had the mode
  // set kept them, 5Ah would appear here.
  pc::ega_write(10, 0xFF);
  set_graphics(8, 0xFF);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(plane_byte(p, 10), 0) << "plane " << p;
  // Entries 0..15 are the sixteen standard colours.
  const uint8_t standard[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                   {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                   {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                   {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  pc::get_palette(palette);
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(palette[i * 3 + c], standard[i][c]) << "entry " << i;
}

TEST_F(EgaTest, TheCaptureShowsThePlanesThroughTheFirstSixteenPaletteEntries) {
  uint8_t palette[768];
  pc::get_palette(palette);
  palette[12 * 3 + 0] = 63;  // entry 12 changed: the picture follows the palette
  palette[12 * 3 + 1] = 0;
  palette[12 * 3 + 2] = 32;
  palette[16 * 3 + 0] = 63;  // entries past 15 are never shown
  pc::set_palette(palette);
  struct Dot {
    int x, y;
    uint8_t colour;
    uint32_t rgb;
  };
  // The dots cover both ends of one byte, the start of the next and the last pixel of the screen.
  // A palette part of 0..63 becomes value * 255 / 63: the changed entry 12, parts 63, 0 and 32,
  // gives FFh, 00h and 81h.
  const Dot dots[] = {
      {0, 0, 1, 0x0000AA},     {7, 0, 14, 0xFFFF55},   {8, 0, 15, 0xFFFFFF},
      {100, 50, 12, 0xFF0081}, {161, 99, 6, 0xAA5500}, {319, 199, 9, 0x5555FF},
  };
  for (const Dot& d : dots) plot(d.x, d.y, d.colour);
  // A byte past the screen's 8000 is kept but not shown.
  put_plane_bytes(8000, {0xFF, 0xFF, 0xFF, 0xFF});

  testkit::ScratchDir dir;
  pc::MachineState& m = *pc::machine();
  std::snprintf(m.capture_dir, sizeof m.capture_dir, "%s", dir.path().c_str());
  pc::capture_snap("planar");
  // Emptied again because the machine outlives this test, while the directory belongs to it.
  m.capture_dir[0] = 0;

  testkit::Image image;
  ASSERT_TRUE(testkit::read_png(dir.file("planar.png"), image));
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  EXPECT_FALSE(testkit::exists(dir.file("planar.txt")));
  int coloured = 0;
  for (uint32_t rgb : image.pixels) coloured += rgb != 0;
  // The six dots and nothing else: a plot that disturbed its neighbours, or the byte at 8000
  // coming into view, would raise the count.
  EXPECT_EQ(coloured, 6);
  for (const Dot& d : dots) {
    SCOPED_TRACE(d.colour);
    EXPECT_EQ(image.at(d.x, d.y), d.rgb) << d.x << "," << d.y;
  }
  // The window draws from the same picture.
  pc::ScreenImage shown;
  pc::render_screen(m, shown, true);
  EXPECT_EQ(shown.pixels, image.pixels);
}

// Runs the same steps and the same expectations in both modes, so the planar console is held to
// what the linear one does. The background colour 5 and one marker dot of colour 9 make the
// movement of a scroll visible.
TEST_F(EgaTest, ConsoleTextIsTheGridsCellsInTheTextColourAndScrollsAsIn13h) {
  struct Mode {
    const char* what;
    uint8_t mode;
  };
  const Mode modes[] = {{"13h", 0x13}, {"0Dh", 0x0D}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.what);
    bios::set_video_mode(mode.mode);
    pc::MachineState& m = *pc::machine();
    // Mode 13h has one byte a pixel in linear memory; in 0Dh the pixel has to be gathered from the
    // planes.
    auto colour_at = [&](int x, int y) -> uint8_t {
      return mode.mode == 0x13 ? m.vram[y * 320 + x] : pixel(x, y);
    };
    // The program's own settings in 0Dh: the console must neither use nor change them.
    auto expect_program_settings_kept = [&] {
      if (mode.mode != 0x0D) return;
      EXPECT_EQ(sequencer(2), 0x03);
      EXPECT_EQ(graphics(3), 0x18);
      EXPECT_EQ(graphics(5), 0x02);
      EXPECT_EQ(graphics(8), 0x0F);
    };
    if (mode.mode == 0x13) {
      std::memset(m.vram, 5, 64000);
      m.vram[100 * 320 + 13] = 9;
    } else {
      fill_screen(5);
      plot(13, 100, 9);
      // Set after the drawing, since fill_screen and plot need the default settings. These values
      // would spoil text drawn through them: a map mask of 03h, for one, keeps planes 2 and 3
      // closed.
      set_sequencer(2, 0x03);
      set_graphics(3, 0x18);
      set_graphics(5, 0x02);
      set_graphics(8, 0x0F);
    }
    // Console positions count from 1, so column 2, row 3 is the cell whose top left pixel is (8,
    // 16); the BIOS cursor checked below counts from 0.
    con::goto_xy(2, 3);
    con::put_string("A");
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool ink = pc::FONT_8X8['A'][y] & (0x80 >> x);
        EXPECT_EQ(colour_at(8 + x, 16 + y), ink ? 15 : 0) << x << "," << y;
      }
    // One pixel to the left and one to the right of the cell: the background must be untouched
    // there.
    EXPECT_EQ(colour_at(7, 16), 5);
    EXPECT_EQ(colour_at(16, 23), 5);
    EXPECT_EQ(bios::cursor_col(), 2);
    EXPECT_EQ(bios::cursor_row(), 2);
    expect_program_settings_kept();

    // The last column wraps; a line feed on the last row scrolls the screen one cell row.
    con::goto_xy(40, 25);
    // Written in the last cell, the letter wraps the cursor past row 25, which scrolls at once. It
    // was drawn at y = 192 and is therefore found at 184.
    con::put_string("B");
    EXPECT_EQ(bios::cursor_row(), 24);
    EXPECT_EQ(bios::cursor_col(), 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool ink = pc::FONT_8X8['B'][y] & (0x80 >> x);
        EXPECT_EQ(colour_at(312 + x, 184 + y), ink ? 15 : 0) << x << "," << y;
      }
    // The marker has moved up by eight rows from 100 to 92, and its old place has taken the
    // background from below.
    EXPECT_EQ(colour_at(13, 92), 9);
    EXPECT_EQ(colour_at(13, 100), 5);
    EXPECT_EQ(colour_at(0, 0), 5);
    int cleared = 0;
    for (int y = 192; y < 200; ++y)
      for (int x = 0; x < 320; ++x) cleared += colour_at(x, y) == 0;
    EXPECT_EQ(cleared, 320 * 8);

    // A scroll costs the time of 64000 bytes of mode 13h in both modes.
    const uint64_t before = pc::clock_now();
    // The cursor is on the last row after the wrap, so this line feed scrolls a second time and
    // the marker goes on from 92 to 84.
    con::put_string("\n");
    const uint64_t spent = pc::clock_now() - before;
    EXPECT_NEAR(static_cast<double>(spent), static_cast<double>(clocks_of_units(64000)),
                static_cast<double>(clocks_of_units(pc::EGA_PACE_CHARGE_UNITS) + 64));
    EXPECT_EQ(colour_at(13, 84), 9);
    expect_program_settings_kept();
  }
}

TEST_F(EgaTest, AByteCostsTwoUnitsAPlaneSoAFullColourScreenCostsA13hScreen) {
  // Four 13h screens of bytes as the measure.
  uint64_t before = pc::clock_now();
  // A count of bytes is charged to the clock without storing anything, which gives the pace of
  // mode 13h alone.
  for (int i = 0; i < 4; ++i) pc::video_written(64000);
  const uint64_t vga_screens = pc::clock_now() - before;

  struct Case {
    const char* what;
    uint8_t map_mask;
    uint64_t units;  // for four screens of bytes
  };
  // Four screens are 32000 bytes. With four planes open a byte costs 8 units, together 256000 = 4
  // * 64000; with two planes it costs 4, together 128000.
  const Case cases[] = {
      {"all four planes", 0x0F, 4 * 64000},
      {"two planes", 0x05, 2 * 64000},
      {"one plane", 0x08, 64000},
      {"no plane", 0x00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_sequencer(2, c.map_mask);
    const uint32_t seq = pc::machine()->video_seq.load();
    before = pc::clock_now();
    for (int i = 0; i < 4; ++i)
      for (int offset = 0; offset < 8000; ++offset)
        pc::ega_write(static_cast<uint16_t>(offset), 0xFF);
    const uint64_t spent = pc::clock_now() - before;
    // Charged in pieces: what is still gathering, and a clock a piece rounded off.
    const double slack = static_cast<double>(clocks_of_units(pc::EGA_PACE_CHARGE_UNITS) +
                                             c.units / pc::EGA_PACE_CHARGE_UNITS + 2);
    EXPECT_NEAR(static_cast<double>(spent), static_cast<double>(clocks_of_units(c.units)), slack);
    if (c.map_mask == 0x0F) {
      EXPECT_NEAR(static_cast<double>(spent), static_cast<double>(vga_screens), slack);
    }
    // With no plane open nothing is stored, so the picture's sequence number must stand still as
    // well.
    EXPECT_EQ(pc::machine()->video_seq.load() != seq, c.map_mask != 0);
    // Every stored byte tells the window at once, charged yet or not.
    for (uint16_t offset = 0; offset < 10; ++offset) {
      const uint32_t seen = pc::machine()->video_seq.load();
      pc::ega_write(offset, 0x0F);
      EXPECT_EQ(pc::machine()->video_seq.load() != seen, c.map_mask != 0) << offset;
    }
  }
}

}  // namespace
