// Small pictures and libraries for the image-library tests, written to a scratch folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/gxl_library.h"
#include "format/image_library.h"
#include "format/image_library_writer.h"
#include "tests/support/builders.h"

namespace imagelib_test {

// A width x height picture whose pixel (x, y) is pattern(x, y), with a palette in which every
// colour differs from every other.
template <typename Pattern>
imagelib::Picture make_picture(int width, int height, Pattern pattern) {
  return testkit::pattern_picture(width, height, pattern, [](int i) {
    return testkit::PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                 static_cast<uint8_t>((i * 7) & 0xFF)};
  });
}

// A fresh scratch folder per call.
inline std::string scratch_dir() {
  std::string templ = testing::TempDir() + "kvd_imagelib_XXXXXX";
  const char* dir = mkdtemp(templ.data());
  EXPECT_NE(dir, nullptr);
  return templ;
}

inline std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The library file as bytes, built with the project's writer.
inline std::vector<uint8_t> library_bytes(const std::vector<imagelib::LibraryEntry>& entries) {
  const std::string path = scratch_dir() + "/lib.kvd";
  EXPECT_TRUE(imagelib::write_library(path, entries));
  return read_bytes(path);
}

// The same library in the 16-colour edition's format, built with its writer.
inline std::vector<uint8_t> gxl_library_bytes(const std::vector<imagelib::LibraryEntry>& entries) {
  const std::string path = scratch_dir() + "/lib.gxl";
  EXPECT_TRUE(imagelib::write_gxl_library(path, entries));
  return read_bytes(path);
}

// Opens host paths as they are.
inline imagelib::LibraryOpener host_opener() {
  return [](const char* path) { return std::fopen(path, "rb"); };
}

// Offsets inside a library built by library_bytes.
inline size_t entry_offset(const std::vector<imagelib::LibraryEntry>& entries, size_t index) {
  size_t offset = imagelib::LIBRARY_HEADER_SIZE;
  for (size_t i = 0; i < index; ++i) offset += imagelib::ENTRY_HEADER_SIZE + entries[i].pcx.size();
  return offset;
}

}  // namespace imagelib_test
