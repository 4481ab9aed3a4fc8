/*
 * Renders pictures from the game's libraries as packed 0xRRGGBB pixels and measures how far a
 * captured screen agrees with them. The library's name picks the path: a ".gxl" picture is decoded
 * whole with its palette, while the palette and the rows of another are read by separate library
 * calls. Both paths pass each colour through pc::dac_to_8bit, so rendered and captured pixels can
 * be compared with a plain ==. The share functions work on finished images alone and return 0 when
 * there is nothing to compare.
 */
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "format/gxl_library.h"
#include "format/image_library.h"
#include "format/pcx16.h"
#include "format/pcx_codec.h"
#include "platform/machine/screen_render.h"

namespace testkit {
namespace {

bool is_gxl(const std::string& library) {
  // The size test comes first because size() - 4 would wrap round for a shorter name. A bare
  // ".gxl" does not count, and the case of the letters matters.
  return library.size() > 4 && library.compare(library.size() - 4, 4, ".gxl") == 0;
}

// A ".gxl" library lies in the 16-colour edition's game directory.
imagelib::LibraryOpener game_opener() {
  return [](const char* library) {
    std::string name = library;
    // One leading "./" is dropped, so "./misc.gxl" and "misc.gxl" open the same file.
    if (name.rfind("./", 0) == 0) name.erase(0, 2);
    const std::string directory = is_gxl(name) ? KVD_GAME_EGA_DIR : KVD_GAME_DIR;
    return std::fopen((directory + "/" + name).c_str(), "rb");
  };
}

bool read_gxl_picture(const std::string& library, const std::string& image,
                      imagelib::Picture& out) {
  imagelib::GxlLibrary file;
  std::vector<uint8_t> pcx;
  // The chain stops at the first step that fails, so `out` may be used only when the result is
  // true.
  return imagelib::open_gxl_library(game_opener(), library.c_str(), file) == imagelib::KIT_OK &&
         imagelib::gxl_read_data(file, image.c_str(), pcx) == imagelib::KIT_OK &&
         imagelib::decode_pcx16(pcx, out);
}

// A 16-colour picture as mode 0Dh shows it: each 8-bit colour cut to the colour register's 6
// bits when the palette is set.
Image render_gxl_picture(const std::string& library, const std::string& image,
                         const std::string& palette_library, const std::string& palette_image) {
  Image out;
  imagelib::Picture picture, palette_picture;
  if (!read_gxl_picture(library, image, picture)) {
    ADD_FAILURE() << "no picture " << image << " in " << library;
    return out;
  }
  const imagelib::Picture* colours = &picture;
  // Naming either part is enough to borrow a palette. An empty library falls back to the picture's
  // own library, and an empty image to the picture's own name.
  if (!palette_library.empty() || !palette_image.empty()) {
    if (!read_gxl_picture(palette_library.empty() ? library : palette_library,
                          palette_image.empty() ? image : palette_image, palette_picture)) {
      ADD_FAILURE() << "no palette of " << palette_image;
      return out;
    }
    colours = &palette_picture;
  }
  // The shift drops the two low bits, so palette values 84 to 87 all become 21 and show as one
  // shade. The widening to 32 bits leaves room for the shift by 16 below.
  auto shown = [colours](int k) { return uint32_t{pc::dac_to_8bit(colours->palette[k] >> 2)}; };
  out.width = picture.width;
  out.height = picture.height;
  for (uint8_t c : picture.pixels) {
    out.pixels.push_back((shown(3 * c) << 16) | (shown(3 * c + 1) << 8) | shown(3 * c + 2));
  }
  return out;
}

}  // namespace

Image render_picture(const std::string& library, const std::string& image,
                     const std::string& palette_library, const std::string& palette_image) {
  if (is_gxl(library)) return render_gxl_picture(library, image, palette_library, palette_image);
  Image out;
  uint8_t header[imagelib::IMAGE_HEADER_SIZE] = {};
  uint8_t palette[imagelib::PALETTE_BYTES] = {};
  const std::string& pl = palette_library.empty() ? library : palette_library;
  const std::string& pi = palette_image.empty() ? image : palette_image;
  // These palette bytes go to dac_to_8bit unshifted, unlike those of a ".gxl" picture, which are
  // cut to 6 bits first.
  if (imagelib::library_read_palette(game_opener(), pl.c_str(), pi.c_str(), palette) !=
      imagelib::KIT_OK) {
    ADD_FAILURE() << "no palette of " << image;
    return out;
  }
  std::vector<uint8_t> indices;
  const int16_t result = imagelib::library_read_rows(
      game_opener(), library.c_str(), image.c_str(), header,
      [&indices](uint64_t position, uint8_t value, uint32_t count) {
        // Each call delivers a run of equal pixels. The buffer grows to the end of the furthest
        // run, so a run of 4 at position 320 makes it 324 long, and places no run has filled hold
        // 0.
        if (indices.size() < position + count) indices.resize(position + count);
        for (uint32_t i = 0; i < count; ++i) indices[position + i] = value;
      });
  EXPECT_EQ(result, imagelib::KIT_OK) << image;
  auto word = [&header](int offset) { return header[offset] | (header[offset + 1] << 8); };
  // The header's corners are inclusive, hence the + 1: xmin 0 and xmax 319 give a width of 320.
  out.width = word(imagelib::PCX_OFFSET_XMAX) - word(imagelib::PCX_OFFSET_XMIN) + 1;
  out.height = word(imagelib::PCX_OFFSET_YMAX) - word(imagelib::PCX_OFFSET_YMIN) + 1;
  const int stride = word(imagelib::PCX_OFFSET_BYTES_PER_LINE);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Rows are found by the header's bytes per line, not by the width, so padding at the end of
      // a row is skipped. Pixels past the decoded data take colour 0, which keeps the image at its
      // full width x height.
      const size_t at = static_cast<size_t>(y) * stride + x;
      const uint8_t c = at < indices.size() ? indices[at] : 0;
      out.pixels.push_back((uint32_t{pc::dac_to_8bit(palette[3 * c])} << 16) |
                           (uint32_t{pc::dac_to_8bit(palette[3 * c + 1])} << 8) |
                           pc::dac_to_8bit(palette[3 * c + 2]));
    }
  }
  return out;
}

