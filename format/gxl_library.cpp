/*
 * Opens, searches, reads, lists and writes the picture libraries of the 16-colour edition. Opening
 * loads the whole directory into a record that owns the file handle; each read by name then
 * searches that directory in memory and passes the location found to the shared image readers.
 * Because the record closes its handle when it is destroyed, error paths can simply return.
 * Writing works the other way round: header and directory are built and checked in memory before
 * the file is created.
 */
#include "format/gxl_library.h"

#include <cstring>
#include <utility>

#include "format/image_library.h"

namespace imagelib {

namespace {

constexpr size_t MOST_ENTRIES = UINT16_MAX;  // the count is a 16-bit word
constexpr char EXTENSION_DOT = '.';

// The search and one read on the found picture.
template <typename Read>
int16_t with_gxl_image(const GxlLibrary& library, const char* image, Read read) {
  ImageLocation where;
  const int16_t result = find_gxl_image(library, image, where);
  // The reader runs only with a location that was filled in; a failed search returns its own code
  // and leaves the caller's buffers alone.
  if (result != KIT_OK) return result;
  return read(where);
}

}  // namespace

bool make_gxl_key(const char* name, GxlName& key) {
  const size_t length = std::strlen(name);
  // At most 12 characters, so that the 13th byte stays NUL.
  if (length > static_cast<size_t>(GXL_LONGEST_NAME)) return false;
  // Starts as all NULs, which pads short names: "pod1.pcx" fills 8 bytes and leaves 5. The
  // caller's key is assigned only once the whole name is converted.
  GxlName made{};
  for (size_t i = 0; i < length; ++i) made[i] = library_key_character(name[i]);
  key = made;
  return true;
}

std::string mask_name(const std::string& image) {
  // The last dot counts: "a.b.pcx" becomes "a.b.msk", and "pod1" without a dot becomes "pod1.msk".
  // The lower-case extension does no harm, as make_gxl_key converts it for the search.
  const size_t dot = image.find_last_of(EXTENSION_DOT);
  return (dot == std::string::npos ? image : image.substr(0, dot)) + MASK_EXTENSION;
}

// The source's handle is set to null, so that only one of the two records closes the file.
GxlLibrary::GxlLibrary(GxlLibrary&& other) noexcept
    : file(std::exchange(other.file, nullptr)), directory(std::move(other.directory)) {}

GxlLibrary& GxlLibrary::operator=(GxlLibrary&& other) noexcept {
  // Without this test a self-move would close the very file it is meant to keep.
  if (this != &other) {
    close_gxl_library(*this);
    file = std::exchange(other.file, nullptr);
    directory = std::move(other.directory);
  }
  return *this;
}

GxlLibrary::~GxlLibrary() { close_gxl_library(*this); }

void close_gxl_library(GxlLibrary& library) {
  if (library.file != nullptr) std::fclose(library.file);
  // Cleared so that a second close, such as the destructor's after an explicit call, does nothing.
  library.file = nullptr;
  library.directory.clear();
}

int16_t open_gxl_library(const LibraryOpener& open, const char* library, GxlLibrary& out) {
  close_gxl_library(out);
  if (library == nullptr) return KIT_CANNOT_OPEN;
  // Everything is read into a local record: each early return below destroys it and closes its
  // file, while `out` stays closed.
  GxlLibrary opened;
  opened.file = open(library);
  if (opened.file == nullptr) return KIT_CANNOT_OPEN;
  uint8_t header[GXL_HEADER_SIZE];
  // The seek makes the header read independent of where the opener left the file position.
  if (std::fseek(opened.file, 0, SEEK_SET) != 0 ||
      std::fread(header, 1, sizeof header, opened.file) != sizeof header ||
      static_cast<uint16_t>(read_le16(header)) != GXL_MAGIC) {
    return KIT_BAD_LIBRARY;
  }
  const size_t count = static_cast<uint16_t>(read_le16(header + GXL_OFFSET_COUNT));
  // At most 65535 * 26 = 1703910 bytes. A count of 0 gives an empty read that succeeds, so an
  // empty library opens normally.
  std::vector<uint8_t> bytes(count * GXL_ENTRY_SIZE);
  if (std::fread(bytes.data(), 1, bytes.size(), opened.file) != bytes.size()) {
    return KIT_SHORT_READ;
  }
  opened.directory.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes.data() + i * GXL_ENTRY_SIZE;
    GxlEntry& e = opened.directory[i];
    std::memcpy(e.name.data(), entry + GXL_ENTRY_OFFSET_NAME, e.name.size());
    e.where.data_offset = read_le32(entry + GXL_ENTRY_OFFSET_DATA);
    e.where.data_length = read_le32(entry + GXL_ENTRY_OFFSET_LENGTH);
  }
  out = std::move(opened);
  return KIT_OK;
}

