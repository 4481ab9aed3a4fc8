/*
 * Turns pixel arrays into PNG bytes and back with libpng, in memory, with thin file forms around
 * that core. Both encoders and the palette decoder use libpng's low-level interface: small
 * callbacks move bytes to or from a vector, and an error inside libpng jumps back to the
 * function's setjmp, which frees the structures and reports failure. RGB decoding uses the
 * simplified png_image interface, which returns failure instead of jumping. The writers encode
 * completely before they open the file, so a picture that cannot be encoded leaves an existing
 * file untouched.
 */
#include "format/png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace png {

namespace {

// unique_ptr does not call its deleter on null, so a failed fopen needs no special case. The
// result of fclose is lost here, so a writer must find its errors before this runs.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng's output goes onto the end of a byte vector.
void append_bytes(png_structp png, png_bytep data, size_t length) {
  // The io pointer is whatever png_set_write_fn was given, here the encoder's `out`.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// Passed instead of null because libpng would then fall back on its own flush, which takes the io
// pointer for a FILE*.
void no_flush(png_structp) {}

// libpng's input comes from bytes in memory; reading past their end is a broken file, reported
// as libpng reports a file that ends early.
struct Input {
  // Borrowed: the vector must outlive the read.
  const std::vector<uint8_t>* bytes;
  size_t position = 0;
};
void take_bytes(png_structp png, png_bytep data, size_t length) {
  auto* in = static_cast<Input*>(png_get_io_ptr(png));
  // `position` never passes the size, so the subtraction cannot wrap. png_error does not return,
  // so neither the copy nor the advance happens on a short read.
  if (in->bytes->size() - in->position < length) png_error(png, "Read Error");
  std::memcpy(data, in->bytes->data() + in->position, length);
  in->position += length;
}

// False only when the file cannot be opened. An empty file counts as read and is then refused by
// the decoders.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& out) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  out.clear();
  uint8_t block[65536];
  size_t got;
  // A read error ends the bytes like the end of the file: what is missing makes the PNG broken.
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
    out.insert(out.end(), block, block + got);
  return true;
}

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose writes out what is still buffered, so its result counts too; it comes first in the test
  // so that the file is closed even after a short write.
  return std::fclose(f) == 0 && written;
}

bool valid_picture(const imagelib::Picture& picture) {
  // The sides are tested first, so the casts see only positive values. The exact count matters
  // because encode_palette finds its rows at y * width: 320 x 200 needs 64000 pixels.
  return picture.width >= 1 && picture.height >= 1 &&
         picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height;
}

}  // namespace

