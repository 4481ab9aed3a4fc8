// Image buffers and virtual buffers: creating, loading (a picture and its mask), freeing them,
// and the blits between them.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "format/gxl_library.h"
#include "format/pcx_codec.h"
#include "platform/dos/memory.h"
#include "platform/kit4/kit4.h"
#include "platform/kit4/kit4_internal.h"

namespace kit4 {

namespace {

// A loaded picture's block holds it as the card's planes do, one bit a pixel in each plane (four
// for a picture, one for its mask), so that it costs conventional memory what it costs on the
// card; the kit reads and writes its pixels in a copy of one byte a pixel, in the layout of a
// new buffer, kept here beside the block until the picture is freed.
std::unordered_map<const uint8_t*, std::vector<uint8_t>>& unpacked() {
  static std::unordered_map<const uint8_t*, std::vector<uint8_t>> copies;
  return copies;
}

}  // namespace

namespace detail {

bool view_buffer(const uint8_t* buffer, BufferView& out) {
  if (buffer == nullptr) return false;
  const uint32_t block_size = dos::far_block_size(buffer);
  if (block_size < static_cast<uint32_t>(imagelib::IMAGE_HEADER_SIZE)) return false;
  BufferView view;
  view.base = dos::far_block_containing(buffer);
  uint32_t size = block_size;
  auto copy = unpacked().find(view.base);
  // A block freed without the kit and given out again is a copy's no more.
  if (copy != unpacked().end() && view.base[imagelib::PCX_OFFSET_BITS_PER_PIXEL] != 1) {
    unpacked().erase(copy);
    copy = unpacked().end();
  }
  if (copy != unpacked().end()) {
    view.base = copy->second.data();
    size = static_cast<uint32_t>(copy->second.size());
    buffer = view.base;
  }
  view.size = size;
  view.stride = imagelib::pcx_bytes_per_line(buffer);
  const int rows_in_block =
      view.stride > 0 ? static_cast<int>((size - imagelib::IMAGE_HEADER_SIZE) / view.stride) : 0;
  view.width = std::clamp<int>(imagelib::pcx_width(buffer), 0, std::max(0, view.stride));
  view.height = std::clamp<int>(imagelib::pcx_height(buffer), 0, rows_in_block);
  out = view;
  return true;
}

}  // namespace detail

namespace {

constexpr uint8_t BUFFER_BITS_PER_PIXEL = 8;
constexpr uint8_t BUFFER_PLANES = 1;

int even_stride(int width) { return (width + 1) & ~1; }

// Eight bytes of slack per eight pixels of width and two groups more, as the kit sizes them.
uint32_t buffer_bytes(int width, int height) {
  return static_cast<uint32_t>(width / 8 + 2) * 8u * static_cast<uint32_t>(height) +
         imagelib::IMAGE_HEADER_SIZE;
}

// The header fields that say how the buffer holds its pixels: one byte each, one plane, rows
// of an even number of bytes.
void describe_buffer(uint8_t* header, int width) {
  header[imagelib::PCX_OFFSET_BITS_PER_PIXEL] = BUFFER_BITS_PER_PIXEL;
  header[imagelib::PCX_OFFSET_PLANES] = BUFFER_PLANES;
  imagelib::write_le16(header + imagelib::PCX_OFFSET_BYTES_PER_LINE,
                       static_cast<uint16_t>(even_stride(width)));
}

// A new buffer's header: its own size, in the layout of a loaded picture.
void write_buffer_header(uint8_t* header, int width, int height) {
  std::memset(header, 0, imagelib::IMAGE_HEADER_SIZE);
  header[imagelib::PCX_OFFSET_MANUFACTURER] = imagelib::PCX_MANUFACTURER;
  header[imagelib::PCX_OFFSET_VERSION] = imagelib::PCX_VERSION;
  header[imagelib::PCX_OFFSET_ENCODING] = imagelib::PCX_ENCODING_RLE;
  imagelib::write_le16(header + imagelib::PCX_OFFSET_XMAX, static_cast<uint16_t>(width - 1));
  imagelib::write_le16(header + imagelib::PCX_OFFSET_YMAX, static_cast<uint16_t>(height - 1));
  describe_buffer(header, width);
}

// A zeroed block for a width x height buffer, or nullptr.
uint8_t* allocate_buffer(int width, int height) {
  const uint32_t bytes = buffer_bytes(width, height);
  uint8_t* block = dos::far_alloc(bytes);
  if (block != nullptr) std::memset(block, 0, bytes);
  return block;
}

constexpr int PICTURE_PLANES = 4;
constexpr int MASK_PLANES = 1;  // a mask's colours are 15 and 0: one plane says which
constexpr uint8_t LEFTMOST_BIT = 0x80;

// A decoded picture into a fresh block of `planes` planes, with its copy of one byte a pixel;
// nullptr when the arena has no room.
uint8_t* buffer_of(const detail::DecodedPicture& picture, int planes) {
  const int plane_bytes = even_stride((picture.width + 7) / 8);
  const uint32_t bytes = imagelib::IMAGE_HEADER_SIZE +
                         static_cast<uint32_t>(plane_bytes) * planes * picture.height;
  uint8_t* block = dos::far_alloc(bytes);
  if (block == nullptr) return nullptr;
  std::memset(block, 0, bytes);
  std::memcpy(block, picture.header, imagelib::IMAGE_HEADER_SIZE);
  block[imagelib::PCX_OFFSET_BITS_PER_PIXEL] = 1;
  block[imagelib::PCX_OFFSET_PLANES] = static_cast<uint8_t>(planes);
  imagelib::write_le16(block + imagelib::PCX_OFFSET_BYTES_PER_LINE,
                       static_cast<uint16_t>(plane_bytes));
  const int stride = even_stride(picture.width);
  std::vector<uint8_t> copy(imagelib::IMAGE_HEADER_SIZE +
                            static_cast<size_t>(stride) * picture.height);
  std::memcpy(copy.data(), picture.header, imagelib::IMAGE_HEADER_SIZE);
  describe_buffer(copy.data(), picture.width);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    std::memcpy(copy.data() + imagelib::IMAGE_HEADER_SIZE + static_cast<size_t>(y) * stride, row,
                static_cast<size_t>(picture.width));
    for (int plane = 0; plane < planes; ++plane) {
      uint8_t* line = block + imagelib::IMAGE_HEADER_SIZE +
                      (static_cast<size_t>(y) * planes + plane) * plane_bytes;
      for (int x = 0; x < picture.width; ++x) {
        if ((row[x] >> plane) & 1) line[x / 8] |= static_cast<uint8_t>(LEFTMOST_BIT >> (x % 8));
      }
    }
  }
  unpacked()[block] = std::move(copy);
  return block;
}

void free_block(uint8_t* block) {
  unpacked().erase(block);
  dos::far_free(block);
}

bool is_block(const uint8_t* buffer) {
  return buffer != nullptr && dos::far_block_size(buffer) != 0;
}

uint8_t combine(Rop rop, uint8_t destination, uint8_t source) {
  switch (rop) {
    case Rop::AND:
      return destination & source;
    case Rop::OR:
      return destination | source;
    case Rop::XOR:
      return destination ^ source;
    case Rop::COPY:
      break;
  }
  return source;
}

}  // namespace

