// PNG files: the captures' pictures of the screen (8-bit RGB), the tools' palette pictures (an
// 8-bit palette of 256 colours, as the image libraries hold them) and the reading of both.
//
// The encoders and decoders work on bytes in memory; the file forms beside them only read or
// write the whole file. A written file carries no chunk but IHDR, PLTE for a palette, IDAT and
// IEND (no time stamp, no gamma), so the same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/image_library_writer.h"

namespace png {

// A true-colour picture.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row after row
};

// An 8-bit RGB PNG of width x height pixels (0x00RRGGBB, row after row); empty when a side is
// not positive.
std::vector<uint8_t> encode_rgb(int width, int height, const uint32_t* pixels);
// Any PNG as RGB: a palette is looked up, grey spread to three channels, an alpha channel laid
// over black. False, with `out` unchanged, when the bytes are not a readable PNG.
bool decode_rgb(const std::vector<uint8_t>& file, RgbImage& out);

// An 8-bit palette PNG of the picture with all 256 colours of its palette; empty when the
// picture has no pixels or its pixels do not number width x height.
std::vector<uint8_t> encode_palette(const imagelib::Picture& picture);

enum class PaletteRead {
  OK,
  NOT_PNG,        // not a readable PNG file
  NO_PALETTE,     // a PNG of another colour type
  TOO_LARGE,      // a side beyond imagelib::PCX_MAX_SIDE
  OUT_OF_MEMORY,
};
// A palette PNG of 8 bits or fewer a pixel, one byte a pixel; palette entries the file does not
// have are black. `out` is unchanged unless the result is OK.
PaletteRead decode_palette(const std::vector<uint8_t>& file, imagelib::Picture& out);

// The file forms. The writers return false when the picture cannot be encoded or the file
// cannot be written whole; the readers when the file cannot be read or decoded.
bool write_rgb_file(const std::string& path, int width, int height, const uint32_t* pixels);
bool read_rgb_file(const std::string& path, RgbImage& out);
// The tools' forms, with a message for the user in `error` (the path first where it concerns
// the file).
bool write_palette_file(const std::string& path, const imagelib::Picture& picture,
                        std::string& error);
bool read_palette_file(const std::string& path, imagelib::Picture& out, std::string& error);

}  // namespace png
