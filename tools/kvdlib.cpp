// kvdlib: look into and build image libraries.
//
//   kvdlib list LIB                     every picture with its size and its bytes
//   kvdlib extract LIB NAME OUT.png     one picture as a palette PNG
//   kvdlib build LIB IN.png|IN.pcx ...  a new library; a PNG (with a palette) is encoded, a PCX
//                                       file is stored as it is; each is named after its file,
//                                       with the extension .pcx
#include <sys/types.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "format/image_library.h"
#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "format/pcx_codec.h"
#include "format/png.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: kvdlib list LIB\n"
               "       kvdlib extract LIB NAME OUT.png\n"
               "       kvdlib build LIB IN.png|IN.pcx ...\n");
  return 2;
}

std::string result_text(int16_t result) {
  switch (result) {
    case imagelib::KIT_CANNOT_OPEN: return "cannot be opened";
    case imagelib::KIT_SHORT_READ: return "the picture data is cut short";
    case imagelib::KIT_NOT_PCX: return "the entry is no PCX picture";
    case imagelib::KIT_BAD_LIBRARY: return "not an image library (wrong magic or short header)";
    case imagelib::KIT_BAD_ENTRY: return "an entry header is damaged (marker not 1)";
    case imagelib::KIT_NOT_FOUND: return "no picture of that name";
    default: return "error " + std::to_string(result);
  }
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "art/BRDR1.png" -> "brdr1.pcx"
std::string entry_name_for(const std::string& path) {
  std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos) base.resize(dot);
  return lower(base) + ".pcx";
}

int list(const std::string& lib) {
  std::vector<imagelib::LibraryListing> entries;
  const int16_t result = imagelib::list_library(lib, entries);
  std::FILE* f = std::fopen(lib.c_str(), "rb");
  for (const auto& e : entries) {
    uint8_t header[imagelib::IMAGE_HEADER_SIZE];
    std::string size = "?";
    if (f != nullptr && e.data_length >= imagelib::IMAGE_HEADER_SIZE &&
        fseeko(f, static_cast<off_t>(e.data_offset), SEEK_SET) == 0 &&
        std::fread(header, 1, sizeof header, f) == sizeof header &&
        header[0] == imagelib::PCX_MANUFACTURER) {
      size = std::to_string(imagelib::pcx_width(header)) + "x" +
             std::to_string(imagelib::pcx_height(header));
    }
    std::printf("%-12s %9s %8u bytes\n", e.name.c_str(), size.c_str(), e.data_length);
  }
  if (f != nullptr) std::fclose(f);
  if (result != imagelib::KIT_OK) {
    std::fprintf(stderr, "kvdlib: %s: %s\n", lib.c_str(), result_text(result).c_str());
    return 1;
  }
  return 0;
}

int extract(const std::string& lib, const std::string& name, const std::string& out) {
  std::vector<uint8_t> pcx;
  const int16_t result = imagelib::read_library_entry(lib, name, pcx);
  if (result != imagelib::KIT_OK) {
    std::fprintf(stderr, "kvdlib: %s: %s: %s\n", lib.c_str(), name.c_str(), result_text(result).c_str());
    return 1;
  }
  imagelib::Picture picture;
  if (!imagelib::decode_pcx(pcx, picture)) {
    std::fprintf(stderr, "kvdlib: %s: %s: not an 8-bit 256-colour PCX picture\n", lib.c_str(), name.c_str());
    return 1;
  }
  std::string error;
  if (!png::write_palette_file(out, picture, error)) {
    std::fprintf(stderr, "kvdlib: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int build(const std::string& lib, const std::vector<std::string>& inputs) {
  std::vector<imagelib::LibraryEntry> entries;
  for (const std::string& in : inputs) {
    imagelib::LibraryEntry entry;
    entry.name = entry_name_for(in);
    if (!imagelib::valid_library_name(entry.name)) {
      std::fprintf(stderr, "kvdlib: %s: the picture name %s is not an 8.3 name\n", in.c_str(),
                   entry.name.c_str());
      return 1;
    }
    const std::string ext = lower(in.substr(in.find_last_of('.') == std::string::npos ? in.size() : in.find_last_of('.')));
    if (ext == ".pcx") {
      std::ifstream file(in, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "kvdlib: %s: cannot be opened\n", in.c_str());
        return 1;
      }
      entry.pcx.assign(std::istreambuf_iterator<char>(file), {});
    } else if (ext == ".png") {
      imagelib::Picture picture;
      std::string error;
      if (!png::read_palette_file(in, picture, error)) {
        std::fprintf(stderr, "kvdlib: %s\n", error.c_str());
        return 1;
      }
      entry.pcx = imagelib::encode_pcx(picture);
    } else {
      std::fprintf(stderr, "kvdlib: %s: give .png or .pcx files\n", in.c_str());
      return 1;
    }
    entries.push_back(std::move(entry));
  }
  if (!imagelib::write_library(lib, entries)) {
    std::fprintf(stderr, "kvdlib: %s: cannot be written\n", lib.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "list" && argc == 3) return list(argv[2]);
  if (command == "extract" && argc == 5) return extract(argv[2], argv[3], argv[4]);
  if (command == "build" && argc >= 4) return build(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  return usage();
}
