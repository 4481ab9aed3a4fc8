// The golden run of world 3: quesdale.ovl from a new game at stage code 5 with a fixed key
// script, headless in the virtual clock, so the same program and data give the same frames.
// Each snap (the start, the beam-in, a walk, a shot, a jump, the room map after a fall, the
// boss's hit) is compared with its checksums in tests/world3/golden/<snap>.crc: the CRC-32 of
// the frame's RGB pixels, then one per row, so a difference is reported by its first row.
//
// KVD_UPDATE_GOLDEN=1 rewrites the golden files from this run instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/world3/program_support.h"

namespace {

constexpr const char* GOLDEN_SCRIPT =
    "0.02 snap start\n"
    "0.3 snap beam_in\n"
    "2.5 Right*12\n"
    "4.5 snap walk\n"
    "4.6 Space\n"
    "4.71 snap shot\n"
    "5 Enter\n"
    "5.3 snap jump\n"
    "7 Left*30\n"
    "10 snap map\n"
    "10.5 Alt+199\n"
    "14 snap hit\n"
    "17 Esc\n"
    "60 F10\n";
const char* const SNAPS[] = {"start", "beam_in", "walk", "shot", "jump", "map", "hit"};

uint32_t crc32(const uint32_t* pixels, size_t count) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) {
    for (int b = 2; b >= 0; --b) {  // red, green, blue
      crc ^= (pixels[i] >> (8 * b)) & 0xFFu;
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

std::string golden_path(const std::string& snap) {
  return std::string(KVD_SOURCE_DIR) + "/tests/world3/golden/" + snap + ".crc";
}

void write_golden(const std::string& snap, const FrameSums& s) {
  std::filesystem::create_directories(std::filesystem::path(golden_path(snap)).parent_path());
  std::ofstream out(golden_path(snap));
  char line[64];
  out << "# " << snap << ": CRC-32 of the frame's RGB pixels, then of each row\n";
  std::snprintf(line, sizeof line, "frame %dx%d %08x\n", s.width, s.height, s.frame);
  out << line;
  for (size_t y = 0; y < s.rows.size(); ++y) {
    std::snprintf(line, sizeof line, "row %3zu %08x\n", y, s.rows[y]);
    out << line;
  }
}

bool read_golden(const std::string& snap, FrameSums& s) {
  std::ifstream in(golden_path(snap));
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
    if (y >= expected.rows.size() || expected.rows[y] != actual.rows[y]) {
      why << "first different row: " << y;
      return why.str();
    }
  }
  return "the frame's checksum differs, its rows' do not";
}

TEST(World3GoldenTest, TheScriptedRunShowsTheGoldenFrames) {
  world3_test::QuesdaleRun q;
  q.write_record(world3_test::new_game_at_world3());
  ASSERT_EQ(q.run(GOLDEN_SCRIPT).exit_status, 0);
  const char* update = std::getenv("KVD_UPDATE_GOLDEN");
  const bool rewrite = update && std::string(update) == "1";
  const std::string kept = std::string(KVD_TEST_BIN_DIR) + "/golden-actual";
  for (const char* snap : SNAPS) {
    SCOPED_TRACE(snap);
    testkit::Image image;
    ASSERT_TRUE(testkit::read_png(q.capture_path(snap), image)) << "the run made no snap";
    const FrameSums actual = sums_of(image);
    if (rewrite) {
      write_golden(snap, actual);
      continue;
    }
    FrameSums expected;
    ASSERT_TRUE(read_golden(snap, expected))
        << "no golden file " << golden_path(snap) << " (KVD_UPDATE_GOLDEN=1 writes it)";
    const std::string difference = first_difference(expected, actual);
    if (!difference.empty()) {
      std::filesystem::create_directories(kept);
      const std::string copy = kept + "/" + snap + ".png";
      std::filesystem::copy_file(q.capture_path(snap), copy,
                                 std::filesystem::copy_options::overwrite_existing);
      ADD_FAILURE() << "snap \"" << snap << "\" differs from " << golden_path(snap) << ": "
                    << difference << "; this run's picture is " << copy
                    << " (KVD_UPDATE_GOLDEN=1 makes it the golden one)";
      return;  // the first difference is the one to look at
    }
  }
}

}  // namespace
