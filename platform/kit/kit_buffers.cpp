// Image buffers: creating, loading, freeing them, and reading them back for the screen.
#include <algorithm>
#include <cstring>
#include <vector>

#include "format/pcx_codec.h"
#include "platform/dos/memory.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_internal.h"
#include "platform/machine/video.h"

namespace kit {

namespace detail {

bool view_buffer(const uint8_t* buffer, BufferView& out) {
  if (buffer == nullptr) return false;
  const uint32_t size = dos::far_block_size(buffer);
  if (size < static_cast<uint32_t>(imagelib::IMAGE_HEADER_SIZE)) return false;
  out.base = buffer;
  out.size = size;
  out.width = imagelib::pcx_width(buffer);
  out.height = imagelib::pcx_height(buffer);
  out.stride = imagelib::pcx_bytes_per_line(buffer);
  return true;
}

uint64_t copy_rect_clipped(const BufferView& buffer, int sx, int sy, int dx, int dy, int w, int h) {
  uint8_t* screen = pc::vga_memory();
  const int i0 = std::max(0, -dx), i1 = std::min(w, SCREEN_WIDTH - dx);
  const int k0 = std::max(0, -dy), k1 = std::min(h, SCREEN_HEIGHT - dy);
  uint64_t stored = 0;
  for (int k = k0; k < k1; ++k) {
    const int64_t src_row = imagelib::IMAGE_HEADER_SIZE +
                            static_cast<int64_t>(sy + k) * buffer.stride + sx;
    // Keep to the block's pixel bytes.
    const int64_t lo = std::max<int64_t>(i0, imagelib::IMAGE_HEADER_SIZE - src_row);
    const int64_t hi = std::min<int64_t>(i1, static_cast<int64_t>(buffer.size) - src_row);
    if (lo >= hi) continue;
    std::memcpy(screen + (dy + k) * SCREEN_WIDTH + dx + lo, buffer.base + src_row + lo,
                static_cast<size_t>(hi - lo));
    stored += static_cast<uint64_t>(hi - lo);
  }
  return stored;
}

}  // namespace detail

namespace {

// What a new buffer's header says: its own size, in the layout of a loaded picture.
void write_buffer_header(uint8_t* header, int16_t width, int16_t height) {
  std::memset(header, 0, imagelib::IMAGE_HEADER_SIZE);
  header[imagelib::PCX_OFFSET_MANUFACTURER] = imagelib::PCX_MANUFACTURER;
  header[imagelib::PCX_OFFSET_VERSION] = imagelib::PCX_VERSION;
  header[imagelib::PCX_OFFSET_ENCODING] = imagelib::PCX_ENCODING_RLE;
  header[imagelib::PCX_OFFSET_BITS_PER_PIXEL] = 8;
  imagelib::write_le16(header + imagelib::PCX_OFFSET_XMAX, static_cast<uint16_t>(width - 1));
  imagelib::write_le16(header + imagelib::PCX_OFFSET_YMAX, static_cast<uint16_t>(height - 1));
  header[imagelib::PCX_OFFSET_PLANES] = 1;
  imagelib::write_le16(header + imagelib::PCX_OFFSET_BYTES_PER_LINE,
                       static_cast<uint16_t>((width + 1) & ~1));
}

uint32_t buffer_bytes(int16_t width, int16_t height) {
  return static_cast<uint32_t>(width / 8 + 2) * 8u * static_cast<uint32_t>(height) +
         imagelib::IMAGE_HEADER_SIZE;
}

}  // namespace

int16_t pcx_create_buffer(int16_t kind, uint8_t** out, int16_t type, int16_t width,
                          int16_t height) {
  if (kind != BUFFER_KIND_CONVENTIONAL || type != DISPLAY_TYPE_VGA || out == nullptr ||
      width <= 0 || height <= 0) {
    return KIT_BAD_ARGUMENT;
  }
  // Eight bytes of slack per eight pixels of width and two groups more, as the kit sizes them.
  const uint32_t bytes = buffer_bytes(width, height);
  // No picture of the game is larger than the screen: a buffer larger than a whole screen's
  // comes from a damaged header, and is refused before it takes the arena from the pictures
  // and buffers that follow.
  if (bytes > buffer_bytes(detail::SCREEN_WIDTH, detail::SCREEN_HEIGHT)) return KIT_NO_MEMORY;
  uint8_t* block = dos::far_alloc(bytes);
  if (block == nullptr) return KIT_NO_MEMORY;
  std::memset(block, 0, bytes);
  write_buffer_header(block, width, height);
  *out = block;
  return imagelib::KIT_OK;
}

int16_t pcx_load_library_image(const char* library, const char* image, uint8_t* buffer) {
  if (buffer == nullptr) return KIT_BAD_ARGUMENT;
  const uint32_t size = dos::far_block_size(buffer);
  if (size < static_cast<uint32_t>(imagelib::IMAGE_HEADER_SIZE)) return KIT_BAD_ARGUMENT;
  const uint64_t room = size - imagelib::IMAGE_HEADER_SIZE;

  // Decode into scratch first: the buffer changes only when the whole picture was read and fits.
  std::vector<uint8_t> pixels;
  uint64_t decoded = 0;
  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  const int16_t result = imagelib::library_read_rows(
      detail::library_opener(), library, image, header,
      [&](uint64_t position, uint8_t value, uint32_t count) {
        decoded = std::max(decoded, position + count);
        if (position >= room) return;
        const uint64_t end = std::min<uint64_t>(position + count, room);
        if (pixels.size() < end) pixels.resize(static_cast<size_t>(end));
        std::memset(pixels.data() + position, value, static_cast<size_t>(end - position));
      });
  if (result != imagelib::KIT_OK) return detail::said_result(result, library, image, "rows");
  if (decoded > room) return detail::said_result(KIT_NO_MEMORY, library, image, "rows");
  std::memcpy(buffer, header, sizeof header);
  if (!pixels.empty()) {
    std::memcpy(buffer + imagelib::IMAGE_HEADER_SIZE, pixels.data(), pixels.size());
  }
  return imagelib::KIT_OK;
}

int16_t pcx_free_buffer(uint8_t* buffer) {
  if (buffer == nullptr || dos::far_block_size(buffer) == 0) return KIT_BAD_ARGUMENT;
  dos::far_free(buffer);
  return imagelib::KIT_OK;
}

int32_t pcx_largest_free_block(int16_t kind) {
  if (kind != BUFFER_KIND_CONVENTIONAL) return KIT_BAD_ARGUMENT;
  return static_cast<int32_t>(dos::far_largest_free());
}

}  // namespace kit
