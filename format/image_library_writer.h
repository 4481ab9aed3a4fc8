// The writing side of the image libraries: a PCX encoder for 256-colour pictures (version 5,
// 8 bits, one plane, rows padded to an even number of bytes, the 8-bit palette behind marker
// 0Ch) and a library writer (magic 70h, a 122-byte header, then per picture an 84-byte entry
// header with the upper-case 8.3 key and the data length, followed by the PCX file).
// The data generator and the tools build every library of the game with these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace imagelib {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;          // width * height palette indexes, row after row
  std::array<uint8_t, 768> palette{};   // 8-bit red, green, blue of 256 colours
};

// Largest width or height a PCX header of ours can carry (bytes per line is a 16-bit word).
constexpr int PCX_MAX_SIDE = 32766;

// Whether a PCX header can describe the picture: sizes 1..PCX_MAX_SIDE, width * height pixels.
bool pcx_can_encode(const Picture& p);

// The complete PCX file; empty when the picture's sizes are not 1..PCX_MAX_SIDE or its pixels
// do not number width * height.
std::vector<uint8_t> encode_pcx(const Picture& p);

struct LibraryEntry {
  std::string name;          // e.g. "brdr1.pcx": a base of 1..8 characters, "." and 3 more
  std::vector<uint8_t> pcx;  // stored as it is
};

// A name the library key represents exactly: base 1..8 characters, "." and a 3-character
// extension, no blanks, dots or control characters inside.
bool valid_library_name(const std::string& name);

// Writes the whole library; false (and no promise about the file) when a name is not valid or
// the file cannot be written.
bool write_library(const std::string& host_path, const std::vector<LibraryEntry>& entries);

}  // namespace imagelib
