// Our PCX reading and writing against an independent implementation: ImageMagick writes PCX
// files that we decode, and reads back the PCX files we write.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/image_library.h"
#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "library_fixtures.h"

namespace {

using namespace imagelib_test;
namespace il = imagelib;

constexpr const char* IMAGEMAGICK = "/usr/bin/convert";

// Run a command and collect its standard output.
bool run_capture(const std::string& command, std::vector<uint8_t>& out) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  out.clear();
  uint8_t buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + got);
  return pclose(pipe) == 0;
}

class ImageMagick : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(IMAGEMAGICK, X_OK), 0)
        << "ImageMagick is not installed: install the packages of scripts/packages.txt";
    dir_ = scratch_dir();
  }
  std::string dir_;
};

// A source with flat stretches (long runs, runs across row ends), values of C0h and more, and
// an odd width.
struct RgbImage {
  int width, height;
  std::vector<uint8_t> rgb;
};

RgbImage make_source(int width, int height) {
  RgbImage img{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int band = (y % 5 == 0) ? 0 : (x / 3 + y * 7) % 230 + 1;
      img.rgb.push_back(static_cast<uint8_t>(band * 37));
      img.rgb.push_back(static_cast<uint8_t>(band));
      img.rgb.push_back(static_cast<uint8_t>(255 - band));
    }
  }
  return img;
}

void write_ppm(const std::string& path, const RgbImage& img) {
  std::ofstream out(path, std::ios::binary);
  out << "P6 " << img.width << " " << img.height << " 255\n";
  out.write(reinterpret_cast<const char*>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()));
}

TEST_F(ImageMagick, ItsPcxFilesDecodeToTheirSource) {
  const RgbImage source = make_source(37, 23);
  write_ppm(dir_ + "/source.ppm", source);
  const std::string pcx_path = dir_ + "/theirs.pcx";
  std::vector<uint8_t> ignored;
  ASSERT_TRUE(run_capture(std::string(IMAGEMAGICK) + " " + dir_ + "/source.ppm -type Palette " +
                              pcx_path, ignored));
  const std::vector<uint8_t> pcx = read_bytes(pcx_path);

  // The whole-file decoder.
  il::Picture picture;
  ASSERT_TRUE(il::decode_pcx(pcx, picture));
  ASSERT_EQ(picture.width, source.width);
  ASSERT_EQ(picture.height, source.height);
  for (int i = 0; i < source.width * source.height; ++i) {
    const uint8_t index = picture.pixels[i];
    ASSERT_EQ(0, std::memcmp(&picture.palette[3 * index], &source.rgb[3 * i], 3)) << "pixel " << i;
  }

  // The kit's path: the file as a library entry, rows and palette read by name.
  const std::string lib = dir_ + "/theirs.kvd";
  ASSERT_TRUE(il::write_library(lib, {{"theirs.pcx", pcx}}));
  uint8_t header[il::IMAGE_HEADER_SIZE];
  std::vector<uint8_t> rows;
  ASSERT_EQ(il::library_read_rows(host_opener(), lib.c_str(), "theirs.pcx", header,
                                  [&](uint64_t at, uint8_t value, uint32_t count) {
                                    rows.resize(at + count);
                                    std::memset(&rows[at], value, count);
                                  }),
            il::KIT_OK);
  uint8_t palette[il::PALETTE_BYTES];
  ASSERT_EQ(il::library_read_palette(host_opener(), lib.c_str(), "theirs.pcx", palette), il::KIT_OK);
  const int stride = il::pcx_bytes_per_line(header);
  ASSERT_GE(stride, source.width);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      const uint8_t index = rows[static_cast<size_t>(y) * stride + x];
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(palette[3 * index + c], source.rgb[3 * (y * source.width + x) + c] >> 2)
            << x << "," << y;
    }
  }
}

// ImageMagick's view of one of our files: its size and its pixels as 8-bit RGB.
void expect_read_back(const std::string& dir, const il::Picture& p) {
  const std::string path = dir + "/ours.pcx";
  write_bytes(path, il::encode_pcx(p));
  std::vector<uint8_t> size_text;
  ASSERT_TRUE(run_capture(std::string(IMAGEMAGICK) + " " + path + " -format \"%w %h\" info:-", size_text));
  EXPECT_EQ(std::string(size_text.begin(), size_text.end()),
            std::to_string(p.width) + " " + std::to_string(p.height));
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(run_capture(std::string(IMAGEMAGICK) + " " + path + " -depth 8 rgb:-", rgb));
  ASSERT_EQ(rgb.size(), static_cast<size_t>(p.width) * p.height * 3);
  for (int i = 0; i < p.width * p.height; ++i)
    ASSERT_EQ(0, std::memcmp(&rgb[3 * i], &p.palette[3 * p.pixels[i]], 3)) << "pixel " << i;
}

TEST_F(ImageMagick, ReadsBackEveryPaletteEntryOfOurFiles) {
  // Pixel (x, y) shows colour 16y + x: the picture holds the whole palette.
  expect_read_back(dir_, make_picture(16, 16, [](int x, int y) { return 16 * y + x; }));
}

TEST_F(ImageMagick, ReadsBackOurOddWidthFilesWithRuns) {
  expect_read_back(dir_, make_picture(37, 23, [](int x, int y) {
                     return y % 4 == 0 ? 0xC8 : (x / 5 * 29 + y) & 0xFF;
                   }));
}

}  // namespace
