// The game's pictures as the screen shows them, for comparing captures: a library picture of
// the game directory rendered under its own palette (or another picture's), the share of rows
// that equal it, and the RGB of one palette colour.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/test_support.h"

namespace testkit {

// A stage shows its border under the landscape's palette: palette_library and palette_image
// name the picture whose palette is used ("" for the picture's own). A ".gxl" library is the
// 16-colour edition's (its game directory, its pictures' 16 colours).
Image render_picture(const std::string& library, const std::string& image,
                     const std::string& palette_library = "",
                     const std::string& palette_image = "");

// Share of the pixels of rows first..last (all columns) that equal the picture's.
double rows_matching(const Image& screen, const Image& picture, int first, int last);

// A sprite of the 16-colour edition on the screen: the share of the pixels its mask keeps (the
// mask's darker colour) that equal the picture's with its top-left corner at (x, y), counting
// only the pixels inside `visible` (the window that clips it).
struct Rect {
  int left = 0, top = 0, right = 319, bottom = 199;  // inclusive
};
double masked_share_at(const Image& screen, const Image& picture, const Image& mask, int x, int y,
                       const Rect& visible = {});
// The corner in `corners` where that share is highest (the first of equals), with the share.
struct Place {
  int x = 0, y = 0;
  double share = 0;
};
Place best_masked_place(const Image& screen, const Image& picture, const Image& mask,
                        const Rect& corners, const Rect& visible = {});

// The RGB the screen shows for a colour of the picture's palette (of 16 for a ".gxl" one).
uint32_t palette_rgb(const std::string& library, const std::string& image, uint8_t colour);

}  // namespace testkit
