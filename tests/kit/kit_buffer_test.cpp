// Image buffers: their size and layout, loading, freeing, and what broken input does to them.
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library.h"
#include "format/image_library_writer.h"
#include "format/pcx_codec.h"
#include "kit_fixture.h"
#include "platform/dos/memory.h"
#include "platform/kit/kit.h"

namespace {

using namespace kit_test;

using KitBuffer = KitTest;

// Takes the kit's image buffers from creation through loading and showing to freeing, on real
// blocks of the arena. A buffer is one block: a 128-byte picture header, rows at an even stride,
// then slack, so pixels are indexed from byte 128. Pictures are written into a library in the
// scratch directory and read back, and a table of damaged ones drives a single parameterised test.
// The fixture compares the largest free block before and after, so each test must free its
// buffers.
TEST_F(KitBuffer, CreatedBufferHasTheKitsSizeAndItsOwnHeader) {
  const int32_t free_before = kit::pcx_largest_free_block(1);
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 45, 27), 0);
  ASSERT_NE(buffer, nullptr);
  // 45 / 8 + 2 is 7 groups of 8 bytes, so a row is given 56 bytes though its stride is 46: 56 * 27
  // + 128 = 1640, the last 270 of them slack.
  EXPECT_EQ(dos::far_block_size(buffer), static_cast<uint32_t>((45 / 8 + 2) * 8 * 27 + 128));
  EXPECT_LT(kit::pcx_largest_free_block(1), free_before);
  EXPECT_EQ(imagelib::pcx_width(buffer), 45);
  EXPECT_EQ(imagelib::pcx_height(buffer), 27);
  EXPECT_EQ(imagelib::pcx_bytes_per_line(buffer), 46);
  for (uint32_t i = 128; i < dos::far_block_size(buffer); ++i) ASSERT_EQ(buffer[i], 0) << i;
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
  EXPECT_EQ(kit::pcx_largest_free_block(1), free_before);
}

TEST_F(KitBuffer, FullScreenBufferKeepsItsPixelsInTheFirst64K) {
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 320, 200), 0);
  // 42 * 8 * 200 + 128 is more than 64K, but header and pixels end at byte 128 + 64000 = 64128, so
  // just slack lies beyond the first 65536 bytes.
  EXPECT_EQ(dos::far_block_size(buffer), 67328u);
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

TEST_F(KitBuffer, LoadCopiesTheHeaderAndRowsAtBytesPerLine) {
  const auto p = busy_picture(17, 7);
  const auto pcx = imagelib::encode_pcx(p);
  library("bridge.kvd", {{"left.pcx", pcx}});
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 17, 7), 0);
  ASSERT_EQ(kit::pcx_load_library_image("./bridge.kvd", "left.pcx", buffer), 0);
  EXPECT_EQ(0, std::memcmp(buffer, pcx.data(), 128));
  // Width 17 is odd: buffer rows are 18 bytes apart while the source picture is packed at 17.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 17; ++x) ASSERT_EQ(buffer[128 + y * 18 + x], p.pixels[y * 17 + x]);
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

TEST_F(KitBuffer, APictureOfTheBuffersSizeFitsTheExistingBuffer) {
  // A stage loads its scene picture into the background buffer it already has.
  const auto p = busy_picture(320, 200);
  library("w1-lscp.kvd", "stcomp.pcx", p);
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 320, 200), 0);
  ASSERT_EQ(kit::pcx_load_library_image("./w1-lscp.kvd", "stcomp.pcx", buffer), 0);
  EXPECT_EQ(0, std::memcmp(buffer + 128, p.pixels.data(), p.pixels.size()));
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

