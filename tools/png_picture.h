// Palette PNG files as Pictures, for the tools: a 256-colour picture is written as an 8-bit
// palette PNG, and palette PNGs (8 bits or fewer per pixel) are read back.
#pragma once

#include <string>

#include "common/image_library_writer.h"

namespace tools {

// False with a message in `error` when the file cannot be read or has no palette.
bool read_palette_png(const std::string& path, imagelib::Picture& out, std::string& error);
bool write_palette_png(const std::string& path, const imagelib::Picture& picture, std::string& error);

}  // namespace tools