std::vector<uint8_t> encode_rgb(int width, int height, const uint32_t* pixels) {
  if (width < 1 || height < 1) return {};
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Built before setjmp, since a jump out of the scope of a later-built vector would skip its
  // destructor.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  // The tests run left to right, so png_jmpbuf is not reached without a png structure. A later
  // libpng error lands here again with setjmp nonzero, and the partial output is given up for an
  // empty result.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      // PNG wants red first: 0x00FF8040 becomes the bytes 255, 128, 64.
      row[x * 3] = (p >> 16) & 0xFF;
      row[x * 3 + 1] = (p >> 8) & 0xFF;
      row[x * 3 + 2] = p & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool decode_rgb(const std::vector<uint8_t>& file, RgbImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
  // Set before PNG_IMAGE_SIZE, which works out the buffer from the format: three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  // The zero fill is the black behind an alpha channel: with no background colour given, libpng
  // composes onto what the buffer holds.
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  // `out` is first touched here, after both calls that can fail.
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  return true;
}

std::vector<uint8_t> encode_palette(const imagelib::Picture& picture) {
  if (!valid_picture(picture)) return {};
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  std::vector<png_color> plte(256);
  std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  for (int i = 0; i < 256; ++i) {
    plte[static_cast<size_t>(i)] = {picture.palette[3 * i], picture.palette[3 * i + 1],
                                    picture.palette[3 * i + 2]};
  }
  // All 256 entries go in, used or not, so every pixel value has a colour. This must precede
  // png_write_info, which writes the PLTE chunk.
  png_set_PLTE(png, info, plte.data(), 256);
  for (int y = 0; y < picture.height; ++y) {
    // libpng's row type is not const, but writing only reads the rows.
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(picture.pixels.data() + static_cast<size_t>(y) * picture.width);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

PaletteRead decode_palette(const std::vector<uint8_t>& file, imagelib::Picture& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return PaletteRead::OUT_OF_MEMORY;
  }
  imagelib::Picture picture;
  std::vector<png_bytep> rows;
  Input input{&file};
  // Errors from any call below, including the short read raised by take_bytes, come back here and
  // count as NOT_PNG.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PaletteRead::NOT_PNG;
  }
  png_set_read_fn(png, &input, take_bytes);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PaletteRead::NO_PALETTE;
  }
  // The sides come from the file, so they are bounded before they size any allocation.
  if (width < 1 || height < 1 || width > imagelib::PCX_MAX_SIDE ||
      height > imagelib::PCX_MAX_SIDE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PaletteRead::TOO_LARGE;
  }
  png_set_packing(png);  // 1, 2 and 4 bits a pixel become one byte each
  // Puts the packing into effect, so that each row decodes to exactly `width` bytes, as the row
  // pointers below assume.
  png_read_update_info(png, info);
  png_colorp plte = nullptr;
  int colours = 0;
  png_get_PLTE(png, info, &plte, &colours);
  // A 16-colour palette fills bytes 0..47; the rest keep the value a new Picture starts with.
  for (int i = 0; i < colours && i < 256; ++i) {
    picture.palette[3 * i] = plte[i].red;
    picture.palette[3 * i + 1] = plte[i].green;
    picture.palette[3 * i + 2] = plte[i].blue;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  rows.resize(height);
  // The pointers lead into `pixels`, which must not be resized from here until the image is read.
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = picture.pixels.data() + static_cast<size_t>(y) * width;
  png_read_image(png, rows.data());
  // Reads on to IEND, so a file cut off after its last row is refused as well.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // Last, so that no failure above changes the caller's picture.
  out = std::move(picture);
  return PaletteRead::OK;
}

bool write_rgb_file(const std::string& path, int width, int height, const uint32_t* pixels) {
  const std::vector<uint8_t> bytes = encode_rgb(width, height, pixels);
  // An encoded PNG is never empty, so no bytes means the encoding failed.
  return !bytes.empty() && write_whole_file(path, bytes);
}

bool read_rgb_file(const std::string& path, RgbImage& out) {
  std::vector<uint8_t> bytes;
  return read_whole_file(path, bytes) && decode_rgb(bytes, out);
}

bool write_palette_file(const std::string& path, const imagelib::Picture& picture,
                        std::string& error) {
  // Checked here although encode_palette does it too, so that an empty result below can only come
  // from libpng failing.
  if (!valid_picture(picture)) {
    error = "the picture has no pixels to write";
    return false;
  }
  const std::vector<uint8_t> bytes = encode_palette(picture);
  if (bytes.empty()) {
    error = "out of memory";
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": cannot be written";
    return false;
  }
  // The flush brings a failed write of buffered bytes to light while it can still be reported.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
      std::fflush(file.get()) != 0) {
    error = path + ": writing failed";
    return false;
  }
  return true;
}

bool read_palette_file(const std::string& path, imagelib::Picture& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!read_whole_file(path, bytes)) {
    error = path + ": cannot be opened";
    return false;
  }
  // Each failure sets its message and leaves the switch for the common `return false`.
  switch (decode_palette(bytes, out)) {
    case PaletteRead::OK: return true;
    case PaletteRead::NOT_PNG: error = path + ": not a readable PNG file"; break;
    case PaletteRead::NO_PALETTE:
      error = path + ": not a palette PNG (the picture needs a palette of up to 256 colours)";
      break;
    case PaletteRead::TOO_LARGE: error = path + ": picture too large"; break;
    case PaletteRead::OUT_OF_MEMORY: error = "out of memory"; break;
  }
  return false;
}

}  // namespace png