TEST_F(KitBuffer, FreeingSomethingThatIsNoBufferIsRefused) {
  uint8_t local[256] = {};
  EXPECT_EQ(kit::pcx_free_buffer(nullptr), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_free_buffer(local), kit::KIT_BAD_ARGUMENT);
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 16, 16), 0);
  // An address inside a live block is refused too, and the refusal must leave the block intact,
  // since freeing it by its real start still has to succeed.
  EXPECT_EQ(kit::pcx_free_buffer(buffer + 16), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

// Broken input to the buffer operations: the result, and every output as it was.
struct BufferCase {
  const char* what;
  int buffer_width, buffer_height;  // of the buffer the picture is loaded into
  std::function<void(std::vector<uint8_t>& pcx)> damage;
  // Kept apart from the show result because a load is also bounded by the buffer: 24 x 16 needs
  // 512 bytes and an 8 x 8 buffer has 320, yet the same picture can be shown.
  int16_t load_result;
  int16_t show_result;  // pcx_show_library_image of the same picture at (300, 190)
};

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.what; }

void set16(std::vector<uint8_t>& pcx, int at, int value) {
  imagelib::write_le16(&pcx.at(at), static_cast<uint16_t>(value));
}

// The 24 x 16 buffer is (3 + 2) * 8 * 16 + 128 = 768 bytes. A YMAX of 26 means 27 rows of 24
// bytes, 776 with the header, the smallest height that exceeds the block; 26 rows would take 752.
const BufferCase BUFFER_CASES[] = {
    {"intact", 24, 16, nullptr, 0, 0},
    {"picture larger than the buffer", 8, 8, nullptr, kit::KIT_NO_MEMORY, 0},
    {"header height beyond the buffer",  24, 16,
     [](auto& p) { set16(p, imagelib::PCX_OFFSET_YMAX, 26); }, kit::KIT_NO_MEMORY, 0},
    {"huge header sizes", 24, 16,
     [](auto& p) {
       // With an origin of 0 these ask for 32767 x 32767 pixels. The picture would not fit the
       // buffer either, but the result expected is the short read, not the lack of room.
       set16(p, imagelib::PCX_OFFSET_XMAX, 32766);
       set16(p, imagelib::PCX_OFFSET_YMAX, 32766);
       set16(p, imagelib::PCX_OFFSET_BYTES_PER_LINE, 32766);
     },
     imagelib::KIT_SHORT_READ, imagelib::KIT_SHORT_READ},
    {"rows cut short", 24, 16, [](auto& p) { p.resize(128 + 10); }, imagelib::KIT_SHORT_READ,
     imagelib::KIT_SHORT_READ},
    {"header cut short", 24, 16, [](auto& p) { p.resize(100); }, imagelib::KIT_SHORT_READ,
     imagelib::KIT_SHORT_READ},
    {"not a PCX picture", 24, 16, [](auto& p) { p[0] = 0x0B; }, imagelib::KIT_NOT_PCX,
     imagelib::KIT_NOT_PCX},
    {"negative height", 24, 16, [](auto& p) { set16(p, imagelib::PCX_OFFSET_YMAX, -3); }, 0, 0},
    {"a run past the last row", 24, 16,
     [](auto& p) {
       // The last row's run of 24 (D8h 09h) becomes a run of 63: it is cut at the picture's end.
       const size_t palette_at = p.size() - imagelib::PALETTE_TRAILER_BYTES;
       // Guards the patch below: D8h is C0h + 24 and FFh is C0h + 63, so the changed run asks for
       // 39 pixels more than the last row has.
       ASSERT_EQ(p[palette_at - 2], 0xD8);
       p[palette_at - 2] = 0xFF;
     },
     0, 0},
};

class KitBufferBadInput : public KitTest, public testing::WithParamInterface<BufferCase> {};

