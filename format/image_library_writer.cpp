/*
 * Encodes 256-colour pictures as PCX files and packs named files into a library. encode_pcx lays
 * down header, rows and palette in that order, because the readers find the palette by counting
 * back from the end. write_library checks names with valid_library_name and stores them through
 * make_library_key, the same function the search uses, so both sides agree on the key bytes.
 */
#include "format/image_library_writer.h"

#include <cstdio>
#include <cstring>

#include "format/image_library.h"
#include "format/pcx_codec.h"

namespace imagelib {

namespace {

bool name_character(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and fail the comparison with the
  // blank; as unsigned they are accepted.
  const auto u = static_cast<unsigned char>(c);
  return u > ' ' && u != 0x7F && c != '.';
}

}  // namespace

bool pcx_can_encode(const Picture& p) {
  return p.width >= 1 && p.width <= PCX_MAX_SIDE && p.height >= 1 && p.height <= PCX_MAX_SIDE &&
         p.pixels.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
}

std::vector<uint8_t> encode_pcx(const Picture& p) {
  if (!pcx_can_encode(p)) return {};
  // Rounds up to an even count: 5 gives 6, and 6 stays 6. The largest side, 32766, is already even
  // and still fits the signed 16-bit value that pcx_bytes_per_line returns.
  const int bytes_per_line = (p.width + 1) & ~1;
  std::vector<uint8_t> out(IMAGE_HEADER_SIZE, 0);
  write_pcx_header(out.data(), p.width, p.height, 8, 1, bytes_per_line);

  // Only `width` bytes are overwritten per row, so the padding byte of an odd width stays 0.
  std::vector<uint8_t> row(static_cast<size_t>(bytes_per_line), 0);
  for (int y = 0; y < p.height; ++y) {
    std::memcpy(row.data(), p.pixels.data() + static_cast<size_t>(y) * p.width,
                static_cast<size_t>(p.width));
    encode_pcx_row(row.data(), row.size(), out);
  }
  out.push_back(PALETTE_MARKER_8BIT);
  out.insert(out.end(), p.palette.begin(), p.palette.end());
  return out;
}

bool valid_library_name(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot < 1 || dot > LIBRARY_NAME_BASE) return false;
  // For "brdr1.pcx" the dot is at 5 and the size is 9. A second dot is refused by name_character
  // in the loop below.
  if (name.size() != dot + 4) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (i != dot && !name_character(name[i])) return false;
  }
  return true;
}

bool write_library(const std::string& host_path, const std::vector<LibraryEntry>& entries) {
  // All entries are checked before the fopen, whose "wb" mode would empty an existing file.
  for (const LibraryEntry& e : entries) {
    if (!valid_library_name(e.name) || e.pcx.size() > UINT32_MAX) return false;
  }
  std::FILE* f = std::fopen(host_path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = true;
  uint8_t header[LIBRARY_HEADER_SIZE] = {};
  header[0] = LIBRARY_MAGIC;
  ok = ok && std::fwrite(header, 1, sizeof header, f) == sizeof header;
  for (const LibraryEntry& e : entries) {
    uint8_t entry[ENTRY_HEADER_SIZE] = {};
    entry[0] = ENTRY_MARKER;
    const LibraryName key = make_library_key(e.name.c_str());
    std::memcpy(entry + ENTRY_OFFSET_NAME, key.data(), key.size());
    write_le32(entry + ENTRY_OFFSET_LENGTH, static_cast<uint32_t>(e.pcx.size()));
    // Once a write has failed, `ok` short-circuits the remaining ones.
    ok = ok && std::fwrite(entry, 1, sizeof entry, f) == sizeof entry;
    ok = ok && std::fwrite(e.pcx.data(), 1, e.pcx.size(), f) == e.pcx.size();
  }
  // The close comes first in the expression so that it happens even after a failed write. It
  // flushes buffered data, so its own failure counts as well.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace imagelib
