/*
 * Draws text in 8x8 cells into an RGB image, and packs the image's pixels into 32-bit words for
 * the PNG writer.
 */
#include "data/tools/sheet_png.h"

#include <cstdint>
#include <vector>

#include "format/png.h"
#include "platform/machine/font.h"

namespace sheet {

void text(RgbImage& img, int x, int y, std::string_view s, Rgb8 ink) {
  // Bit 7 of a font row is its leftmost pixel; clear bits leave the picture untouched, and set()
  // drops pixels outside it.
  for (size_t i = 0; i < s.size(); ++i)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if (pc::FONT_8X8[static_cast<unsigned char>(s[i])][row] & (0x80 >> col))
          img.set(x + int(i) * 8 + col, y + row, ink);
}

bool write_png(const std::string& path, const RgbImage& img) {
  std::vector<uint32_t> pixels;
  pixels.reserve(img.pixels.size());
  // Red lands in bits 16..23, so {1, 2, 3} becomes 0x010203.
  for (const Rgb8& c : img.pixels) pixels.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  return png::write_rgb_file(path, img.width, img.height, pixels.data());
}

}  // namespace sheet
