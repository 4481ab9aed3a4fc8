/*
 * Converts between palette PNG files and Pictures in memory through libpng. Both directions open
 * the file, create libpng's two structures, set a jump target for its errors and then transfer the
 * palette and the rows through an array of row pointers. libpng's structures are freed by hand on
 * every way out, while the file closes itself. Failures come back as false with a message in
 * error.
 */
#include "tools/png_picture.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace tools {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool read_palette_png(const std::string& path, imagelib::Picture& out, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = path + ": cannot be opened";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    // Also right when png itself is null: libpng's destroy call then does nothing.
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  // Both stand before setjmp so that a jump back never skips their construction, and their
  // destructors run on the return from the error branch.
  imagelib::Picture picture;
  std::vector<png_bytep> rows;
  // setjmp gives 0 at first; an error in a later libpng call jumps back here with another value.
  // Every such call must therefore come after this line.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": not a readable PNG file";
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": not a palette PNG (the picture needs a palette of up to 256 colours)";
    return false;
  }
  // Checked before the pixel buffer is sized from these numbers.
  if (width < 1 || height < 1 || width > imagelib::PCX_MAX_SIDE || height > imagelib::PCX_MAX_SIDE) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": picture too large";
    return false;
  }
  png_set_packing(png);  // 1, 2 and 4 bits a pixel become one byte each
  // Must follow png_set_packing, as it brings the row size up to date: a row of 10 pixels at 4
  // bits grows from 5 bytes to 10, one for each pixel, as the row pointers below assume.
  png_read_update_info(png, info);
  png_colorp plte = nullptr;
  int colours = 0;
  png_get_PLTE(png, info, &plte, &colours);
  // A PNG palette may be shorter than 256; the entries after it keep the values Picture starts
  // with.
  for (int i = 0; i < colours && i < 256; ++i) {
    picture.palette[3 * i] = plte[i].red;
    picture.palette[3 * i + 1] = plte[i].green;
    picture.palette[3 * i + 2] = plte[i].blue;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  rows.resize(height);
  // The rows point into picture.pixels, so that vector must not be resized until the image has
  // been read.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = picture.pixels.data() + static_cast<size_t>(y) * width;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // Reached only after the whole file was read, so a failure leaves the caller's picture as it
  // was.
  out = std::move(picture);
  return true;
}

bool write_palette_png(const std::string& path, const imagelib::Picture& picture, std::string& error) {
  // The pixel count must match exactly, because the row pointers below are worked out from width
  // and height alone.
  if (picture.width < 1 || picture.height < 1 ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
    error = "the picture has no pixels to write";
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": cannot be written";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  std::vector<png_color> plte(256);
  std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = path + ": writing failed";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  for (int i = 0; i < 256; ++i) {
    plte[static_cast<size_t>(i)] = {picture.palette[3 * i], picture.palette[3 * i + 1],
                                    picture.palette[3 * i + 2]};
  }
  png_set_PLTE(png, info, plte.data(), 256);
  for (int y = 0; y < picture.height; ++y) {
    // libpng takes non-const rows, but with no transformation set it only reads them.
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(picture.pixels.data() + static_cast<size_t>(y) * picture.width);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes may still sit in the stdio buffer, so a full disk can show only here; the
  // closer drops fclose's result.
  if (std::fflush(file.get()) != 0) {
    error = path + ": writing failed";
    return false;
  }
  return true;
}

}  // namespace tools
