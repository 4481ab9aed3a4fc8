/*
 * Letters label text into an RgbImage and hands finished images to the platform's PNG writer. Text
 * goes through RgbImage::set, which drops pixels outside the image, so a label may run over an
 * edge.
 */
#include "data/tools/sheet_png.h"

#include "platform/frontend/capture.h"
#include "platform/frontend/screen_render.h"
#include "platform/machine/font.h"

namespace sheet {

void text(RgbImage& img, int x, int y, std::string_view s, Rgb8 ink) {
  for (size_t i = 0; i < s.size(); ++i)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if (pc::FONT_8X8[static_cast<unsigned char>(s[i])][row] & (0x80 >> col))
          img.set(x + int(i) * 8 + col, y + row, ink);
}

bool write_png(const std::string& path, const RgbImage& img) {
  pc::ScreenImage out;
  out.width = img.width;
  out.height = img.height;
  out.pixels.reserve(img.pixels.size());
  // Packed as 0xRRGGBB: {230, 230, 160} becomes 0xE6E6A0.
  for (const Rgb8& c : img.pixels) out.pixels.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  return pc::write_png(path, out);
}

}  // namespace sheet
