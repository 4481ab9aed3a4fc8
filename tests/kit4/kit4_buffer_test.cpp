// Image buffers and virtual buffers of the 16-colour kit: their layout, loading a picture and
// its mask, what broken input and a full arena do, and the blits with their raster operations.
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "format/gxl_library.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "kit4_fixture.h"
#include "platform/dos/memory.h"
#include "platform/kit4/kit4.h"

namespace {

using namespace kit4_test;

using Kit4Buffer = Kit4Test;

// Checks the 16-colour kit's buffers against models worked out in the tests: creating and freeing,
// loading a picture with its mask, then blits. Pictures are made in code, split into image and
// mask, encoded, stored in a library and loaded back, so encoder, library and loader are exercised
// together. Blit results are computed pixel by pixel and compared as whole arena blocks, which
// also catches writes into padding and slack. A refusal returns an error code and must leave out
// pointers, buffers and the arena's largest free block as they were.
uint32_t kit_buffer_bytes(int width, int height) {
  return static_cast<uint32_t>((width / 8 + 2) * 8 * height + 128);
}

// Takes the length from the arena and not from the picture's size, so header, padding and slack
// are in the copy. The pointer must be the start of a block.
std::vector<uint8_t> block_bytes(const uint8_t* buffer) {
  return std::vector<uint8_t>(buffer, buffer + dos::far_block_size(buffer));
}

TEST_F(Kit4Buffer, ANewBufferHasTheKitsSizeItsOwnHeaderAndPixels0) {
  struct Case {
    int width, height, stride;
  };
  // The work buffer, the background with its 8 extra columns, odd widths.
  const Case cases[] = {{320, 200, 320}, {328, 200, 328}, {45, 27, 46}, {1, 1, 2}, {7, 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const int32_t free_before = kit4::largest_free_block();
    uint8_t* buffer = nullptr;
    ASSERT_EQ(
        kit4::create_buffer(static_cast<int16_t>(c.width), static_cast<int16_t>(c.height), buffer),
        0);
    ASSERT_NE(buffer, nullptr);
    // The size follows the width in groups of 8, not the stride: 1 x 1 takes (0 + 2) * 8 + 128 =
    // 144 bytes and 7 x 3 takes 16 * 3 + 128 = 176.
    EXPECT_EQ(dos::far_block_size(buffer), kit_buffer_bytes(c.width, c.height));
    EXPECT_LT(kit4::largest_free_block(), free_before);
    EXPECT_EQ(buffer[0], 0x0A);
    EXPECT_EQ(imagelib::pcx_width(buffer), c.width);
    EXPECT_EQ(imagelib::pcx_height(buffer), c.height);
    // Strides are rounded up to an even count, so code that steps by the width goes wrong on 45, 1
    // and 7.
    EXPECT_EQ(imagelib::pcx_bytes_per_line(buffer), c.stride);
    EXPECT_EQ(buffer[imagelib::PCX_OFFSET_BITS_PER_PIXEL], 8);
    EXPECT_EQ(imagelib::pcx_planes(buffer), 1);
    for (uint32_t i = 128; i < dos::far_block_size(buffer); ++i) ASSERT_EQ(buffer[i], 0) << i;
    EXPECT_EQ(kit4::free_buffer(buffer), 0);
    EXPECT_EQ(kit4::largest_free_block(), free_before);
  }
}

TEST_F(Kit4Buffer, SizesTheKitRefusesOrTheArenaCannotGiveLeaveTheOutPointer) {
  uint8_t* const sentinel = reinterpret_cast<uint8_t*>(0x1234);
  struct Case {
    int width, height;
    int16_t result;
  };
  // 1400 x 500 would take 177 * 8 * 500 + 128 = 708128 bytes, more than 640K: each side is
  // ordinary and just the product is too large. Zero and negative sizes are bad arguments, not a
  // lack of memory.
  const Case cases[] = {{0, 10, kit4::KIT_BAD_ARGUMENT},     {10, 0, kit4::KIT_BAD_ARGUMENT},
                        {-320, 200, kit4::KIT_BAD_ARGUMENT}, {320, -1, kit4::KIT_BAD_ARGUMENT},
                        {32767, 32767, kit4::KIT_NO_MEMORY}, {1400, 500, kit4::KIT_NO_MEMORY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    uint8_t* out = sentinel;
    EXPECT_EQ(
        kit4::create_buffer(static_cast<int16_t>(c.width), static_cast<int16_t>(c.height), out),
        c.result);
    EXPECT_EQ(out, sentinel);
  }
}

TEST_F(Kit4Buffer, FreeingSomethingThatIsNoBufferIsRefusedAndFreesNothing) {
  uint8_t local[256] = {};
  uint8_t* a = nullptr;
  uint8_t* b = nullptr;
  ASSERT_EQ(kit4::create_buffer(16, 16, a), 0);
  ASSERT_EQ(kit4::create_buffer(16, 16, b), 0);
  // Taken with both buffers live, so that a call which frees one of them before refusing the other
  // changes this figure.
  const int32_t free_with_both = kit4::largest_free_block();
  EXPECT_EQ(kit4::free_buffer(nullptr), kit4::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit4::free_buffer(local), kit4::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit4::free_buffer(a + 16), kit4::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit4::free_image(nullptr, b), kit4::KIT_BAD_ARGUMENT);
  // The first pointer is a real buffer here, so both must be checked before either is freed;
  // otherwise a would be gone and the last call of this test would fail.
  EXPECT_EQ(kit4::free_image(a, local), kit4::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit4::free_image(a, b + 1), kit4::KIT_BAD_ARGUMENT);
  // Each pointer is good by itself, but the pair would free one block twice.
  EXPECT_EQ(kit4::free_image(a, a), kit4::KIT_BAD_ARGUMENT);
  EXPECT_EQ(kit4::largest_free_block(), free_with_both) << "nothing was freed";
  EXPECT_EQ(kit4::free_image(a, b), 0);
}

TEST_F(Kit4Buffer, ALoadedPictureHoldsItsPlanesAndIsReadOnePixelAByteItsMaskBeside) {
  const auto keyed = picture16(17, 7, [](int x, int y) {
    return (x == 1 && y == 0) || (x + y) % 5 == 0 ? 6 : (x * 3 + y) % 16;
  });
  imagelib::MaskedSprite sprite;
  ASSERT_TRUE(imagelib::mask_keyed_sprite(keyed, sprite));
  const auto image_pcx = imagelib::encode_pcx16(sprite.image);
  library("w3-objs.gxl", {{"lift1.pcx", image_pcx}, entry("lift1.msk", sprite.mask)});
  kit4::Library lib;
  ASSERT_EQ(kit4::open_library("w3-objs.gxl", lib), 0);

  struct Case {
    const char* what;
    bool with_mask;
  };
  for (const Case c : {Case{"picture alone", false}, Case{"picture and mask", true}}) {
    SCOPED_TRACE(c.what);
    const int32_t free_before = kit4::largest_free_block();
    uint8_t* buffer = nullptr;
    uint8_t* mask = nullptr;
    // The overload without a mask leaves the mask pointer null, which the loop below uses to skip
    // it.
    ASSERT_EQ(c.with_mask ? kit4::load_image(lib, "lift1.pcx", buffer, mask)
                          : kit4::load_image(lib, "lift1.pcx", buffer),
              0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(mask != nullptr, c.with_mask);
    for (uint8_t* b : {buffer, mask}) {
      if (b == nullptr) continue;
      const imagelib::Picture& want = b == buffer ? sprite.image : sprite.mask;
      // The block: the picture's own header (palette included) and its rows as the card's
      // planes hold them, 4 bytes a plane's line; a mask (15 or 0) in one plane.
      const int planes = b == buffer ? 4 : 1;
      // 17 pixels need 3 bytes in a plane, rounded up to an even 4. The picture takes 128 + 4 * 4
      // * 7 = 240 bytes and the mask 128 + 4 * 7 = 156.
      EXPECT_EQ(dos::far_block_size(b), static_cast<uint32_t>(128 + 4 * planes * 7));
      // The expected header of the mask also starts from the picture's encoded header; the plane
      // count is what tells the two apart.
      std::vector<uint8_t> header(image_pcx.begin(), image_pcx.begin() + 128);
      header[imagelib::PCX_OFFSET_PLANES] = static_cast<uint8_t>(planes);
      imagelib::write_le16(&header[imagelib::PCX_OFFSET_BYTES_PER_LINE], 4);
      EXPECT_EQ(std::vector<uint8_t>(b, b + 128), header);
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 17; ++x) {
          for (int plane = 0; plane < planes; ++plane) {
            // A row's planes follow one another before the next row begins. In the picture, pixel
            // (9, 2) of plane 1 is bit 6 of byte 128 + (2 * 4 + 1) * 4 + 1 = 165, the leftmost
            // pixel of a byte being bit 7.
            const uint8_t bits = b[128 + (y * planes + plane) * 4 + x / 8];
            ASSERT_EQ((bits >> (7 - x % 8)) & 1, (want.pixels[y * 17 + x] >> plane) & 1);
          }
        }
      }
      // What the kit reads: one byte a pixel, rows of an even stride.
      const uint8_t* p = kit4::pixels_of(b);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p[imagelib::PCX_OFFSET_BITS_PER_PIXEL], 8);
      EXPECT_EQ(imagelib::pcx_bytes_per_line(p), 18);
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 17; ++x) ASSERT_EQ(p[128 + y * 18 + x], want.pixels[y * 17 + x]);
        EXPECT_EQ(p[128 + y * 18 + 17], 0) << "the even stride's padding";
      }
    }
    // The mask may be null here although the picture may not. The free space returning to its old
    // size also shows that reading the pixels left nothing behind in the arena.
    EXPECT_EQ(kit4::free_image(buffer, mask), 0);
    EXPECT_EQ(kit4::largest_free_block(), free_before);
  }
  EXPECT_EQ(kit4::close_library(lib), 0);
}

