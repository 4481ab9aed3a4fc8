/*
 * Decodes each snap's PNG, reduces it to one checksum for the frame and one per row, and either
 * stores these as a small text file or compares them with the stored ones. The frame's checksum
 * decides whether the pictures are equal; the rows only locate the difference. The writer and the
 * reader share the line formats, so they must change together.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testkit {
namespace {

// Bitwise CRC-32 over three bytes per pixel; the top byte of the pixel word is left out, so its
// content cannot affect a checksum.
uint32_t crc32(const uint32_t* pixels, size_t count) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) {
    for (int b = 2; b >= 0; --b) {  // red, green, blue
      crc ^= (pixels[i] >> (8 * b)) & 0xFFu;
      // The subtraction gives an all-ones mask when the low bit is set and 0 otherwise, so the
      // polynomial is applied without a branch.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

struct FrameSums {
  int width = 0, height = 0;
  uint32_t frame = 0;
  std::vector<uint32_t> rows;
};

FrameSums sums_of(const testkit::Image& image) {
  FrameSums s;
  s.width = image.width;
  s.height = image.height;
  s.frame = crc32(image.pixels.data(), image.pixels.size());
  for (int y = 0; y < image.height; ++y) {
    s.rows.push_back(crc32(image.pixels.data() + static_cast<size_t>(y) * image.width, image.width));
  }
  return s;
}

void write_golden(const std::string& path, const std::string& snap, const FrameSums& s) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path);
  char line[64];
  out << "# " << snap << ": CRC-32 of the frame's RGB pixels, then of each row\n";
  std::snprintf(line, sizeof line, "frame %dx%d %08x\n", s.width, s.height, s.frame);
  out << line;
  for (size_t y = 0; y < s.rows.size(); ++y) {
    std::snprintf(line, sizeof line, "row %3zu %08x\n", y, s.rows[y]);
    out << line;
  }
}

// The row number is parsed but not used: rows are appended in file order, so the lines must stay
// sorted. The "#" line matches neither format and is skipped. False means only that the file could
// not be opened.
bool read_golden(const std::string& path, FrameSums& s) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    unsigned value = 0;
    int index = 0;
    if (std::sscanf(line.c_str(), "frame %dx%d %x", &s.width, &s.height, &value) == 3) {
      s.frame = value;
    } else if (std::sscanf(line.c_str(), "row %d %x", &index, &value) == 2) {
      s.rows.push_back(value);
    }
  }
  return true;
}

// "" when equal; otherwise where the first difference lies.
std::string first_difference(const FrameSums& expected, const FrameSums& actual) {
  std::ostringstream why;
  if (expected.width != actual.width || expected.height != actual.height) {
    why << "the frame is " << actual.width << " x " << actual.height << ", not " << expected.width
        << " x " << expected.height;
    return why.str();
  }
  if (expected.frame == actual.frame) return "";
  for (size_t y = 0; y < actual.rows.size(); ++y) {
    // A row absent from the golden file counts as different, which also keeps the index in range.
    if (y >= expected.rows.size() || expected.rows[y] != actual.rows[y]) {
      why << "first different row: " << y;
      return why.str();
    }
  }
  return "the frame's checksum differs, its rows' do not";
}

}  // namespace

void expect_golden_snaps(const ProgramRun& run, const std::vector<std::string>& snaps,
                         const std::string& golden_folder, const std::string& kept_folder) {
  const char* update = std::getenv("KVD_UPDATE_GOLDEN");
  const bool rewrite = update && std::string(update) == "1";
  for (const std::string& snap : snaps) {
    SCOPED_TRACE(snap);
    const std::string path = golden_folder + "/" + snap + ".crc";
    Image image;
    // A failed ASSERT leaves this function, so later snaps are not looked at.
    ASSERT_TRUE(read_png(run.capture_path(snap), image)) << "the run made no snap";
    const FrameSums actual = sums_of(image);
    if (rewrite) {
      write_golden(path, snap, actual);
      continue;
    }
    FrameSums expected;
    ASSERT_TRUE(read_golden(path, expected))
        << "no golden file " << path << " (KVD_UPDATE_GOLDEN=1 writes it)";
    const std::string difference = first_difference(expected, actual);
    if (!difference.empty()) {
      run.keep_capture(snap, kept_folder);
      ADD_FAILURE() << "snap \"" << snap << "\" differs from " << path << ": " << difference
                    << "; this run's picture is " << kept_folder << "/" << snap
                    << ".png (KVD_UPDATE_GOLDEN=1 makes it the golden one)";
      return;  // the first difference is the one to look at
    }
  }
}

}  // namespace testkit
