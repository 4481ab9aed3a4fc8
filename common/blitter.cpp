/*
 * Copies rectangles and draws keyed sprites between byte buffers, treating each one as a segment
 * reached through 16-bit offsets. Sprites and background land in the work buffer of the bound
 * state, and present_rect then copies a finished rectangle from there to video memory. Sprite
 * calls narrow down through draw_sprite to blit_sprite, which clips, finds the key and hands each
 * row to a forward or mirrored row routine. The background is first split into pieces around the
 * wrap point, then copied piece by piece. Rows have a fast path for ranges wholly inside both
 * buffers and a bytewise path that wraps offsets and skips bytes beyond an extent.
 */
#include "common/blitter.h"

#include <bit>
#include <cstring>

#include "platform/dos/memory.h"
#include "platform/machine/clock.h"
#include "platform/machine/video.h"

namespace blit {
namespace {

static_assert(std::endian::native == std::endian::little, "the pair reads assume little-endian words");

constexpr uint32_t SEGMENT_BYTES = 65536;  // what a 16-bit offset reaches

// Borrowed, null until bind is called. The work buffer, viewport and clip settings are read
// through it without a null check, so bind has to come before drawing.
BlitterState* g_state = nullptr;

// A buffer as the blitter addresses it: a base and the number of its bytes that 16-bit offsets
// may touch.
struct Buffer {
  uint8_t* base;
  uint32_t extent;
};

Buffer buffer_of(const uint8_t* p) {
  uint32_t size = dos::far_block_size(p);
  // A size of 0 or one above 64 KB becomes a full segment, so extent is at most 65536. The fast
  // paths rely on this: a range that ends within the extent cannot have wrapped.
  if (size == 0 || size > SEGMENT_BYTES) size = SEGMENT_BYTES;
  return {const_cast<uint8_t*>(p), size};
}

Buffer screen() { return {pc::vga_memory(), SEGMENT_BYTES}; }

// Keeps the low 16 bits, so -1 becomes 65535 and 65540 becomes 4. Negative coordinates therefore
// land near the end of the segment instead of before the buffer.
uint32_t wrap16(int32_t offset) { return static_cast<uint32_t>(offset) & 0xFFFFu; }

// count words in ascending order from source offset to destination offset. Bytes outside
// either buffer are skipped. Returns the bytes stored.
uint32_t copy_words_within(const Buffer& src, int32_t source_offset, const Buffer& dst,
                           int32_t destination_offset, int32_t count) {
  if (count <= 0) return 0;
  const uint32_t s = wrap16(source_offset);
  const uint32_t d = wrap16(destination_offset);
  const uint32_t bytes = static_cast<uint32_t>(count) * 2;
  const bool overlapping = src.base == dst.base;
  // memcpy needs separate ranges, so a copy within one buffer takes the loop below even when it
  // fits.
  if (!overlapping && s + bytes <= src.extent && d + bytes <= dst.extent) {
    std::memcpy(dst.base + d, src.base + s, bytes);
    return bytes;
  }
  uint32_t stored = 0;
  // Both bytes of a word are read before either is stored, and words go upwards. With source 0 and
  // destination 2 in the same buffer, the first word is therefore repeated along the whole run; a
  // memmove would give another result.
  for (uint32_t i = 0; i < bytes; i += 2) {
    const uint32_t so0 = (s + i) & 0xFFFFu, so1 = (s + i + 1) & 0xFFFFu;
    const uint32_t do0 = (d + i) & 0xFFFFu, do1 = (d + i + 1) & 0xFFFFu;
    const bool have0 = so0 < src.extent, have1 = so1 < src.extent;
    const uint8_t b0 = have0 ? src.base[so0] : 0, b1 = have1 ? src.base[so1] : 0;
    if (have0 && do0 < dst.extent) dst.base[do0] = b0, ++stored;
    if (have1 && do1 < dst.extent) dst.base[do1] = b1, ++stored;
  }
  return stored;
}

// Number of pixel pairs a sprite row gets: the first pair always, then while fewer than
// `limit` bytes have been taken.
int32_t pairs_for(int32_t limit) {
  // The result is at least 1, which draw_row_mirrored needs because it computes n - 1 unsigned.
  // Odd limits round up: 5 gives 3 pairs, 6 also gives 3.
  if (limit <= 2) return 1;
  return (limit + 1) / 2;
}

// One sprite row drawn as stored: pixel i from source offset s + i to destination d + i.
void draw_row_forward(const Buffer& src, uint32_t s, const Buffer& dst, uint32_t d,
                      int32_t pixels, uint8_t key) {
  const auto n = static_cast<uint32_t>(pixels);
  if (s + n <= src.extent && d + n <= dst.extent) {
    const uint8_t* from = src.base + s;
    uint8_t* to = dst.base + d;
    // Sixteen pixels at a time as a select, which the compiler turns into vector blends.
    uint32_t i = 0;
    for (; i + 16 <= n; i += 16) {
      uint8_t in[16], out[16];
      std::memcpy(in, from + i, 16);
      std::memcpy(out, to + i, 16);
      // Transparent pixels are written back with the value just read from the destination, so all
      // 16 bytes are stored each time. The range check above covers them.
      for (int k = 0; k < 16; ++k) out[k] = in[k] == key ? out[k] : in[k];
      std::memcpy(to + i, out, 16);
    }
    for (; i < n; ++i) {
      const uint8_t v = from[i];
      if (v != key) to[i] = v;
    }
    return;
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t so = (s + i) & 0xFFFFu, dof = (d + i) & 0xFFFFu;
    if (so >= src.extent || dof >= dst.extent) continue;
    const uint8_t v = src.base[so];
    if (v != key) dst.base[dof] = v;
  }
}

// One sprite row drawn mirrored: the word at s, s - 2, s - 4, ... each goes upper byte first
// to ascending destination columns.
void draw_row_mirrored(const Buffer& src, uint32_t s, const Buffer& dst, uint32_t d,
                       int32_t pairs, uint8_t key) {
  const auto n = static_cast<uint32_t>(pairs);
  const uint32_t lowest = 2 * (n - 1);
  // The row is read downwards from s, so the lower bound is its last word, s - 2 * (n - 1), and
  // the upper bound is the high byte of its first, s + 1.
  if (s >= lowest && s + 2 <= src.extent && d + 2 * n <= dst.extent) {
    const uint8_t* from = src.base + s;
    uint8_t* to = dst.base + d;
    // Eight pairs at a time: the sixteen bytes below and at the word, reversed.
    uint32_t p = 0;
    // The block spans from - 14 to from + 1. Having eight pairs left guarantees that from - 14 is
    // no lower than the row's last word, which the check above has already covered.
    for (; p + 8 <= n; p += 8) {
      uint64_t low, high;
      std::memcpy(&low, from - 14, 8);
      std::memcpy(&high, from - 6, 8);
      // Byte-reversed halves in swapped order turn the sixteen bytes around (little-endian).
      const uint64_t turned_halves[2] = {__builtin_bswap64(high), __builtin_bswap64(low)};
      uint8_t turned[16], out[16];
      std::memcpy(turned, turned_halves, 16);
      std::memcpy(out, to, 16);
      for (int k = 0; k < 16; ++k) out[k] = turned[k] == key ? out[k] : turned[k];
      std::memcpy(to, out, 16);
      from -= 16;
      to += 16;
    }
    for (; p < n; ++p) {
      const uint8_t hi = from[1], lo = from[0];
      if (hi != key) to[0] = hi;
      if (lo != key) to[1] = lo;
      from -= 2;
      to += 2;
    }
    return;
  }
  for (uint32_t p = 0; p < n; ++p) {
    const uint32_t word = (s - 2 * p) & 0xFFFFu;
    const uint32_t so[2] = {(word + 1) & 0xFFFFu, word};  // upper byte first
    for (uint32_t b = 0; b < 2; ++b) {
      const uint32_t dof = (d + 2 * p + b) & 0xFFFFu;
      if (so[b] >= src.extent || dof >= dst.extent) continue;
      const uint8_t v = src.base[so[b]];
      if (v != key) dst.base[dof] = v;
    }
  }
}

}  // namespace

// Keeps the pointer, not a copy: the state must outlive its use here, and changes to it take
// effect at the next call.
void bind(BlitterState* state) { g_state = state; }
BlitterState* bound() { return g_state; }

void present_rect(int16_t source_x, int16_t source_y, int16_t screen_x, int16_t screen_y,
                  int16_t right, int16_t bottom) {
  const Buffer work = buffer_of(g_state->work_buffer);
  const Buffer vga = screen();
  // 16-bit division, truncating toward zero.
  const int32_t words = static_cast<int16_t>(right - screen_x) / 2 + 1;
  uint64_t stored = 0;
  for (int32_t k = 0; k <= bottom - screen_y; ++k) {
    stored += copy_words_within(
        work, IMAGE_HEADER_BYTES + (source_y + k) * WORK_WIDTH + source_x, vga,
        (screen_y + k) * WORK_WIDTH + screen_x, words);
  }
  // The video side is told once per rectangle, with the total of bytes stored, and not at all when
  // every byte fell outside or the rectangle was empty.
  if (stored) {
    pc::video_written(stored);
    pc::video_changed();
  }
}

void copy_image_rect(const uint8_t* image, int16_t source_x, int16_t source_y,
                     int16_t destination_x, int16_t destination_y, int16_t right, int16_t bottom,
                     int16_t source_stride) {
  const Buffer src = buffer_of(image);
  const Buffer work = buffer_of(g_state->work_buffer);
  const auto width = static_cast<int16_t>(right - destination_x + 1);
  // This takes one more word than present_rect would for an even width, so one or two columns past
  // right are written. From 10 to 13 the width is 4, giving 3 words and columns 10 to 15.
  const int32_t words = width / 2 + 1;
  for (int32_t k = 0; k <= bottom - destination_y; ++k) {
    copy_words_within(src, IMAGE_HEADER_BYTES + (source_y + k) * source_stride + source_x, work,
                      IMAGE_HEADER_BYTES + (destination_y + k) * WORK_WIDTH + destination_x,
                      words);
  }
}

void blit_sprite(const uint8_t* source, uint8_t* destination, int16_t x1, int16_t y1, int16_t x2,
                 int16_t y2, int16_t source_x, int16_t source_y, int16_t source_stride,
                 int16_t destination_stride, uint8_t keyed, int16_t direction, int16_t clip) {
  bool clipped_right = false;
  if (clip > 0) {
    // The far edges are pulled in first, then the near ones, each near cut setting source_x or
    // source_y to the columns or rows lost: x1 = -5 against clip_left 0 gives source_x 5 and x1 0.
    // Raising x2 and y2 to the near edge last leaves a sprite wholly left or above with zero size,
    // and one wholly right or below gets a negative size; both are dropped by the test on w and h.
    if (g_state->sprite_clip == SpriteClip::VIEWPORT) {
      const Viewport& v = g_state->viewport;
      if (x2 > v.right + 6) x2 = static_cast<int16_t>(v.right + 6), clipped_right = true;
      if (y2 > v.bottom + 1) y2 = static_cast<int16_t>(v.bottom + 1);
      if (y1 < v.top) source_y = static_cast<int16_t>(v.top - y1), y1 = v.top;
      if (x1 < v.left - 2) {
        source_x = static_cast<int16_t>((v.left - 2) - x1);
        x1 = static_cast<int16_t>(v.left - 2);
      }
      if (x2 < v.left - 2) x2 = static_cast<int16_t>(v.left - 2);
      if (y2 < v.top) y2 = v.top;
    } else {
      const ClipWindow& c = g_state->clip_window;
      if (x2 > c.clip_right + 4) x2 = static_cast<int16_t>(c.clip_right + 4), clipped_right = true;
      if (y2 > c.clip_bottom) y2 = c.clip_bottom;
      if (y1 < c.clip_top) source_y = static_cast<int16_t>(c.clip_top - y1), y1 = c.clip_top;
      if (x1 < c.clip_left) source_x = static_cast<int16_t>(c.clip_left - x1), x1 = c.clip_left;
      if (x2 < c.clip_left) x2 = c.clip_left;
      if (y2 < c.clip_top) y2 = c.clip_top;
    }
  }
  const auto w = static_cast<int16_t>(x2 - x1);
  const auto h = static_cast<int16_t>(y2 - y1);
  if (w <= 0 || h <= 0) return;

  const Buffer src = buffer_of(source);
  const Buffer dst = buffer_of(destination);
  // The key is a byte of the image itself. Without one the key is 0, so bytes of value 0 stay
  // transparent even for unkeyed sprites.
  const uint8_t key = (keyed && static_cast<uint32_t>(KEY_OFFSET) < src.extent) ? source[KEY_OFFSET] : 0;

  if (direction > 0) {
    // The row drawn is shorter than w: 16 gives pairs_for(14) = 7 pairs, 14 pixels. Very small
    // widths still draw one pair.
    const int32_t pixels = 2 * pairs_for(w - 2);
    for (int32_t r = 0; r < h; ++r) {
      draw_row_forward(src, wrap16(IMAGE_HEADER_BYTES + (source_y + r) * source_stride + source_x),
                       dst, wrap16(IMAGE_HEADER_BYTES + (y1 + r) * destination_stride + x1),
                       pixels, key);
    }
  } else {
    // Reading starts at s0 - 4, s0 being the source stride when the sprite was clipped on the
    // right and the drawn width otherwise; destination column x1 + j shows source column
    // s0 - 3 - j.
    const int32_t s0 = clipped_right ? source_stride : w;
    const int32_t pairs = pairs_for(w - 4);
    for (int32_t r = 0; r < h; ++r) {
      draw_row_mirrored(src, wrap16(IMAGE_HEADER_BYTES + (source_y + r) * source_stride + s0 - 4),
                        dst, wrap16(IMAGE_HEADER_BYTES + (y1 + r) * destination_stride + x1),
                        pairs, key);
    }
  }
}

void draw_sprite(Canvas canvas, const uint8_t* image, int16_t width, int16_t height, int16_t x,
                 int16_t y, int16_t stride, int16_t source_x, uint8_t keyed, int16_t direction,
                 Clip clip) {
  blit_sprite(image, canvas.pixels, x, y, static_cast<int16_t>(x + width),
              static_cast<int16_t>(y + height), source_x, 0, stride, canvas.stride, keyed,
              direction, static_cast<int16_t>(clip));
}

void draw_clipped(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                  int16_t stride, uint8_t keyed, int16_t direction) {
  draw_sprite({g_state->work_buffer, WORK_WIDTH}, image, width, height, x, y, stride, 0, keyed,
              direction, Clip::TO_WINDOW);
}

void draw_unclipped(const uint8_t* image, int16_t width, int16_t height, int16_t x, int16_t y,
                    int16_t stride, uint8_t keyed, int16_t direction) {
  draw_sprite({g_state->work_buffer, WORK_WIDTH}, image, width, height, x, y, stride, 0, keyed,
              direction, Clip::NONE);
}

int background_pieces(const GroundLineInputs& in, BackgroundPiece out[MAX_BACKGROUND_PIECES]) {
  const Viewport& v = g_state->viewport;
  const int16_t L = v.left, R = v.right, T = v.top, B = v.bottom, WX = v.wrap_x, WY = v.wrap_y;
  int count = 0;
  auto piece = [&](int sx, int sy, int dx, int dy, int right, int bottom) {
    out[count++] = {static_cast<int16_t>(sx), static_cast<int16_t>(sy), static_cast<int16_t>(dx),
                    static_cast<int16_t>(dy), static_cast<int16_t>(right),
                    static_cast<int16_t>(bottom)};
  };

  // Up to four pieces meet at (WX, WY), and those with no area are left out. With L = 0 and WX =
  // 100, columns 0 to 99 show background columns 220 to 319, and column 100 starts again at 0.
  if (in.last_row != 0) {
    if (WX > L && WY > T) piece(320 - WX, 200 - WY, L, T, WX, WY);
    if (WX < R && WY > T) piece(L, 200 - WY, WX, T, R, WY);
    if (WX > L && WY < B) piece(320 - WX, T, L, WY, WX, B);
    if (WX < R && WY < B) piece(L, T, WX, WY, R, B);
    return count;
  }

  // One room row: the band drawn is the whole window, or the part above or below the ground line.
  int band_top = T, band_bottom = B;
  // With floor_safe set the band reaches 25 rows past the line: object1_y = 120 ends it at 145,
  // while object3_y = 20 with a height of 40 starts it at 35 instead of 60.
  if (in.ground_line) {
    if (in.object1_y > T) {
      band_bottom = in.object1_y + (in.floor_safe ? 25 : 0);
    } else {
      band_top = in.object3_y + in.image3_height - (in.floor_safe ? 25 : 0);
    }
  }
  // A wrap point on or outside the window's edges leaves no seam, so one unshifted piece covers
  // the band.
  if (L < WX && WX < R) {
    piece(320 - WX, band_top, L, band_top, WX, band_bottom);
    piece(L, band_top, WX, band_top, R, band_bottom);
  } else {
    piece(L, band_top, L, band_top, R, band_bottom);
  }
  return count;
}

void draw_background(const GroundLineInputs& in) {
  BackgroundPiece pieces[MAX_BACKGROUND_PIECES];
  const int count = background_pieces(in, pieces);
  // The order matters: a piece includes its right and bottom edges and spills a column or two
  // further, and the neighbour starting at WX or WY, copied later, overwrites that.
  for (int k = 0; k < count; ++k) {
    const BackgroundPiece& p = pieces[k];
    copy_image_rect(g_state->background_buffer, p.source_x, p.source_y, p.destination_x,
                    p.destination_y, p.right, p.bottom, WORK_WIDTH);
  }
}

}  // namespace blit
