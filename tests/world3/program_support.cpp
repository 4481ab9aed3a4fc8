#include "tests/world3/program_support.h"

#include <cstdio>
#include <filesystem>

#include "common/image_library.h"
#include "common/pcx_codec.h"
#include "platform/frontend/screen_render.h"

namespace world3_test {
namespace {

constexpr const char* GAME_FILES[] = {
    "quesdale.ovl", "vosp.ovl",   "misc.kvd",  "dorin.kvd", "dorbd.kvd", "msgs.kvd",
    "endmsg.kvd",   "w3-lscp.kvd", "w3-enem1.kvd", "w3-boss.kvd", "computer", "mfir",
    "sf36s",        "sf36l",      "sf69a",     "sf11a",     "sf11b",     "sf33",
    "sf32a",        "sf9",        "sf55a",     "sf87a",     "sf78b",     "sf67",
    "sf43",         "sf75a"};

imagelib::LibraryOpener game_opener() {
  return [](const char* library) {
    std::string name = library;
    if (name.rfind("./", 0) == 0) name.erase(0, 2);
    return std::fopen((std::string(KVD_GAME_DIR) + "/" + name).c_str(), "rb");
  };
}

}  // namespace

game::ProgressRecord new_game_at_world3() {
  game::ProgressRecord r{};
  r.energy = r.energy_max = 100;
  r.stage_code = game::STAGE_WORLD3;
  r.difficulty = 1;
  r.pod(1) = 1;
  return r;
}

QuesdaleRun::QuesdaleRun() {
  for (const char* f : GAME_FILES) testkit::copy_from_game(f, dir_.path());
}

void QuesdaleRun::write_record(const game::ProgressRecord& r, const char* name) {
  std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
  game::record_to_bytes(r, b.data());
  testkit::write_file(dir_.file(name), b);
}

testkit::RunResult QuesdaleRun::run(const std::string& keys, std::vector<std::string> args) {
  std::filesystem::remove_all(capture_.path());
  std::filesystem::create_directory(capture_.path());
  testkit::RunOptions o;
  o.directory = dir_.path();
  o.args = std::move(args);
  o.keys = keys;
  o.capture_dir = capture_.path();
  return testkit::run_program("quesdale.ovl", o);
}

game::ProgressRecord QuesdaleRun::record_of(const char* name) const {
  const std::vector<uint8_t> b = bytes_of(name);
  game::ProgressRecord r{};
  game::record_from_bytes(r, b.data(), b.size());
  return r;
}

testkit::Image QuesdaleRun::capture(const std::string& name) const {
  testkit::Image image;
  EXPECT_TRUE(testkit::read_png(capture_path(name), image)) << "no capture " << name;
  return image;
}

void QuesdaleRun::keep_capture(const std::string& name) const {
  const std::string kept = std::string(KVD_TEST_BIN_DIR) + "/captures";
  std::filesystem::create_directories(kept);
  std::filesystem::copy_file(capture_path(name), kept + "/" + name + ".png",
                             std::filesystem::copy_options::overwrite_existing);
}

testkit::Image render_picture(const std::string& library, const std::string& image,
                              const std::string& palette_library,
                              const std::string& palette_image) {
  testkit::Image out;
  uint8_t header[imagelib::IMAGE_HEADER_SIZE] = {};
  uint8_t palette[imagelib::PALETTE_BYTES] = {};
  const std::string& pl = palette_library.empty() ? library : palette_library;
  const std::string& pi = palette_image.empty() ? image : palette_image;
  if (imagelib::library_read_palette(game_opener(), pl.c_str(), pi.c_str(), palette) !=
      imagelib::KIT_OK) {
    ADD_FAILURE() << "no palette of " << image;
    return out;
  }
  std::vector<uint8_t> indices;
  const int16_t result = imagelib::library_read_rows(
      game_opener(), library.c_str(), image.c_str(), header,
      [&indices](uint64_t position, uint8_t value, uint32_t count) {
        if (indices.size() < position + count) indices.resize(position + count);
        for (uint32_t i = 0; i < count; ++i) indices[position + i] = value;
      });
  EXPECT_EQ(result, imagelib::KIT_OK) << image;
  auto word = [&header](int offset) { return header[offset] | (header[offset + 1] << 8); };
  out.width = word(imagelib::PCX_OFFSET_XMAX) - word(imagelib::PCX_OFFSET_XMIN) + 1;
  out.height = word(imagelib::PCX_OFFSET_YMAX) - word(imagelib::PCX_OFFSET_YMIN) + 1;
  const int stride = word(imagelib::PCX_OFFSET_BYTES_PER_LINE);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const size_t at = static_cast<size_t>(y) * stride + x;
      const uint8_t c = at < indices.size() ? indices[at] : 0;
      out.pixels.push_back((uint32_t{pc::dac_to_8bit(palette[3 * c])} << 16) |
                           (uint32_t{pc::dac_to_8bit(palette[3 * c + 1])} << 8) |
                           pc::dac_to_8bit(palette[3 * c + 2]));
    }
  }
  return out;
}

double rows_matching(const testkit::Image& screen, const testkit::Image& picture, int first,
                     int last) {
  if (screen.width != picture.width || screen.height < last || picture.height < last) return 0;
  int same = 0, all = 0;
  for (int y = first; y <= last; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      ++all;
      same += screen.pixels[y * screen.width + x] == picture.pixels[y * picture.width + x];
    }
  }
  return all ? static_cast<double>(same) / all : 0;
}

uint32_t palette_rgb(const std::string& library, const std::string& image, uint8_t colour) {
  uint8_t palette[imagelib::PALETTE_BYTES] = {};
  imagelib::library_read_palette(game_opener(), library.c_str(), image.c_str(), palette);
  return (uint32_t{pc::dac_to_8bit(palette[3 * colour])} << 16) |
         (uint32_t{pc::dac_to_8bit(palette[3 * colour + 1])} << 8) |
         pc::dac_to_8bit(palette[3 * colour + 2]);
}

}  // namespace world3_test
