// The picture libraries of the 16-colour edition (".gxl"): a 128-byte header that opens with the
// word CA01h and holds the number of entries at byte 94, a directory of 26-byte entries right
// behind it (the name, where the picture lies from the file's start, its length), and the
// pictures, each a complete 16-colour PCX file (format/pcx16.h). A sprite's mask is a picture of
// its own in the same library, named like the sprite with the extension ".msk".
//
// A library is opened once into a library record (its directory read whole), used for several
// pictures and closed. Names are matched as in the ".kvd" libraries: the name asked for is
// upper-cased, the stored one is compared as it is, and of two entries of one name the first
// wins. The results are the library result codes of image_library.h; a failed read leaves its
// output as it was.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "format/image_library.h"
#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "format/pcx_codec.h"

namespace imagelib {

constexpr uint16_t GXL_MAGIC = 0xCA01;       // header word 0, little-endian: bytes 01h CAh
constexpr int GXL_HEADER_SIZE = 128;         // bytes before the directory; 0 but word and count
constexpr int GXL_OFFSET_COUNT = 94;         // unsigned 16-bit number of directory entries
constexpr int GXL_ENTRY_SIZE = 26;           // a directory entry
constexpr int GXL_ENTRY_OFFSET_NAME = 0;     // GXL_NAME_SIZE bytes: "NAME.EXT", NUL-padded
constexpr int GXL_ENTRY_OFFSET_DATA = 13;    // unsigned 32-bit offset of the picture data
constexpr int GXL_ENTRY_OFFSET_LENGTH = 17;  // unsigned 32-bit length; bytes 21..25 are 0
constexpr int GXL_NAME_SIZE = 13;
constexpr int GXL_LONGEST_NAME = GXL_NAME_SIZE - 1;  // at least one NUL ends a stored name

// The 13 bytes a directory name is compared on: "BRDR1.PCX" and four NULs.
using GxlName = std::array<char, GXL_NAME_SIZE>;

// "brdr1.pcx" -> "BRDR1.PCX", NUL-padded, each character as make_library_key turns it. False for
// a name longer than GXL_LONGEST_NAME (no directory entry can hold it).
bool make_gxl_key(const char* name, GxlName& key);

constexpr char MASK_EXTENSION[] = ".msk";

// The name of a sprite's mask: "pod1.pcx" -> "pod1.msk" (the extension replaced, or added).
std::string mask_name(const std::string& image);

struct GxlEntry {
  GxlName name{};       // as stored
  ImageLocation where;  // the length as the directory gives it (the file may hold fewer)
};

// An open library: the file and its directory. Closed when it goes (or by close_gxl_library).
struct GxlLibrary {
  std::FILE* file = nullptr;
  std::vector<GxlEntry> directory;

  GxlLibrary() = default;
  GxlLibrary(GxlLibrary&& other) noexcept;
  GxlLibrary& operator=(GxlLibrary&& other) noexcept;
  GxlLibrary(const GxlLibrary&) = delete;
  GxlLibrary& operator=(const GxlLibrary&) = delete;
  ~GxlLibrary();
};

// Opens the library and reads its directory into `out` (closing what `out` held first).
// KIT_CANNOT_OPEN; KIT_BAD_LIBRARY for a header cut short or a first word other than CA01h;
// KIT_SHORT_READ when the file ends inside the directory. `out` stays closed unless KIT_OK.
int16_t open_gxl_library(const LibraryOpener& open, const char* library, GxlLibrary& out);
void close_gxl_library(GxlLibrary& library);

// The directory's first entry of the name; KIT_NOT_FOUND when it has none, KIT_CANNOT_OPEN for
// a library record that is not open.
int16_t find_gxl_image(const GxlLibrary& library, const char* image, ImageLocation& where);

// Reads of a picture by name, as the ".kvd" reads of image_library.h do them once it is found.
int16_t gxl_read_header(const GxlLibrary& library, const char* image, uint8_t* header128);
// The 16 colours of header bytes 16..63, 8-bit values as stored.
int16_t gxl_read_palette(const GxlLibrary& library, const char* image, uint8_t* palette48);
int16_t gxl_read_rows(const GxlLibrary& library, const char* image, uint8_t* header128,
                      const RunSink& sink, const HeaderSink& begin = nullptr);
// The picture's PCX file, as stored.
int16_t gxl_read_data(const GxlLibrary& library, const char* image, std::vector<uint8_t>& pcx);

// The tools' forms on host paths. Every directory entry in order, names as list_library gives
// them (masks are entries of their own); the results of open_gxl_library.
int16_t list_gxl_library(const std::string& host_path, std::vector<LibraryListing>& out);
// Writes the whole library, the directory in the order given; false (and no promise about the
// file) when a name is not valid_library_name, there are more than 65535 entries, the file
// would pass 4 GB, or it cannot be written.
bool write_gxl_library(const std::string& host_path, const std::vector<LibraryEntry>& entries);

}  // namespace imagelib
