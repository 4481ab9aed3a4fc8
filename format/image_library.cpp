/*
 * Searches a library from front to back for a 12-byte key and reads one picture's header, palette
 * or rows from where it lies. The library_read_* calls go through with_image, which opens the
 * file, builds the key, calls find_image and hands the resulting ImageLocation to the matching
 * read_image_* function. The open file's position links the steps: fetch_header leaves it on the
 * first row byte, where fetch_row_data starts. Apart from what a row sink receives, results reach
 * the caller's buffers only after the checks and reads have passed.
 */
#include "format/image_library.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>

namespace imagelib {

namespace {

// Bytes read per chunk of picture data.
constexpr size_t ROW_DATA_CHUNK = 65536;

bool read_exact(std::FILE* f, void* out, size_t count) {
  return std::fread(out, 1, count, f) == count;
}

bool seek_to(std::FILE* f, uint64_t position) {
  // off_t is signed, so a position above INT64_MAX must be refused before the cast below.
  if (position > static_cast<uint64_t>(INT64_MAX)) return false;
  return fseeko(f, static_cast<off_t>(position), SEEK_SET) == 0;
}

// Fetch the picture's header into a scratch copy and test its first byte.
int16_t fetch_header(std::FILE* f, const ImageLocation& where, uint8_t* header) {
  // This check also protects the subtraction in fetch_row_data: with an entry of 100 bytes, 100 -
  // 128 would wrap to a huge unsigned limit.
  if (where.data_length < IMAGE_HEADER_SIZE) return KIT_SHORT_READ;
  if (!seek_to(f, where.data_offset)) return KIT_SHORT_READ;
  if (!read_exact(f, header, IMAGE_HEADER_SIZE)) return KIT_SHORT_READ;
  if (header[PCX_OFFSET_MANUFACTURER] != PCX_MANUFACTURER) return KIT_NOT_PCX;
  return KIT_OK;
}

// The row data after the header, no more than the entry holds and no more than `wanted`
// bytes; fewer when the file ends first.
std::vector<uint8_t> fetch_row_data(std::FILE* f, const ImageLocation& where, uint64_t wanted) {
  const uint64_t limit = std::min<uint64_t>(where.data_length - IMAGE_HEADER_SIZE, wanted);
  std::vector<uint8_t> data;
  // With a limit of 100000 the passes ask for 65536 and then 34464 bytes.
  while (data.size() < limit) {
    const size_t chunk = static_cast<size_t>(std::min<uint64_t>(limit - data.size(), ROW_DATA_CHUNK));
    const size_t old = data.size();
    data.resize(old + chunk);
    const size_t got = std::fread(data.data() + old, 1, chunk, f);
    data.resize(old + got);
    // A short count means the end of the file or a read error. It is not reported here;
    // decode_pcx_runs decides whether the bytes suffice.
    if (got < chunk) break;
  }
  return data;
}

// Open the library, find the picture, run the read, close the library.
template <typename Read>
int16_t with_image(const LibraryOpener& open, const char* library, const char* image,
                   Read read) {
  if (library == nullptr || image == nullptr) return KIT_CANNOT_OPEN;
  std::FILE* f = open(library);
  if (f == nullptr) return KIT_CANNOT_OPEN;
  ImageLocation where;
  int16_t result = find_image(f, make_library_key(image), where);
  // A failed search skips the read but still falls through to the fclose, and its code becomes the
  // result.
  if (result == KIT_OK) result = read(f, where);
  std::fclose(f);
  return result;
}

}  // namespace

// `name` must be a NUL-terminated string. The zero fill matters because find_image compares all 12
// bytes. A base longer than 8 gets no padding and pushes the extension out: "longname12.pcx"
// becomes LONGNAME12.P, since the loop stops at 12 bytes.
LibraryName make_library_key(const char* name) {
  LibraryName key{};
  size_t n = 0;
  for (const char* c = name; *c != '\0' && n < key.size(); ++c) {
    if (*c == '.') {
      while (n < LIBRARY_NAME_BASE) key[n++] = ' ';
      if (n < key.size()) key[n++] = '.';
    } else {
      key[n++] = library_key_character(*c);
    }
  }
  return key;
}

// Walks the chain of entries, each pass using the stored length to reach the next one. With a
// first entry of 1000 bytes, its data starts at 122 + 84 = 206 and the next entry at 1206. Offsets
// are 64-bit, so adding 32-bit lengths does not wrap in files past 4 GB.
int16_t find_image(std::FILE* library, const LibraryName& key, ImageLocation& where) {
  uint8_t header[LIBRARY_HEADER_SIZE];
  if (!seek_to(library, 0) || !read_exact(library, header, sizeof header) ||
      header[0] != LIBRARY_MAGIC) {
    return KIT_BAD_LIBRARY;
  }
  uint64_t entry_offset = LIBRARY_HEADER_SIZE;
  for (;;) {
    uint8_t entry[ENTRY_HEADER_SIZE];
    // The first pass reads straight on from the library header; later passes rely on the seek at
    // the end of the loop. A partial entry header at the end of the file also counts as not found.
    if (!read_exact(library, entry, sizeof entry)) return KIT_NOT_FOUND;
    if (entry[0] != ENTRY_MARKER) return KIT_BAD_ENTRY;
    const uint32_t length = read_le32(entry + ENTRY_OFFSET_LENGTH);
    const uint64_t data_offset = entry_offset + ENTRY_HEADER_SIZE;
    // Every byte takes part, padding blanks and trailing zeros included, so a stored name matches
    // only if it was laid out as make_library_key does it.
    if (std::memcmp(entry + ENTRY_OFFSET_NAME, key.data(), key.size()) == 0) {
      where.data_offset = data_offset;
      where.data_length = length;
      return KIT_OK;
    }
    // A skip past the end of the file leaves the next entry read short: not found.
    entry_offset = data_offset + length;
    if (!seek_to(library, entry_offset)) return KIT_NOT_FOUND;
  }
}

int16_t read_image_header(std::FILE* library, const ImageLocation& where, uint8_t* header128) {
  uint8_t header[IMAGE_HEADER_SIZE];
  const int16_t result = fetch_header(library, where, header);
  if (result != KIT_OK) return result;
  // The scratch copy is what keeps header128 unchanged when the read or the manufacturer test
  // fails.
  std::memcpy(header128, header, sizeof header);
  return KIT_OK;
}

int16_t read_image_palette(std::FILE* library, const ImageLocation& where, uint8_t* palette768) {
  uint8_t header[IMAGE_HEADER_SIZE];
  int16_t result = fetch_header(library, where, header);
  if (result != KIT_OK) return result;
  // The version matters only for the palette; the header and row reads accept other versions.
  if (header[PCX_OFFSET_VERSION] != PCX_VERSION) return KIT_BAD_VERSION;
  // The palette is the last 769 bytes of the picture data, wherever the entry says it ends.
  if (where.data_length < PALETTE_TRAILER_BYTES) return KIT_SHORT_READ;
  uint8_t trailer[PALETTE_TRAILER_BYTES];
  // For data at 206 with a length of 1000 the trailer starts at 206 + 1000 - 769 = 437. The length
  // check above keeps this from landing before the picture.
  if (!seek_to(library, where.data_offset + where.data_length - PALETTE_TRAILER_BYTES) ||
      !read_exact(library, trailer, sizeof trailer)) {
    return KIT_SHORT_READ;
  }
  const uint8_t marker = trailer[0];
  if (marker != PALETTE_MARKER_8BIT && marker != PALETTE_MARKER_6BIT) {
    return KIT_BAD_PALETTE_MARKER;
  }
  // No failure is possible from here on, so palette768 can be written directly. Behind the 8-bit
  // marker 255 becomes 63; behind the 6-bit marker values are copied without masking.
  for (int i = 0; i < PALETTE_BYTES; ++i) {
    const uint8_t v = trailer[1 + i];
    palette768[i] = marker == PALETTE_MARKER_8BIT ? static_cast<uint8_t>(v >> 2) : v;
  }
  return KIT_OK;
}

int16_t read_image_rows(std::FILE* library, const ImageLocation& where, uint8_t* header128,
                        const RunSink& sink, const HeaderSink& begin) {
  uint8_t header[IMAGE_HEADER_SIZE];
  const int16_t result = fetch_header(library, where, header);
  if (result != KIT_OK) return result;
  // The sink may need the geometry, so this must come before decoding. It sees the scratch header,
  // which lives only until this function returns.
  if (begin) begin(header);
  // A height or line length of zero or less, or no planes, gives a total of 0: nothing is fetched,
  // the sink is not called and the result is KIT_OK.
  const uint64_t total = pcx_decoded_size(header);
  // Every decoded byte takes at most two bytes of data.
  const std::vector<uint8_t> data = fetch_row_data(library, where, 2 * total);
  if (!decode_pcx_runs(data.data(), data.size(), total, sink)) return KIT_SHORT_READ;
  // Copied last so that rows that come short leave header128 as it was.
  std::memcpy(header128, header, sizeof header);
  return KIT_OK;
}

// The bytes are not examined, so no PCX check is made here. A length of 0 succeeds with an empty
// vector.
int16_t read_image_data(std::FILE* library, const ImageLocation& where, std::vector<uint8_t>& pcx) {
  if (!seek_to(library, where.data_offset)) return KIT_SHORT_READ;
  // Read in pieces so that a length beyond the file's end costs no more than the file holds.
  std::vector<uint8_t> data;
  while (data.size() < where.data_length) {
    const size_t want = std::min<size_t>(where.data_length - data.size(), ROW_DATA_CHUNK);
    const size_t old = data.size();
    data.resize(old + want);
    const size_t got = std::fread(data.data() + old, 1, want, library);
    data.resize(old + got);
    // Unlike fetch_row_data, which accepts fewer bytes, this read must deliver the entry's full
    // length.
    if (got < want) return KIT_SHORT_READ;
  }
  pcx = std::move(data);
  return KIT_OK;
}

int16_t library_read_header(const LibraryOpener& open, const char* library, const char* image,
                            uint8_t* header128) {
  // with_image runs the lambda before it returns, so capturing the arguments by reference is
  // enough.
  return with_image(open, library, image, [&](std::FILE* f, const ImageLocation& where) {
    return read_image_header(f, where, header128);
  });
}

int16_t library_read_palette(const LibraryOpener& open, const char* library, const char* image,
                             uint8_t* palette768) {
  return with_image(open, library, image, [&](std::FILE* f, const ImageLocation& where) {
    return read_image_palette(f, where, palette768);
  });
}

int16_t library_read_rows(const LibraryOpener& open, const char* library, const char* image,
                          uint8_t* header128, const RunSink& sink, const HeaderSink& begin) {
  return with_image(open, library, image, [&](std::FILE* f, const ImageLocation& where) {
    return read_image_rows(f, where, header128, sink, begin);
  });
}

}  // namespace imagelib