uint8_t* pixels_of(const uint8_t* buffer) {
  detail::BufferView view;
  return detail::view_buffer(buffer, view) ? view.base : nullptr;
}

int16_t create_buffer(int16_t width, int16_t height, uint8_t*& out) {
  if (width <= 0 || height <= 0) return KIT_BAD_ARGUMENT;
  uint8_t* block = allocate_buffer(width, height);
  if (block == nullptr) return KIT_NO_MEMORY;
  write_buffer_header(block, width, height);
  out = block;
  return imagelib::KIT_OK;
}

int16_t free_buffer(uint8_t* buffer) {
  if (!is_block(buffer)) return KIT_BAD_ARGUMENT;
  free_block(buffer);
  return imagelib::KIT_OK;
}

int16_t load_image(const Library& library, const char* image, uint8_t*& buffer) {
  detail::DecodedPicture picture;
  const int16_t result = detail::decode_picture(library, image, picture);
  if (result != imagelib::KIT_OK) return result;
  uint8_t* block = buffer_of(picture, PICTURE_PLANES);
  if (block == nullptr) {
    return detail::said_result(KIT_NO_MEMORY, library.name.c_str(), image, "rows");
  }
  buffer = block;
  return imagelib::KIT_OK;
}

int16_t load_image(const Library& library, const char* image, uint8_t*& buffer, uint8_t*& mask) {
  if (image == nullptr) return KIT_BAD_ARGUMENT;
  detail::DecodedPicture picture, mask_picture;
  int16_t result = detail::decode_picture(library, image, picture);
  if (result != imagelib::KIT_OK) return result;
  const std::string mask_image = imagelib::mask_name(image);
  result = detail::decode_picture(library, mask_image.c_str(), mask_picture);
  if (result != imagelib::KIT_OK) return result;

  uint8_t* block = buffer_of(picture, PICTURE_PLANES);
  if (block == nullptr) {
    return detail::said_result(KIT_NO_MEMORY, library.name.c_str(), image, "rows");
  }
  uint8_t* mask_block = buffer_of(mask_picture, MASK_PLANES);
  if (mask_block == nullptr) {
    free_block(block);
    return detail::said_result(KIT_NO_MEMORY, library.name.c_str(), mask_image.c_str(), "rows");
  }
  buffer = block;
  mask = mask_block;
  return imagelib::KIT_OK;
}