double rows_matching(const Image& screen, const Image& picture, int first, int last) {
  if (screen.width != picture.width || screen.height < last || picture.height < last) return 0;
  int same = 0, all = 0;
  for (int y = first; y <= last; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      ++all;
      same += screen.pixels[y * screen.width + x] == picture.pixels[y * picture.width + x];
    }
  }
  // Both ends of the range are inclusive: rows 20 to 29 of a 320-wide screen are 3200 pixels, and
  // 3136 equal ones give 0.98. A range with no rows gives 0 instead of a division by zero.
  return all ? static_cast<double>(same) / all : 0;
}

double masked_share_at(const Image& screen, const Image& picture, const Image& mask, int x, int y,
                       const Rect& visible) {
  // One index serves both the mask and the picture below, so their sizes must agree. max_element
  // also needs at least one pixel.
  if (mask.width != picture.width || mask.height != picture.height || mask.pixels.empty()) return 0;
  // The largest packed value counts as the clear colour, and pixels of other values are kept. A
  // mask of a single colour therefore keeps nothing and scores 0.
  const uint32_t clear = *std::max_element(mask.pixels.begin(), mask.pixels.end());
  // The loop covers the overlap of the window, the screen and the placed picture. With x = -5 and
  // a picture 16 wide in the default window, columns 0 to 10 are visited, and column 0 reads the
  // picture's column 5.
  const int left = std::max({visible.left, 0, x}), top = std::max({visible.top, 0, y});
  const int right = std::min({visible.right, screen.width - 1, x + picture.width - 1});
  const int bottom = std::min({visible.bottom, screen.height - 1, y + picture.height - 1});
  int kept = 0, same = 0;
  for (int sy = top; sy <= bottom; ++sy) {
    for (int sx = left; sx <= right; ++sx) {
      const int i = (sy - y) * picture.width + sx - x;
      if (mask.pixels[i] == clear) continue;
      ++kept;
      same += screen.pixels[sy * screen.width + sx] == picture.pixels[i];
    }
  }
  return kept ? static_cast<double>(same) / kept : 0;
}

Place best_masked_place(const Image& screen, const Image& picture, const Image& mask,
                        const Rect& corners, const Rect& visible) {
  Place best;
  for (int y = corners.top; y <= corners.bottom; ++y) {
    for (int x = corners.left; x <= corners.right; ++x) {
      const double share = masked_share_at(screen, picture, mask, x, y, visible);
      // Only a strictly higher share replaces the best, so the first corner in row order wins a
      // tie. If nothing matches, the result stays (0, 0) with share 0, so check the share before
      // using the corner.
      if (share > best.share) best = {x, y, share};
    }
  }
  return best;
}

uint32_t palette_rgb(const std::string& library, const std::string& image, uint8_t colour) {
  if (is_gxl(library)) {
    imagelib::Picture picture;
    // The 0 returned here is also the value of black, so only the reported failure tells the two
    // apart.
    if (!read_gxl_picture(library, image, picture) || colour > 15) {
      ADD_FAILURE() << "no colour " << int{colour} << " of " << image;
      return 0;
    }
    auto shown = [&picture](int k) { return uint32_t{pc::dac_to_8bit(picture.palette[k] >> 2)}; };
    return (shown(3 * colour) << 16) | (shown(3 * colour + 1) << 8) | shown(3 * colour + 2);
  }
  uint8_t palette[imagelib::PALETTE_BYTES] = {};
  imagelib::library_read_palette(game_opener(), library.c_str(), image.c_str(), palette);
  return (uint32_t{pc::dac_to_8bit(palette[3 * colour])} << 16) |
         (uint32_t{pc::dac_to_8bit(palette[3 * colour + 1])} << 8) |
         pc::dac_to_8bit(palette[3 * colour + 2]);
}

}  // namespace testkit
