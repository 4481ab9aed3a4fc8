// Reading whole pictures and library contents, for the tools and the tests: decode a PCX file
// into a Picture, list a library's entries, fetch one entry's PCX data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/image_library.h"
#include "format/image_library_writer.h"

namespace imagelib {

// An 8-bit, one-plane PCX file with its 256-colour palette at the end (marker 0Ch as stored,
// marker 0Ah scaled up from 6 bits). The padding columns of the rows are dropped. False, with
// `out` unchanged, for anything else or a truncated file.
bool decode_pcx(const std::vector<uint8_t>& pcx, Picture& out);

struct LibraryListing {
  std::string name;          // the key as a file name: "BRDR1   .PCX" -> "brdr1.pcx"
  uint32_t data_length = 0;  // as the entry header gives it
  uint64_t data_offset = 0;  // first byte of the picture data in the file
};

// The file name a stored key stands for: letters lower-cased, blanks dropped, ended by a NUL
// or its `size` bytes (12 in a ".kvd" library).
std::string library_key_text(const char* key, size_t size = LIBRARY_NAME_SIZE);

// Every entry of the library, in file order. A library result code: KIT_OK, KIT_CANNOT_OPEN,
// KIT_BAD_LIBRARY or KIT_BAD_ENTRY (entries before the bad one are listed).
int16_t list_library(const std::string& host_path, std::vector<LibraryListing>& out);

// The picture data of the named entry, found as the kit finds it; KIT_SHORT_READ when the file
// holds less than the entry's length.
int16_t read_library_entry(const std::string& host_path, const std::string& image,
                           std::vector<uint8_t>& pcx);

}  // namespace imagelib
