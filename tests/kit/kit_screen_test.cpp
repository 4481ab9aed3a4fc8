// The kit's display side: modes, palettes, pictures and buffer rectangles on the screen.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library_writer.h"
#include "kit_fixture.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"

namespace {

using namespace kit_test;

using KitScreen = KitTest;

// Checks what the kit puts on the display by comparing the whole 64K video segment with an
// expected copy. The usual course is to fill the segment with noise values 251..255, copy it,
// write the expected pixels into the copy, make the kit call and compare, so a stray write on or
// off the screen fails the test. The noise step also selects the display type and graphics mode
// that the drawing calls rely on.
TEST_F(KitScreen, TextModeThenGraphicsModeClearsTheScreen) {
  noise_screen();
  ASSERT_EQ(kit::pcx_set_mode(0), 0);
  EXPECT_EQ(bios::video_mode(), 0x03);
  ASSERT_EQ(kit::pcx_set_mode(1), 0);
  EXPECT_EQ(bios::video_mode(), 0x13);
  const std::vector<uint8_t> s = screen();
  for (int i = 0; i < SCREEN_BYTES; ++i) ASSERT_EQ(s[i], 0) << i;
}

TEST_F(KitScreen, GraphicsModeLeftByAnotherProgramIsNotSetAgain) {
  noise_screen();
  // The machine is in mode 13h as an earlier program of the chain left it.
  ASSERT_EQ(bios::video_mode(), 0x13);
  const std::vector<uint8_t> before = screen();
  // Asking for the mode already set must keep the picture; a clear happens just on the change from
  // text mode, as the test above has it.
  ASSERT_EQ(kit::pcx_set_mode(1), 0);
  EXPECT_EQ(screen(), before);
}

TEST_F(KitScreen, UnknownDisplayTypeOrModeIsRefused) {
  EXPECT_EQ(kit::pcx_set_display_type(2), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_set_mode(2), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_set_display_type(8), 0);
}

TEST_F(KitScreen, LibraryPictureLandsAtItsPlaceAndNothingElseChanges) {
  const auto p = busy_picture(37, 23);  // odd width: the padding column is not drawn
  library("misc.kvd", "brdr1.pcx", p);
  noise_screen();
  std::vector<uint8_t> want = screen();
  // Rows in the file are 38 bytes for 37 pixels, so a draw that took the padding byte as a pixel
  // would change screen column 47.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) want[(20 + y) * 320 + 10 + x] = p.pixels[y * 37 + x];
  ASSERT_EQ(kit::pcx_show_library_image("./misc.kvd", "brdr1.pcx", 10, 20, 0), 0);
  EXPECT_EQ(screen(), want);
}

TEST_F(KitScreen, LibraryPictureIsCutAtTheScreenEdges) {
  const auto p = busy_picture(40, 30);
  library("misc.kvd", "big.pcx", p);
  // At (300, 190) 20 columns and 10 rows remain. At (-5, -7) the screen's corner shows picture
  // pixel (5, 7), so the cut must skip source pixels and not shift the picture.
  for (const auto& [px, py] : {std::pair{300, 190}, std::pair{-5, -7}}) {
    noise_screen();
    std::vector<uint8_t> want = screen();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        if (px + x >= 0 && px + x < 320 && py + y >= 0 && py + y < 200)
          want[(py + y) * 320 + px + x] = p.pixels[y * 40 + x];
    ASSERT_EQ(kit::pcx_show_library_image("misc.kvd", "big.pcx", static_cast<int16_t>(px),
                                          static_cast<int16_t>(py), 0), 0);
    EXPECT_EQ(screen(), want) << px << "," << py;
  }
}

TEST_F(KitScreen, PaletteIsReadInSixBitsAndLoaded) {
  const auto p = busy_picture(4, 4);
  library("misc.kvd", "menu.pcx", p);
  uint8_t palette[768];
  ASSERT_EQ(kit::pcx_read_library_palette(8, "./misc.kvd", "menu.pcx", palette), 0);
  // Eight bits become six by dropping the low two, as the VGA DAC takes them: 255 gives 63, 200
  // gives 50.
  for (int i = 0; i < 768; ++i) ASSERT_EQ(palette[i], p.palette[i] >> 2) << i;
  ASSERT_EQ(kit::pcx_set_palette(palette), 0);
  uint8_t dac[768];
  pc::get_palette(dac);
  EXPECT_EQ(0, std::memcmp(dac, palette, 768));
}

TEST_F(KitScreen, HeaderIsTheFilesFirst128Bytes) {
  const auto pcx = imagelib::encode_pcx(busy_picture(45, 27));
  library("bridge.kvd", {{"sights.pcx", pcx}});
  uint8_t header[128];
  ASSERT_EQ(kit::pcx_read_library_header("./bridge.kvd", "sights.pcx", header), 0);
  EXPECT_EQ(0, std::memcmp(header, pcx.data(), 128));
}

TEST_F(KitScreen, BufferRectangleIsCopiedOpaque) {
  const auto p = picture(45, 27, [](int x, int y) { return (x + y) % 3 == 0 ? 0 : 1 + x + 45 * y % 200; });
  library("bridge.kvd", "sights.pcx", p);
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 45, 27), 0);
  ASSERT_EQ(kit::pcx_load_library_image("./bridge.kvd", "sights.pcx", buffer), 0);
  noise_screen();
  std::vector<uint8_t> want = screen();
  // Both corners are inclusive: 100..112 by 50..60 is 13 x 11 pixels. Source pixel (2, 4) is 0 and
  // must still replace the noise, as 0 is not transparent here.
  for (int k = 0; k <= 10; ++k)
    for (int i = 0; i <= 12; ++i) want[(50 + k) * 320 + 100 + i] = p.pixels[(3 + k) * 45 + 2 + i];
  ASSERT_EQ(kit::pcx_show_buffer_rect(buffer, 2, 3, 100, 50, 112, 60, 0), 0);
  EXPECT_EQ(screen(), want);
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

TEST_F(KitScreen, BufferRectangleIsUnclippedButStaysOnTheScreen) {
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 320, 200), 0);
  for (int i = 0; i < 320 * 200; ++i) buffer[128 + i] = static_cast<uint8_t>(1 + i % 200);
  noise_screen();
  std::vector<uint8_t> want = screen();
  // Columns 310..329 of row 10: the last ten run on into row 11, as screen offsets do.
  for (int i = 0; i < 20; ++i) want[10 * 320 + 310 + i] = buffer[128 + i];
  // Rows 195..260: only rows up to 199 exist; the off-screen bytes stay.
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < 320; ++i) want[(195 + k) * 320 + i] = buffer[128 + k * 320 + i];
  // The rectangle starts at offset 10 * 320 + 310 = 3510 and row 11 begins at 3520, so its last
  // ten pixels land in columns 0..9 there.
  ASSERT_EQ(kit::pcx_show_buffer_rect(buffer, 0, 0, 310, 10, 329, 10, 0), 0);
  // The segment has 1536 more bytes after the screen's 64000, so a limit at the segment's end
  // would be too late.
  ASSERT_EQ(kit::pcx_show_buffer_rect(buffer, 0, 0, 0, 195, 319, 260, 0), 0);
  EXPECT_EQ(screen(), want);
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

}  // namespace