int16_t find_gxl_image(const GxlLibrary& library, const char* image, ImageLocation& where) {
  if (library.file == nullptr || image == nullptr) return KIT_CANNOT_OPEN;
  GxlName key;
  // A name too long for any directory entry is reported as not found, not as an error of its own.
  if (!make_gxl_key(image, key)) return KIT_NOT_FOUND;
  for (const GxlEntry& e : library.directory) {
    // Compared up to a NUL, so bytes after a stored name's end do not count.
    if (std::strncmp(e.name.data(), key.data(), key.size()) == 0) {
      where = e.where;
      return KIT_OK;
    }
  }
  return KIT_NOT_FOUND;
}

int16_t gxl_read_header(const GxlLibrary& library, const char* image, uint8_t* header128) {
  return with_gxl_image(library, image, [&](const ImageLocation& where) {
    return read_image_header(library.file, where, header128);
  });
}

int16_t gxl_read_palette(const GxlLibrary& library, const char* image, uint8_t* palette48) {
  // Read into a local header first, so palette48 is written only after success.
  uint8_t header[IMAGE_HEADER_SIZE];
  const int16_t result = gxl_read_header(library, image, header);
  if (result != KIT_OK) return result;
  std::memcpy(palette48, header + PCX_OFFSET_PALETTE16, PALETTE16_BYTES);
  return KIT_OK;
}

int16_t gxl_read_rows(const GxlLibrary& library, const char* image, uint8_t* header128,
                      const RunSink& sink, const HeaderSink& begin) {
  return with_gxl_image(library, image, [&](const ImageLocation& where) {
    return read_image_rows(library.file, where, header128, sink, begin);
  });
}

int16_t gxl_read_data(const GxlLibrary& library, const char* image, std::vector<uint8_t>& pcx) {
  return with_gxl_image(library, image, [&](const ImageLocation& where) {
    return read_image_data(library.file, where, pcx);
  });
}

int16_t list_gxl_library(const std::string& host_path, std::vector<LibraryListing>& out) {
  GxlLibrary library;
  const int16_t result = open_gxl_library([](const char* path) { return std::fopen(path, "rb"); },
                                          host_path.c_str(), library);
  // Cleared after the attempt to open but before its result is tested, so a failure also leaves
  // the list empty.
  out.clear();
  if (result != KIT_OK) return result;
  for (const GxlEntry& e : library.directory) {
    LibraryListing item;
    // The size goes along because a stored name may fill all 13 bytes without a NUL.
    item.name = library_key_text(e.name.data(), e.name.size());
    item.data_length = e.where.data_length;
    item.data_offset = e.where.data_offset;
    out.push_back(std::move(item));
  }
  return KIT_OK;
}

bool write_gxl_library(const std::string& host_path, const std::vector<LibraryEntry>& entries) {
  if (entries.size() > MOST_ENTRIES) return false;
  // The first picture lies right behind the directory: with two entries at 128 + 52 = 180. If that
  // picture has 1000 bytes, the second starts at 1180. 64 bits let the sum pass the 32-bit limit
  // without wrapping.
  uint64_t offset = GXL_HEADER_SIZE + entries.size() * GXL_ENTRY_SIZE;
  // Zero-filled, so header and entry bytes that are not set below are written as 0.
  std::vector<uint8_t> head(static_cast<size_t>(offset), 0);
  write_le16(head.data(), GXL_MAGIC);
  write_le16(head.data() + GXL_OFFSET_COUNT, static_cast<uint16_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const LibraryEntry& e = entries[i];
    GxlName key;
    if (!valid_library_name(e.name) || !make_gxl_key(e.name.c_str(), key)) return false;
    // Tests the end of each picture before the casts below, so neither its offset nor its length
    // can be cut to 32 bits.
    if (offset + e.pcx.size() > UINT32_MAX) return false;
    uint8_t* entry = head.data() + GXL_HEADER_SIZE + i * GXL_ENTRY_SIZE;
    std::memcpy(entry + GXL_ENTRY_OFFSET_NAME, key.data(), key.size());
    write_le32(entry + GXL_ENTRY_OFFSET_DATA, static_cast<uint32_t>(offset));
    write_le32(entry + GXL_ENTRY_OFFSET_LENGTH, static_cast<uint32_t>(e.pcx.size()));
    offset += e.pcx.size();
  }
  // Opening with "wb" empties an existing file, so all entries are checked before this point and a
  // rejected list leaves the old library intact.
  std::FILE* f = std::fopen(host_path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
  for (const LibraryEntry& e : entries) {
    // After the first failed write the rest are skipped; the partial file stays on disk.
    ok = ok && std::fwrite(e.pcx.data(), 1, e.pcx.size(), f) == e.pcx.size();
  }
  // fclose stands on the left so that it runs even after a failed write. Its result counts too,
  // since buffered data may fail to reach the disk only here.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace imagelib