TEST_P(KitBufferBadInput, BuffersAndScreenNeverTakeMoreThanFits) {
  const BufferCase& c = GetParam();
  // 24 x 16 with a last row of one colour, so that its last byte can turn into a run.
  auto pcx = imagelib::encode_pcx(picture(24, 16, [](int x, int y) { return y == 15 ? 9 : 1 + x + y; }));
  if (c.damage) c.damage(pcx);
  library("misc.kvd", {{"pod1.pcx", pcx}});

  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, static_cast<int16_t>(c.buffer_width),
                                   static_cast<int16_t>(c.buffer_height)), 0);
  const uint32_t size = dos::far_block_size(buffer);
  for (uint32_t i = 128; i < size; ++i) buffer[i] = 0xEE;
  const std::vector<uint8_t> before(buffer, buffer + size);
  // The arena's next block starts right behind this one: it must stay as it was.
  const int32_t free_after_create = kit::pcx_largest_free_block(1);

  const int16_t load = kit::pcx_load_library_image("./misc.kvd", "pod1.pcx", buffer);
  EXPECT_EQ(load, c.load_result) << c.what;
  if (load != 0) {
    // A failed load must not have changed even the header, so whatever can fail has to fail before
    // the first byte goes into the buffer.
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + size), before) << c.what;
  } else {
    EXPECT_EQ(0, std::memcmp(buffer, pcx.data(), 128)) << c.what;
  }
  EXPECT_EQ(kit::pcx_largest_free_block(1), free_after_create) << c.what;

  noise_screen();
  std::vector<uint8_t> screen_before = screen();
  const int16_t show = kit::pcx_show_library_image("misc.kvd", "pod1.pcx", 300, 190, 0);
  EXPECT_EQ(show, c.show_result) << c.what;
  const std::vector<uint8_t> after = screen();
  for (int i = 0; i < pc::VGA_SEGMENT_SIZE; ++i) {
    const int x = i % 320, y = i / 320;
    // The offset test is needed beside y: bytes from 64000 up count as rows 200 and more, which
    // pass y >= 190 though they are off the screen. Pixels inside the rectangle are not compared.
    const bool inside = i < SCREEN_BYTES && x >= 300 && y >= 190;
    if (show != 0 || !inside) {
      ASSERT_EQ(after[i], screen_before[i]) << c.what << " byte " << i;
    }
  }
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KitBufferBadInput, testing::ValuesIn(BUFFER_CASES));

TEST_F(KitBuffer, SizesTheArenaCannotGiveLeaveTheOutPointer) {
  // Compared and not dereferenced; being non-null, it also reveals a call that clears the pointer
  // when it fails.
  uint8_t* const sentinel = reinterpret_cast<uint8_t*>(0x1234);
  uint8_t* out = sentinel;
  EXPECT_EQ(kit::pcx_create_buffer(1, &out, 8, 0, 10), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_create_buffer(1, &out, 8, -320, 200), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_create_buffer(1, &out, 8, 320, -1), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_create_buffer(2, &out, 8, 16, 16), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_create_buffer(1, &out, 8, 32767, 32767), kit::KIT_NO_MEMORY);
  EXPECT_EQ(out, sentinel);
}

TEST_F(KitBuffer, BufferRectangleReadsNothingOutsideTheBlock) {
  uint8_t* buffer = nullptr;
  ASSERT_EQ(kit::pcx_create_buffer(1, &buffer, 8, 16, 4), 0);  // 4 * 8 * 4 + 128 bytes
  const uint32_t size = dos::far_block_size(buffer);
  for (uint32_t i = 128; i < size; ++i) buffer[i] = 7;
  noise_screen();
  std::vector<uint8_t> want = screen();
  // Source rows 0..29 at stride 16: the block holds 8 of them; the rest stays as it was.
  const uint32_t pixels = size - 128;
  for (int k = 0; k < 30; ++k)
    for (int i = 0; i < 16; ++i)
      if (static_cast<uint32_t>(k * 16 + i) < pixels) want[k * 320 + i] = 7;
  ASSERT_EQ(kit::pcx_show_buffer_rect(buffer, 0, 0, 0, 0, 15, 29, 0), 0);
  EXPECT_EQ(screen(), want);
  // A source far outside the block reads nothing at all.
  ASSERT_EQ(kit::pcx_show_buffer_rect(buffer, 30000, 30000, 0, 0, 319, 199, 0), 0);
  ASSERT_EQ(kit::pcx_show_buffer_rect(buffer, -2000, -30000, 0, 0, 319, 199, 0), 0);
  EXPECT_EQ(screen(), want);
  EXPECT_EQ(kit::pcx_show_buffer_rect(nullptr, 0, 0, 0, 0, 319, 199, 0), kit::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit::pcx_free_buffer(buffer), 0);
}

}  // namespace