int16_t free_image(uint8_t* buffer, uint8_t* mask) {
  if (!is_block(buffer) || (mask != nullptr && (mask == buffer || !is_block(mask)))) {
    return KIT_BAD_ARGUMENT;
  }
  free_block(buffer);
  if (mask != nullptr) free_block(mask);
  return imagelib::KIT_OK;
}

int16_t blit(const uint8_t* source, int16_t sx, int16_t sy, int16_t w, int16_t h,
             uint8_t* destination, int16_t dx, int16_t dy, Rop rop, const Clip* clip) {
  detail::BufferView from, to;
  if (!detail::view_buffer(source, from) || !detail::view_buffer(destination, to)) {
    return KIT_BAD_ARGUMENT;
  }
  if (rop != Rop::COPY && rop != Rop::AND && rop != Rop::OR && rop != Rop::XOR) {
    return KIT_BAD_ARGUMENT;
  }
  if (w < 0 || h < 0) return KIT_BAD_ARGUMENT;
  int left = 0, top = 0, end_x = to.width, end_y = to.height;
  if (clip != nullptr) {
    left = std::max<int>(left, clip->left);
    top = std::max<int>(top, clip->top);
    end_x = std::min<int>(end_x, clip->right + 1);
    end_y = std::min<int>(end_y, clip->bottom + 1);
  }
  int x = sx, y = sy, to_x = dx, to_y = dy, columns = w, rows = h;
  if (!detail::clip_axis(x, to_x, columns, from.width, left, end_x)) return imagelib::KIT_OK;
  if (!detail::clip_axis(y, to_y, rows, from.height, top, end_y)) return imagelib::KIT_OK;

  // Within one buffer the rectangle is read whole first, so the parts that overlap are read
  // before they are written.
  std::vector<uint8_t> copy;
  const uint8_t* pixels = from.pixel(x, y);
  int stride = from.stride;
  if (from.base == to.base) {
    copy.resize(static_cast<size_t>(columns) * rows);
    for (int k = 0; k < rows; ++k) {
      std::memcpy(copy.data() + static_cast<size_t>(k) * columns, from.pixel(x, y + k),
                  static_cast<size_t>(columns));
    }
    pixels = copy.data();
    stride = columns;
  }
  for (int k = 0; k < rows; ++k) {
    const uint8_t* in = pixels + static_cast<int64_t>(k) * stride;
    uint8_t* out = to.pixel(to_x, to_y + k);
    for (int i = 0; i < columns; ++i) out[i] = combine(rop, out[i], in[i]);
  }
  return imagelib::KIT_OK;
}

int32_t largest_free_block() { return static_cast<int32_t>(dos::far_largest_free()); }

}  // namespace kit4