// A picture or its mask that cannot be loaded: the result, the out pointers as they were, and
// the arena as it was.
struct LoadCase {
  const char* what;
  // Applied to the encoded picture alone; the mask is stored intact. Null means no damage.
  std::function<void(std::vector<uint8_t>& image_pcx)> damage;
  bool with_mask;
  bool store_mask;          // the library holds "pod1.msk"
  int filler_leaves_bytes;  // > 0: the arena is first filled so that this many bytes are left
  // The name asked for, which need not be one the library holds.
  const char* image;
  int16_t result;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

// Stores the low 16 bits in little-endian order, so -3 becomes FDh FFh.
void set16(std::vector<uint8_t>& pcx, int at, int value) {
  imagelib::write_le16(&pcx.at(at), static_cast<uint16_t>(value));
}

constexpr int POD_W = 24, POD_H = 16;
// A loaded picture's block: its header and 4-byte lines (24 pixels, an even count of bytes), four
// planes for the picture, one for its mask.
constexpr uint32_t POD_BYTES = 128 + 4 * 4 * POD_H, POD_MASK_BYTES = 128 + 4 * POD_H;

// The picture's block is 384 bytes and the mask's 192. The three memory cases leave about 368, 480
// and 640 bytes: too little for the picture, enough for the picture but not for both, and enough
// for both along with the paragraph ahead of each block. In the middle case the picture's block
// must be given back when the mask fails.
const LoadCase LOAD_CASES[] = {
    {"intact", nullptr, true, true, 0, "pod1.pcx", 0},
    {"missing picture", nullptr, false, true, 0, "pod2.pcx", imagelib::KIT_NOT_FOUND},
    {"missing mask", nullptr, true, false, 0, "pod1.pcx", imagelib::KIT_NOT_FOUND},
    {"mask not asked for, none stored", nullptr, false, false, 0, "pod1.pcx", 0},
    {"not a PCX picture", [](auto& p) { p[0] = 0x0B; }, false, true, 0, "pod1.pcx",
     imagelib::KIT_NOT_PCX},
    {"header cut short", [](auto& p) { p.resize(100); }, false, true, 0, "pod1.pcx",
     imagelib::KIT_SHORT_READ},
    {"rows cut short", [](auto& p) { p.resize(128 + 10); }, true, true, 0, "pod1.pcx",
     imagelib::KIT_SHORT_READ},
    {"a 256-colour picture", [](auto& p) { p[imagelib::PCX_OFFSET_BITS_PER_PIXEL] = 8; }, false,
     true, 0, "pod1.pcx", kit4::KIT_NOT_PLANAR},
    {"three planes", [](auto& p) { p[imagelib::PCX_OFFSET_PLANES] = 3; }, false, true, 0,
     "pod1.pcx", kit4::KIT_NOT_PLANAR},
    {"negative height", [](auto& p) { set16(p, imagelib::PCX_OFFSET_YMAX, -3); }, false, true, 0,
     "pod1.pcx", kit4::KIT_NOT_PLANAR},
    {"bytes per line too few for the width",
     [](auto& p) { set16(p, imagelib::PCX_OFFSET_BYTES_PER_LINE, 2); }, false, true, 0, "pod1.pcx",
     kit4::KIT_NOT_PLANAR},
    {"huge header sizes",
     [](auto& p) {
       // 4096 bytes a line hold 32768 pixels, enough for the width of 32767, so the sizes agree
       // with each other and the picture is not turned down as in the case above. What is left to
       // report is that the data run out.
       set16(p, imagelib::PCX_OFFSET_XMAX, 32766);
       set16(p, imagelib::PCX_OFFSET_YMAX, 32766);
       set16(p, imagelib::PCX_OFFSET_BYTES_PER_LINE, 4096);
     },
     false, true, 0, "pod1.pcx", imagelib::KIT_SHORT_READ},
    {"no room for the picture", nullptr, false, true, static_cast<int>(POD_BYTES) - 16, "pod1.pcx",
     kit4::KIT_NO_MEMORY},
    {"room for the picture, none for its mask", nullptr, true, true,
     static_cast<int>(POD_BYTES + POD_MASK_BYTES / 2), "pod1.pcx", kit4::KIT_NO_MEMORY},
    {"room for the picture and mask", nullptr, true, true,
     static_cast<int>(POD_BYTES + POD_MASK_BYTES + 64), "pod1.pcx", 0},
};

class Kit4BufferLoad : public Kit4Test, public testing::WithParamInterface<LoadCase> {};

TEST_P(Kit4BufferLoad, APictureThatCannotBeLoadedLeavesPointersAndArena) {
  const LoadCase& c = GetParam();
  const auto keyed = picture16(POD_W, POD_H, [](int x, int y) { return (x + 2 * y) % 16; });
  imagelib::MaskedSprite sprite;
  ASSERT_TRUE(imagelib::mask_keyed_sprite(keyed, sprite));
  auto pcx = imagelib::encode_pcx16(sprite.image);
  if (c.damage) c.damage(pcx);
  std::vector<imagelib::LibraryEntry> entries = {{"pod1.pcx", pcx}};
  if (c.store_mask) entries.push_back(entry("pod1.msk", sprite.mask));
  library("misc.gxl", entries);
  kit4::Library lib;
  ASSERT_EQ(kit4::open_library("misc.gxl", lib), 0);

  uint8_t* filler = nullptr;
  // Takes up the arena down to the wanted remainder, so that running out of memory can be tested
  // with a small picture.
  if (c.filler_leaves_bytes > 0) {
    const int32_t largest = kit4::largest_free_block();
    // A block takes a paragraph of its own ahead of it.
    filler = dos::far_alloc(static_cast<uint32_t>(largest - c.filler_leaves_bytes - 16));
    ASSERT_NE(filler, nullptr);
    ASSERT_LE(kit4::largest_free_block(), c.filler_leaves_bytes);
    // The remainder may miss the wanted figure by up to a paragraph. The table's figures have to
    // stand for any value in this range.
    ASSERT_GE(kit4::largest_free_block(), c.filler_leaves_bytes - 16);
  }
  // Measured after the filler is in place, so the check at the end sees just what the load took or
  // gave back.
  const int32_t free_before = kit4::largest_free_block();
  uint8_t* const sentinel = reinterpret_cast<uint8_t*>(0x1234);
  uint8_t* buffer = sentinel;
  uint8_t* mask = sentinel;
  const int16_t result = c.with_mask ? kit4::load_image(lib, c.image, buffer, mask)
                                     : kit4::load_image(lib, c.image, buffer);
  EXPECT_EQ(result, c.result);
  if (result == 0) {
    ASSERT_NE(buffer, sentinel);
    EXPECT_EQ(imagelib::pcx_width(buffer), POD_W);
    // Pixel (3, 2) is (3 + 2 * 2) % 16 = 7 and the key, pixel (1, 0), is 1, so this is an opaque
    // pixel whose colour must survive the split, the encoding and the planes.
    EXPECT_EQ(buffer_pixel(buffer, 3, 2), sprite.image.pixels[2 * POD_W + 3]);
    if (c.with_mask) {
      ASSERT_NE(mask, sentinel);
      EXPECT_EQ(buffer_pixel(mask, 3, 2), sprite.mask.pixels[2 * POD_W + 3]);
    }
    // Without a mask the variable still holds the sentinel, which must not be passed on to be
    // freed.
    EXPECT_EQ(kit4::free_image(buffer, c.with_mask ? mask : nullptr), 0);
  } else {
    EXPECT_EQ(buffer, sentinel);
    // Holds also when the picture itself was loaded and its mask failed: either both pointers are
    // set or neither is.
    EXPECT_EQ(mask, sentinel);
  }
  EXPECT_EQ(kit4::largest_free_block(), free_before);
  if (filler != nullptr) dos::far_free(filler);
  EXPECT_EQ(kit4::close_library(lib), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Kit4BufferLoad, testing::ValuesIn(LOAD_CASES));

TEST_F(Kit4Buffer, APictureLargerThanTheWholeArenaIsRefused) {
  // 3000 x 500 in four planes takes 376 * 4 * 500 + 128 bytes, more than conventional memory
  // leaves.
  const auto big = picture16(3000, 500, [](int x, int y) { return (x / 100 + y / 100) % 16; });
  // The test means nothing on an arena that could hold the picture, so that is ruled out first.
  ASSERT_GT(376u * 4 * 500 + 128, static_cast<uint32_t>(kit4::largest_free_block()));
  library("w1-lscp.gxl", {entry("stcomp.pcx", big)});
  kit4::Library lib;
  ASSERT_EQ(kit4::open_library("w1-lscp.gxl", lib), 0);
  uint8_t* buffer = nullptr;
  EXPECT_EQ(kit4::load_image(lib, "stcomp.pcx", buffer), kit4::KIT_NO_MEMORY);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(kit4::close_library(lib), 0);
}

// --- Blits ---------------------------------------------------------------------------------

uint8_t combine(kit4::Rop rop, uint8_t d, uint8_t s) {
  // The tests' own model of the raster operations, destination first. For d = 12 and s = 10 it
  // gives 8 for AND, 14 for OR, 6 for XOR and 10 for COPY, which comes through the default.
  switch (rop) {
    case kit4::Rop::AND:
      return d & s;
    case kit4::Rop::OR:
      return d | s;
    case kit4::Rop::XOR:
      return d ^ s;
    default:
      return s;
  }
}

// Both widths are even, so stride equals width and the expected bytes can be indexed by DST_W; an
// odd width would need the padding added.
constexpr int SRC_W = 20, SRC_H = 12, DST_W = 30, DST_H = 20;

struct BlitCase {
  const char* what;
  // Source corner, size and destination corner. Corners may be negative or out of range, as
  // cutting such rectangles is what many cases test.
  int sx, sy, w, h, dx, dy;
  kit4::Rop rop;
  std::optional<kit4::Clip> clip;
  int drawn;  // pixels the clipped rectangle covers
};

void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.what; }

// Edges are inclusive: 24 - 5 + 1 = 20 columns and 15 - 3 + 1 = 13 rows.
constexpr kit4::Clip WINDOW{5, 3, 24, 15};  // 20 x 13 inside the destination

// A pixel is drawn if it lies in the source, the destination and the clip at once. At the clip's
// corner, columns 23..24 and rows 14..15 remain, 4 pixels. Outside the clip, the rectangle ends at
// column 4 and row 2, one short of the window on both sides. A clip past the destination does not
// widen it: 15 x 10 remain. With right below left the clip is empty, and the blit still succeeds.
const BlitCase BLIT_CASES[] = {
    {"copy inside", 2, 1, 7, 5, 10, 6, kit4::Rop::COPY, std::nullopt, 35},
    {"and inside", 2, 1, 7, 5, 10, 6, kit4::Rop::AND, std::nullopt, 35},
    {"or inside", 2, 1, 7, 5, 10, 6, kit4::Rop::OR, std::nullopt, 35},
    {"xor inside", 2, 1, 7, 5, 10, 6, kit4::Rop::XOR, std::nullopt, 35},
    {"one pixel", 19, 11, 1, 1, 29, 19, kit4::Rop::COPY, std::nullopt, 1},
    {"empty rectangle", 0, 0, 0, 5, 0, 0, kit4::Rop::COPY, std::nullopt, 0},
    {"destination's left", 0, 0, 6, 4, -2, 3, kit4::Rop::COPY, std::nullopt, 16},
    {"destination's right", 0, 0, 6, 4, 27, 3, kit4::Rop::XOR, std::nullopt, 12},
    {"destination's top", 0, 0, 6, 4, 3, -3, kit4::Rop::OR, std::nullopt, 6},
    {"destination's bottom", 0, 0, 6, 4, 3, 18, kit4::Rop::AND, std::nullopt, 12},
    {"source's left", -3, 0, 6, 4, 3, 3, kit4::Rop::COPY, std::nullopt, 12},
    {"source's right", 17, 0, 6, 4, 3, 3, kit4::Rop::COPY, std::nullopt, 12},
    {"source's top", 0, -1, 6, 4, 3, 3, kit4::Rop::COPY, std::nullopt, 18},
    {"source's bottom", 0, 10, 6, 4, 3, 3, kit4::Rop::COPY, std::nullopt, 12},
    {"whole source over the whole destination", -5, -4, 30, 20, 0, 0, kit4::Rop::COPY, std::nullopt,
     20 * 12},
    {"clip's left", 0, 0, 6, 4, 2, 5, kit4::Rop::COPY, WINDOW, 12},
    {"clip's right", 0, 0, 6, 4, 22, 5, kit4::Rop::XOR, WINDOW, 12},
    {"clip's top", 0, 0, 6, 4, 8, 1, kit4::Rop::OR, WINDOW, 12},
    {"clip's bottom", 0, 0, 6, 4, 8, 14, kit4::Rop::AND, WINDOW, 12},
    {"clip's corner", 0, 0, 6, 4, 23, 14, kit4::Rop::COPY, WINDOW, 4},
    {"inside the clip", 0, 0, 6, 4, 8, 6, kit4::Rop::COPY, WINDOW, 24},
    {"outside the clip", 0, 0, 5, 3, 0, 0, kit4::Rop::COPY, WINDOW, 0},
    {"a clip past the destination", 0, 0, 20, 12, 15, 10, kit4::Rop::COPY,
     kit4::Clip{-100, -100, 500, 500}, 15 * 10},
    {"a clip with no pixels", 0, 0, 6, 4, 8, 6, kit4::Rop::COPY, kit4::Clip{10, 10, 9, 9}, 0},
    {"off everything", 0, 0, 6, 4, 200, 200, kit4::Rop::COPY, std::nullopt, 0},
};

class Kit4Blit : public Kit4Test, public testing::WithParamInterface<BlitCase> {};

TEST_P(Kit4Blit, EachPixelOfTheClippedRectangleIsCombinedAndNoOtherChanges) {
  const BlitCase& c = GetParam();
  uint8_t* src = nullptr;
  uint8_t* dst = nullptr;
  ASSERT_EQ(kit4::create_buffer(SRC_W, SRC_H, src), 0);
  ASSERT_EQ(kit4::create_buffer(DST_W, DST_H, dst), 0);
  // Source 1..15, destination 0..15.
  for (int y = 0; y < SRC_H; ++y)
    for (int x = 0; x < SRC_W; ++x)
      buffer_pixel(src, x, y) = static_cast<uint8_t>(1 + (x + 3 * y) % 15);
  // The destination's padding and slack bytes as a marker a blit must not reach.
  const uint32_t dst_size = dos::far_block_size(dst);
  // The block is (3 + 2) * 8 * 20 + 128 = 928 bytes and the pixels use 600, which leaves 200 bytes
  // of slack holding the marker.
  for (uint32_t i = 128; i < dst_size; ++i) dst[i] = 0xA5;
  for (int y = 0; y < DST_H; ++y)
    for (int x = 0; x < DST_W; ++x)
      buffer_pixel(dst, x, y) = static_cast<uint8_t>((x * 7 + y) % 16);
  const std::vector<uint8_t> src_before = block_bytes(src);

  std::vector<uint8_t> want = block_bytes(dst);
  int drawn = 0;
  for (int k = 0; k < c.h; ++k) {
    for (int i = 0; i < c.w; ++i) {
      const int x = c.sx + i, y = c.sy + k, tx = c.dx + i, ty = c.dy + k;
      if (x < 0 || x >= SRC_W || y < 0 || y >= SRC_H) continue;
      if (tx < 0 || tx >= DST_W || ty < 0 || ty >= DST_H) continue;
      // Pixels on the clip's edges are drawn, so the comparisons are strict.
      if (c.clip &&
          (tx < c.clip->left || tx > c.clip->right || ty < c.clip->top || ty > c.clip->bottom)) {
        continue;
      }
      uint8_t& d = want[128 + ty * DST_W + tx];
      // The old destination value is still in the expected copy at this point, because each target
      // pixel is visited once.
      d = combine(c.rop, d, buffer_pixel(src, x, y));
      ++drawn;
    }
  }
  // Checks the table against the model before the kit is called, so a wrong count in a case is not
  // mistaken for a fault in the blit.
  ASSERT_EQ(drawn, c.drawn) << "the case's own count";

  const kit4::Clip* clip = c.clip ? &*c.clip : nullptr;
  ASSERT_EQ(kit4::blit(src, static_cast<int16_t>(c.sx), static_cast<int16_t>(c.sy),
                       static_cast<int16_t>(c.w), static_cast<int16_t>(c.h), dst,
                       static_cast<int16_t>(c.dx), static_cast<int16_t>(c.dy), c.rop, clip),
            0);
  EXPECT_EQ(block_bytes(dst), want);
  EXPECT_EQ(block_bytes(src), src_before);
  EXPECT_EQ(kit4::free_buffer(src), 0);
  EXPECT_EQ(kit4::free_buffer(dst), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Kit4Blit, testing::ValuesIn(BLIT_CASES));

TEST_F(Kit4Buffer, ABlitWithinOneBufferReadsTheRectangleBeforeItWrites) {
  uint8_t* b = nullptr;
  ASSERT_EQ(kit4::create_buffer(16, 10, b), 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 16; ++x) buffer_pixel(b, x, y) = static_cast<uint8_t>((x + 5 * y) % 16);
  struct Case {
    const char* what;
    int sx, sy, dx, dy;
  };
  // The two shifts need opposite copy orders. Going right and down, pixel (0, 0) = 0 lands on (2,
  // 1), which holds 7 and is itself due at (4, 2); a plain forward copy would put 0 there. Going
  // left and up, a backward copy fails in the same way.
  for (const Case& c : {Case{"right and down", 0, 0, 2, 1}, Case{"left and up", 3, 2, 1, 1}}) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, since the one before has changed the buffer.
    std::vector<uint8_t> before = block_bytes(b);
    std::vector<uint8_t> want = before;
    for (int k = 0; k < 6; ++k)
      for (int i = 0; i < 9; ++i)
        want[128 + (c.dy + k) * 16 + c.dx + i] = before[128 + (c.sy + k) * 16 + c.sx + i];
    ASSERT_EQ(kit4::blit(b, static_cast<int16_t>(c.sx), static_cast<int16_t>(c.sy), 9, 6, b,
                         static_cast<int16_t>(c.dx), static_cast<int16_t>(c.dy), kit4::Rop::COPY,
                         nullptr),
              0);
    EXPECT_EQ(block_bytes(b), want);
  }
  EXPECT_EQ(kit4::free_buffer(b), 0);
}

TEST_F(Kit4Buffer, ABlitThatIsRefusedChangesNothing) {
  uint8_t* src = nullptr;
  uint8_t* dst = nullptr;
  ASSERT_EQ(kit4::create_buffer(8, 8, src), 0);
  ASSERT_EQ(kit4::create_buffer(8, 8, dst), 0);
  // The destination is all 0 and the source all 9, so a single pixel drawn by a refused call is
  // seen.
  std::memset(src + 128, 9, 64);
  uint8_t local[256] = {};
  const std::vector<uint8_t> before = block_bytes(dst);
  struct Case {
    const char* what;
    const uint8_t* from;
    uint8_t* to;
    int w, h;
    kit4::Rop rop;
  };
  // One argument is wrong in each case, so each check is tested alone. A negative size is refused,
  // while a width of 0 is an accepted blit that draws nothing.
  const Case cases[] = {
      {"no source", nullptr, dst, 4, 4, kit4::Rop::COPY},
      {"no destination", src, nullptr, 4, 4, kit4::Rop::COPY},
      {"a source that is no buffer", local, dst, 4, 4, kit4::Rop::COPY},
      {"inside a buffer's block", src + 8, dst, 4, 4, kit4::Rop::COPY},
      {"an unknown raster operation", src, dst, 4, 4, static_cast<kit4::Rop>(4)},
      {"negative width", src, dst, -4, 4, kit4::Rop::COPY},
      {"negative height", src, dst, 4, -1, kit4::Rop::COPY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kit4::blit(c.from, 0, 0, static_cast<int16_t>(c.w), static_cast<int16_t>(c.h), c.to,
                         0, 0, c.rop, nullptr),
              kit4::KIT_BAD_ARGUMENT);
    EXPECT_EQ(block_bytes(dst), before);
  }
  EXPECT_EQ(kit4::free_buffer(src), 0);
  EXPECT_EQ(kit4::free_buffer(dst), 0);
}

TEST_F(Kit4Buffer, MaskThenImageDrawsExactlyWhatAKeyedDrawWould) {
  // A sprite keyed by its pixel (1, 0) (colour 6), its opaque pixels every colour, 0 and 15
  // included; the generator's split into picture and mask, stored and loaded as the game does.
  const auto keyed = picture16(13, 9, [](int x, int y) {
    if ((x == 1 && y == 0) || (x * x + y) % 7 == 0) return 6;
    // A 6 that the formula yields by itself becomes 0, so that 6 marks transparent pixels alone
    // and 0 is also an opaque colour.
    return (x * 3 + y * 5) % 16 == 6 ? 0 : (x * 3 + y * 5) % 16;
  });
  imagelib::MaskedSprite sprite;
  ASSERT_TRUE(imagelib::mask_keyed_sprite(keyed, sprite));
  library("w3-enem.gxl", {entry("bat1.pcx", sprite.image), entry("bat1.msk", sprite.mask)});
  kit4::Library lib;
  ASSERT_EQ(kit4::open_library("w3-enem.gxl", lib), 0);
  uint8_t* image = nullptr;
  uint8_t* mask = nullptr;
  ASSERT_EQ(kit4::load_image(lib, "bat1.pcx", image, mask), 0);
  // The buffers outlive the library: both are blitted and freed after it is closed.
  EXPECT_EQ(kit4::close_library(lib), 0);

  constexpr int W = 40, H = 30;
  constexpr kit4::Clip VIEW{4, 2, 35, 25};
  struct Case {
    const char* what;
    int x, y;
    const kit4::Clip* clip;
  };
  const Case cases[] = {
      {"inside", 10, 8, &VIEW},
      {"clip's left", 0, 8, &VIEW},
      {"clip's right", 30, 8, &VIEW},
      {"clip's top", 10, -3, &VIEW},
      {"clip's bottom", 10, 22, &VIEW},
      {"buffer's corner, no clip", 33, 25, nullptr},
      {"buffer's left, no clip", -5, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh work buffer for each case, so no sprite drawn before is in the background.
    uint8_t* work = nullptr;
    ASSERT_EQ(kit4::create_buffer(W, H, work), 0);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        buffer_pixel(work, x, y) = static_cast<uint8_t>((x * 11 + y * 7) % 16);
    std::vector<uint8_t> want = block_bytes(work);
    int opaque_drawn = 0;
    for (int k = 0; k < 9; ++k) {
      for (int i = 0; i < 13; ++i) {
        const uint8_t v = keyed.pixels[k * 13 + i];
        const int tx = c.x + i, ty = c.y + k;
        if (v == 6 || tx < 0 || tx >= W || ty < 0 || ty >= H) continue;
        if (c.clip &&
            (tx < c.clip->left || tx > c.clip->right || ty < c.clip->top || ty > c.clip->bottom)) {
          continue;
        }
        want[128 + ty * W + tx] = v;
        ++opaque_drawn;
      }
    }
    // Some of the sprite must remain after cutting, or the comparison would pass without testing a
    // draw.
    EXPECT_GT(opaque_drawn, 10);
    // The mask must go first. On an opaque pixel it is 0 and clears the background, then OR puts
    // the colour in: 5 & 0 | 9 = 9. On a transparent one it is 15 and the picture is 0, so 5 stays
    // 5. In the reverse order the AND would wipe the colour just drawn.
    ASSERT_EQ(kit4::blit(mask, 0, 0, 13, 9, work, static_cast<int16_t>(c.x),
                         static_cast<int16_t>(c.y), kit4::Rop::AND, c.clip),
              0);
    ASSERT_EQ(kit4::blit(image, 0, 0, 13, 9, work, static_cast<int16_t>(c.x),
                         static_cast<int16_t>(c.y), kit4::Rop::OR, c.clip),
              0);
    EXPECT_EQ(block_bytes(work), want);
    EXPECT_EQ(kit4::free_buffer(work), 0);
  }
  EXPECT_EQ(kit4::free_image(image, mask), 0);
}

}  // namespace
