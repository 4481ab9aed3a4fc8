// kvdlib: look into and build image libraries, ".kvd" and, for a LIB whose name ends in ".gxl",
// the 16-colour edition's.
//
//   kvdlib list LIB                     every picture with its size and its bytes (in a ".gxl"
//                                       the masks are pictures of their own)
//   kvdlib extract LIB NAME OUT.png     one picture as a palette PNG
//   kvdlib build LIB IN.png|IN.pcx ...  a new library; a PNG (with a palette) is encoded, a PCX
//                                       file is stored as it is; each is named after its file,
//                                       with the extension .pcx
//   kvdlib build LIB.gxl IN.png|IN.pcx|IN.msk ...
//                                       the same in 16 colours (a PNG's colours must be 0..15);
//                                       a mask is an IN.msk file (a 16-colour PCX, stored as it
//                                       is) or an IN.msk.png, and is named IN.msk
#include <sys/types.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "format/gxl_library.h"
#include "format/image_library.h"
#include "format/image_library_reader.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "format/pcx_codec.h"
#include "format/png.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: kvdlib list LIB\n"
               "       kvdlib extract LIB NAME OUT.png\n"
               "       kvdlib build LIB IN.png|IN.pcx ...\n"
               "       kvdlib build LIB.gxl IN.png|IN.pcx|IN.msk ...\n");
  return 2;
}

std::string lower(std::string s) {
  // tolower is defined only for EOF and unsigned char values, so a byte above 127 must lose its
  // sign before the call.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A LIB of the 16-colour edition.
bool is_gxl(const std::string& lib) {
  const size_t dot = lib.find_last_of('.');
  return dot != std::string::npos && lower(lib.substr(dot)) == ".gxl";
}

std::string result_text(int16_t result, bool gxl) {
  if (gxl && result == imagelib::KIT_SHORT_READ) {
    return "the library or the picture data is cut short";
  }
  if (gxl && result == imagelib::KIT_BAD_LIBRARY) {
    return "not a 16-colour image library (first word not CA01h or short header)";
  }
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

// The library's listing in either format.
int16_t list_any(const std::string& lib, std::vector<imagelib::LibraryListing>& entries) {
  return is_gxl(lib) ? imagelib::list_gxl_library(lib, entries)
                     : imagelib::list_library(lib, entries);
}

// One entry's picture data in either format.
int16_t read_any(const std::string& lib, const std::string& name, std::vector<uint8_t>& pcx) {
  if (!is_gxl(lib)) return imagelib::read_library_entry(lib, name, pcx);
  imagelib::GxlLibrary library;
  const int16_t result = imagelib::open_gxl_library(
      [](const char* path) { return std::fopen(path, "rb"); }, lib.c_str(), library);
  if (result != imagelib::KIT_OK) return result;
  return imagelib::gxl_read_data(library, name.c_str(), pcx);
}

// "art/BRDR1.png" -> "brdr1", "art/pod1.msk.png" -> "pod1.msk"
std::string file_stem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos) base.resize(dot);
  return lower(base);
}

// ".PNG" of "art/BRDR1.PNG"; empty without a dot.
std::string file_extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  return lower(path.substr(dot == std::string::npos ? path.size() : dot));
}

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// How an input file becomes a library entry.
enum class Input { STORED, ENCODED, UNKNOWN };

// ".kvd": "art/BRDR1.png" -> "brdr1.pcx", encoded; a ".pcx" stored.
Input kvd_input(const std::string& path, std::string& name) {
  name = file_stem(path) + ".pcx";
  const std::string ext = file_extension(path);
  return ext == ".pcx" ? Input::STORED : ext == ".png" ? Input::ENCODED : Input::UNKNOWN;
}

// ".gxl": as in a ".kvd", and a mask "pod1.msk" (stored) or "pod1.msk.png" (encoded) -> "pod1.msk".
Input gxl_input(const std::string& path, std::string& name) {
  const std::string stem = file_stem(path);
  const std::string ext = file_extension(path);
  const std::string mask = imagelib::MASK_EXTENSION;
  if (ext == ".png" && ends_with(stem, mask)) {
    name = stem;
    return Input::ENCODED;
  }
  if (ext == mask) {
    name = stem + mask;
    return Input::STORED;
  }
  return kvd_input(path, name);
}

int list(const std::string& lib) {
  std::vector<imagelib::LibraryListing> entries;
  const int16_t result = list_any(lib, entries);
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
    std::fprintf(stderr, "kvdlib: %s: %s\n", lib.c_str(), result_text(result, is_gxl(lib)).c_str());
    return 1;
  }
  return 0;
}

int extract(const std::string& lib, const std::string& name, const std::string& out) {
  std::vector<uint8_t> pcx;
  const int16_t result = read_any(lib, name, pcx);
  if (result != imagelib::KIT_OK) {
    std::fprintf(stderr, "kvdlib: %s: %s: %s\n", lib.c_str(), name.c_str(),
                 result_text(result, is_gxl(lib)).c_str());
    return 1;
  }
  imagelib::Picture picture;
  if (is_gxl(lib) ? !imagelib::decode_pcx16(pcx, picture) : !imagelib::decode_pcx(pcx, picture)) {
    std::fprintf(stderr, "kvdlib: %s: %s: not %s PCX picture\n", lib.c_str(), name.c_str(),
                 is_gxl(lib) ? "a 4-plane 16-colour" : "an 8-bit 256-colour");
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
  const bool gxl = is_gxl(lib);
  std::vector<imagelib::LibraryEntry> entries;
  for (const std::string& in : inputs) {
    imagelib::LibraryEntry entry;
    const Input input = gxl ? gxl_input(in, entry.name) : kvd_input(in, entry.name);
    if (!imagelib::valid_library_name(entry.name)) {
      std::fprintf(stderr, "kvdlib: %s: the picture name %s is not an 8.3 name\n", in.c_str(),
                   entry.name.c_str());
      return 1;
    }
    if (input == Input::STORED) {
      std::ifstream file(in, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "kvdlib: %s: cannot be opened\n", in.c_str());
        return 1;
      }
      entry.pcx.assign(std::istreambuf_iterator<char>(file), {});
    } else if (input == Input::ENCODED) {
      imagelib::Picture picture;
      std::string error;
      if (!png::read_palette_file(in, picture, error)) {
        std::fprintf(stderr, "kvdlib: %s\n", error.c_str());
        return 1;
      }
      entry.pcx = gxl ? imagelib::encode_pcx16(picture) : imagelib::encode_pcx(picture);
      if (gxl && entry.pcx.empty()) {
        std::fprintf(stderr, "kvdlib: %s: a colour beyond 15 (a 16-colour picture has 0..15)\n",
                     in.c_str());
        return 1;
      }
    } else {
      std::fprintf(stderr, "kvdlib: %s: give %s files\n", in.c_str(),
                   gxl ? ".png, .pcx or .msk" : ".png or .pcx");
      return 1;
    }
    entries.push_back(std::move(entry));
  }
  if (!(gxl ? imagelib::write_gxl_library(lib, entries) : imagelib::write_library(lib, entries))) {
    std::fprintf(stderr, "kvdlib: %s: cannot be written\n", lib.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program's own name, so "list LIB" makes 3. This test also keeps argv[1] from
  // being read when it is absent.
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "list" && argc == 3) return list(argv[2]);
  if (command == "extract" && argc == 5) return extract(argv[2], argv[3], argv[4]);
  // The inputs start at argv[3], and argc >= 4 means at least one is given.
  if (command == "build" && argc >= 4) return build(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  return usage();
}
