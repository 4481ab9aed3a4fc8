// Image libraries: files that hold named PCX pictures one after another behind a 122-byte
// header. A picture is found by its 12-byte upper-case 8.3 key, searching from the start; the
// reads take its 128-byte header, its decoded rows or its 256-colour palette.
//
// Every library operation opens the library, searches it, reads and closes it again; no
// directory is kept. The result codes are the imaging kit's. A failed read leaves its output
// as it was.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "format/pcx_codec.h"

namespace imagelib {

constexpr uint8_t LIBRARY_MAGIC = 0x70;   // library byte 0
constexpr int LIBRARY_HEADER_SIZE = 122;  // bytes before the first entry
constexpr int ENTRY_HEADER_SIZE = 84;     // each entry's header, then its picture data
constexpr uint8_t ENTRY_MARKER = 1;       // entry byte 0
constexpr int ENTRY_OFFSET_NAME = 1;      // 12 bytes of LibraryName
constexpr int ENTRY_OFFSET_LENGTH = 14;   // unsigned 32-bit length of the picture data
constexpr int LIBRARY_NAME_SIZE = 12;
constexpr int LIBRARY_NAME_BASE = 8;      // a base name is padded with blanks to 8 characters

// Results of the library operations (0 or negative).
constexpr int16_t KIT_OK = 0;
constexpr int16_t KIT_CANNOT_OPEN = -1;
constexpr int16_t KIT_SHORT_READ = -3;          // header, rows or palette came short
constexpr int16_t KIT_NOT_PCX = -5;             // picture byte 0 is not 0Ah
constexpr int16_t KIT_BAD_PALETTE_MARKER = -9;  // neither 0Ch nor 0Ah
constexpr int16_t KIT_BAD_VERSION = -10;        // version not 5 when the palette is read
constexpr int16_t KIT_BAD_LIBRARY = -12;        // short library header or wrong magic
constexpr int16_t KIT_BAD_ENTRY = -13;          // entry marker not 1
constexpr int16_t KIT_NOT_FOUND = -14;          // the end of the file was reached

// The 12 bytes an entry's name is compared on. Characters past the key's end are 0.
using LibraryName = std::array<char, LIBRARY_NAME_SIZE>;

// A character of a name as the key holds it: lower-case letters turn upper case, every other
// character stays (the stored names are compared as they are).
inline char library_key_character(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// "brdr1.pcx" -> BRDR1, three blanks, .PCX: lower-case letters turn upper case; a "." met
// before 8 bytes were produced pads with blanks to 8; every other character is copied; the
// end of the name ends the key.
LibraryName make_library_key(const char* name);

// Where a found picture's data lies in the library.
struct ImageLocation {
  uint64_t data_offset = 0;  // first byte of the picture data
  uint32_t data_length = 0;  // as the entry header gives it (the file may hold fewer)
};

// Search an open library from its start. On success the file position is the first byte of
// the picture data. The first entry of the name wins.
int16_t find_image(std::FILE* library, const LibraryName& key, ImageLocation& where);

// Reads of a found picture; each keeps its output unchanged unless it returns KIT_OK.
// The header: its 128 bytes; byte 0 must be 0Ah.
int16_t read_image_header(std::FILE* library, const ImageLocation& where, uint8_t* header128);
// The palette as the colour registers take it (6-bit values).
int16_t read_image_palette(std::FILE* library, const ImageLocation& where, uint8_t* palette768);
// The decoded rows, run by run, to the sink (height x bytes per line x planes bytes), then the
// header into header128. The sink may have been called when the result is KIT_SHORT_READ, so a
// caller that must keep its output collects the runs first and keeps them only on KIT_OK.
// `begin`, when given, sees the header before the first run (a sink that places the rows needs
// the picture's geometry).
using HeaderSink = std::function<void(const uint8_t* header128)>;
int16_t read_image_rows(std::FILE* library, const ImageLocation& where, uint8_t* header128,
                        const RunSink& sink, const HeaderSink& begin = nullptr);
// The picture data whole, as stored (the tools' read); KIT_SHORT_READ when the file holds less
// than the entry's length.
int16_t read_image_data(std::FILE* library, const ImageLocation& where, std::vector<uint8_t>& pcx);

// Opens a library by its path for reading (nullptr when it cannot be opened).
using LibraryOpener = std::function<std::FILE*(const char* library)>;

// Open, search, read, close.
int16_t library_read_header(const LibraryOpener& open, const char* library, const char* image,
                            uint8_t* header128);
int16_t library_read_palette(const LibraryOpener& open, const char* library, const char* image,
                             uint8_t* palette768);
int16_t library_read_rows(const LibraryOpener& open, const char* library, const char* image,
                          uint8_t* header128, const RunSink& sink,
                          const HeaderSink& begin = nullptr);

}  // namespace imagelib
