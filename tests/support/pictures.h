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

// The RGB the screen shows for a colour of the picture's palette.
uint32_t palette_rgb(const std::string& library, const std::string& image, uint8_t colour);

}  // namespace testkit
