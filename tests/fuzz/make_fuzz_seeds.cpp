// Writes a fuzz target's seed corpus into a directory. library (the default): small libraries
// with good and broken pictures, each joined to the name of a picture it holds or lacks; blit:
// the same behind blit parameters (rectangles inside, across and outside the viewport); sound:
// sound files (two holds, short, without an end byte); keys: key scripts good and bad.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "format/image_library_writer.h"
#include "format/pcx_codec.h"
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

// Blit parameters: twice the rectangle's corner x1, y1 (16 bits each), its sides (x: a signed
// byte times 3 and the next byte's low bits; y: a signed byte times 2 and the next byte's low
// bit), the source corner, the viewport's left and right (16 bits each, modulo 360, less 20),
// its top and bottom bytes (modulo 220, less 10), the clip choice and the stride choice.
std::vector<uint8_t> blit_parameters(std::initializer_list<int> words, uint8_t top, uint8_t bottom, uint8_t clip,
                                     uint8_t stride) {
  std::vector<uint8_t> out;
  for (int w : words) {
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
  }
  out.insert(out.end(), {top, bottom, clip, stride});
  return out;
}

std::vector<uint8_t> sound(uint8_t hold, size_t pulses, bool ended) {
  std::vector<uint8_t> out(32, 0);
  out[5] = hold;
  for (size_t i = 0; i < pulses; ++i) out.push_back(static_cast<uint8_t>(1 + i * 7 % 72));
  if (ended) out.push_back(0);
  return out;
}

std::vector<uint8_t> text(const char* t) { return std::vector<uint8_t>(t, t + std::strlen(t)); }

bool write_seeds(const std::string& dir, const std::vector<std::vector<uint8_t>>& seeds) {
  int n = 0;
  for (const auto& seed : seeds) {
    const std::string path = dir + "/seed" + std::to_string(n++);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(seed.data(), 1, seed.size(), f) != seed.size()) return false;
    std::fclose(f);
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR [library|blit|sound|keys|record]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::string kind = argc == 3 ? argv[2] : "library";
  if (kind == "sound") {
    auto short_file = sound(3, 0, false);
    short_file.resize(20);
    return write_seeds(dir, {sound(2, 40, true), sound(0, 3, true), sound(1, 10, false), short_file, {}}) ? 0 : 1;
  }
  if (kind == "record") {
    // A new game's record, one at world 3 with weapons and pods, one cut short, one too long.
    std::vector<uint8_t> fresh(52, 0), world3(52, 0);
    const uint8_t fresh_words[] = {0, 0, 0, 0, 100, 0, 100, 0, 1, 0};  // energy, max, code 1
    std::memcpy(fresh.data() + 6, fresh_words, sizeof fresh_words);
    for (int w = 0; w < 26; ++w) world3[2 * w] = static_cast<uint8_t>(w == 5 ? 5 : 20 + w);
    std::vector<uint8_t> cut(world3.begin(), world3.begin() + 27), long_one = world3;
    long_one.insert(long_one.end(), 30, 0xEE);
    return write_seeds(dir, {fresh, world3, cut, long_one, {}}) ? 0 : 1;
  }
  if (kind == "keys") {
    return write_seeds(dir, {text("# a script\n0.5 F2\n1.0 Shift+F2\n2.0 Alt+199\n2.5 Alt+d\n3.0 Right*10\n4.0 snap landscape\n"),
                             text("0 Esc\n0.25 Enter\n1 Ctrl+c\n1.5 a\n1.6 A\n2 Space\n3 F12\n"),
                             text("1 snap a\n1 snap b-c_d\n0.1 Up*3\n"),
                             text("0.5 Fx1\n"), text("x F1\n"), text("1e3 Alt+255\n2 Left*9999\n")})
               ? 0
               : 1;
  }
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
  for (const auto& seed : seeds)
    if (seed.size() < 2) return 1;
  if (kind == "blit") {
    const std::vector<std::vector<uint8_t>> parameters = {
        blit_parameters({80, 60, 7 | 2 << 8, 5, 0, 0, 50, 310}, 20, 190, 0, 1),
        blit_parameters({-10, -6, 6, 6, 1, 0, 50, 310}, 20, 190, 1, 1),
        blit_parameters({600, 380, 14, 20, 2, 1, 20, 339}, 10, 209, 0, 1),
        blit_parameters({20, 20, 0xFF, 0xFF, 0, 0, 20, 339}, 10, 209, 0, 7),
    };
    std::vector<std::vector<uint8_t>> blit_seeds;
    for (size_t i = 0; i < seeds.size(); ++i) {
      std::vector<uint8_t> seed = parameters[i % parameters.size()];
      seed.insert(seed.end(), seeds[i].begin(), seeds[i].end());
      blit_seeds.push_back(seed);
    }
    return write_seeds(dir, blit_seeds) ? 0 : 1;
  }
  return write_seeds(dir, seeds) ? 0 : 1;
}
