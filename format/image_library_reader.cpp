/*
 * Turns stored bytes back into whole pictures and walks libraries opened by path. decode_pcx works
 * purely in memory, on data such as read_library_entry delivers. list_library follows the same
 * chain of entry lengths as find_image but collects the entries instead of comparing keys, while
 * read_library_entry reuses find_image and read_image_data. HostFile closes the file on each
 * return path of these two.
 */
#include "format/image_library_reader.h"

#include <cstdio>
#include <cstring>

#include "format/pcx_codec.h"

namespace imagelib {

namespace {

// Sole owner of the handle: a copy would make two destructors close the same FILE. `f` is null
// when the open failed, so callers test it first.
struct HostFile {
  std::FILE* f;
  explicit HostFile(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
  ~HostFile() {
    if (f != nullptr) std::fclose(f);
  }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
};

// Repeating the top two bits at the bottom makes the scale reach both ends: 0 stays 0, 63 becomes
// 255 and 32 becomes 130. A plain shift would stop at 252.
uint8_t widen_6bit(uint8_t v) {
  v &= 0x3F;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

}  // namespace

bool decode_pcx(const std::vector<uint8_t>& pcx, Picture& out) {
  // Needed before any header field is read, and it keeps palette_at from falling inside the
  // header.
  if (pcx.size() < static_cast<size_t>(IMAGE_HEADER_SIZE + PALETTE_TRAILER_BYTES)) return false;
  const uint8_t* h = pcx.data();
  const int width = pcx_width(h);
  const int height = pcx_height(h);
  const int bytes_per_line = pcx_bytes_per_line(h);
  if (h[PCX_OFFSET_MANUFACTURER] != PCX_MANUFACTURER || h[PCX_OFFSET_BITS_PER_PIXEL] != 8 ||
      pcx_planes(h) != 1 || width < 1 || height < 1 || bytes_per_line < width) {
    return false;
  }
  const size_t palette_at = pcx.size() - PALETTE_TRAILER_BYTES;
  const uint8_t marker = pcx[palette_at];
  if (marker != PALETTE_MARKER_8BIT && marker != PALETTE_MARKER_6BIT) return false;

  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * height, 0);
  // The data size stops at the palette marker, so short rows fail instead of consuming palette
  // bytes as runs.
  const bool complete = decode_pcx_runs(
      h + IMAGE_HEADER_SIZE, palette_at - IMAGE_HEADER_SIZE, pcx_decoded_size(h),
      [&](uint64_t position, uint8_t value, uint32_t count) {
        for (uint64_t i = position; i < position + count; ++i) {
          const uint64_t x = i % bytes_per_line;
          if (x < static_cast<uint64_t>(width)) p.pixels[(i / bytes_per_line) * width + x] = value;
        }
      });
  if (!complete) return false;
  for (int i = 0; i < PALETTE_BYTES; ++i) {
    const uint8_t v = pcx[palette_at + 1 + i];
    p.palette[i] = marker == PALETTE_MARKER_8BIT ? v : widen_6bit(v);
  }
  out = std::move(p);
  return true;
}

std::string library_key_text(const char* key, size_t size) {
  std::string name;
  // A full 12-byte key has no NUL after it, so the size bound must be tested before the byte.
  for (size_t i = 0; i < size && key[i] != '\0'; ++i) {
    const char c = key[i];
    if (c == ' ') continue;
    name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

int16_t list_library(const std::string& host_path, std::vector<LibraryListing>& out) {
  HostFile file(host_path);
  if (file.f == nullptr) return KIT_CANNOT_OPEN;
  // Comes after the open, so a file that cannot be opened leaves the old list in place.
  out.clear();
  uint8_t header[LIBRARY_HEADER_SIZE];
  if (std::fread(header, 1, sizeof header, file.f) != sizeof header || header[0] != LIBRARY_MAGIC) {
    return KIT_BAD_LIBRARY;
  }
  uint64_t entry_offset = LIBRARY_HEADER_SIZE;
  for (;;) {
    uint8_t entry[ENTRY_HEADER_SIZE];
    // Running out of file is the normal end of the list, so a partial entry header ends it with
    // KIT_OK too. An entry whose data is cut off is still listed, because its length is not
    // compared with the file's size.
    if (fseeko(file.f, static_cast<off_t>(entry_offset), SEEK_SET) != 0 ||
        std::fread(entry, 1, sizeof entry, file.f) != sizeof entry) {
      return KIT_OK;
    }
    if (entry[0] != ENTRY_MARKER) return KIT_BAD_ENTRY;
    LibraryListing item;
    item.name = library_key_text(reinterpret_cast<const char*>(entry + ENTRY_OFFSET_NAME));
    item.data_length = read_le32(entry + ENTRY_OFFSET_LENGTH);
    item.data_offset = entry_offset + ENTRY_HEADER_SIZE;
    entry_offset = item.data_offset + item.data_length;
    out.push_back(std::move(item));
  }
}

int16_t read_library_entry(const std::string& host_path, const std::string& image,
                           std::vector<uint8_t>& pcx) {
  HostFile file(host_path);
  if (file.f == nullptr) return KIT_CANNOT_OPEN;
  ImageLocation where;
  const int16_t result = find_image(file.f, make_library_key(image.c_str()), where);
  if (result != KIT_OK) return result;
  // `pcx` is replaced only when the full length was read.
  return read_image_data(file.f, where, pcx);
}

}  // namespace imagelib
