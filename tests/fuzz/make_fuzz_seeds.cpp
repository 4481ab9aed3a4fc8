// Writes the fuzz target's seed corpus into a directory: small libraries with good and broken
// pictures, each joined to the name of a picture it holds or lacks.
#include <cstdio>
#include <string>
#include <vector>

#include "common/image_library_writer.h"
#include "common/pcx_codec.h"
#include "fuzz_input.h"

namespace {

imagelib::Picture picture(int w, int h, int seed) {
  imagelib::Picture p;
  p.width = w;
  p.height = h;
  for (int i = 0; i < w * h; ++i) p.pixels.push_back(static_cast<uint8_t>(i / 5 % 3 == 0 ? 0xC7 : (i * seed) & 0xFF));
  for (int i = 0; i < 768; ++i) p.palette[i] = static_cast<uint8_t>(i * seed);
  return p;
}

std::vector<uint8_t> library(const std::vector<imagelib::LibraryEntry>& entries, const std::string& scratch) {
  if (!imagelib::write_library(scratch, entries)) return {};
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(scratch.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  std::remove(scratch.c_str());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::string scratch = dir + "/.scratch.kvd";
  const auto a = imagelib::encode_pcx(picture(7, 5, 3));
  const auto b = imagelib::encode_pcx(picture(16, 4, 5));
  auto six_bit = imagelib::encode_pcx(picture(4, 4, 1));
  six_bit[six_bit.size() - imagelib::PALETTE_TRAILER_BYTES] = imagelib::PALETTE_MARKER_6BIT;
  auto cut = b;
  cut.resize(cut.size() / 2);

  std::vector<std::vector<uint8_t>> seeds = {
      fuzz::join_input("a.pcx", library({{"a.pcx", a}}, scratch)),
      fuzz::join_input("brdr1.pcx", library({{"a.pcx", a}, {"brdr1.pcx", b}}, scratch)),
      fuzz::join_input("velshard.pcx", library({{"velshard.pcx", six_bit}, {"velshard.pcx", a}}, scratch)),
      fuzz::join_input("c.pcx", library({{"a.pcx", a}, {"b.pcx", b}}, scratch)),
      fuzz::join_input("b.pcx", library({{"a.pcx", cut}, {"b.pcx", cut}}, scratch)),
  };
  int n = 0;
  for (const auto& seed : seeds) {
    if (seed.size() < 2) return 1;
    const std::string path = dir + "/seed" + std::to_string(n++);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(seed.data(), 1, seed.size(), f) != seed.size()) return 1;
    std::fclose(f);
  }
  return 0;
}
