// kvd_datagen: writes every image library and sound file of the game into a directory, and
// the 16-colour edition's libraries (".gxl", made from the same pictures) and the same sound
// files into another.
//
//   kvd_datagen --out <game dir> [--ega-out <16-colour game dir>] [--speech <wav>] [--list]
//
// --speech names the speech synthesiser's recording of the ship computer (made by the build);
// without it the voice is synthesised here. --list prints each file with its size. A file whose
// bytes are unchanged is left alone, so its time stamp only moves when its content does.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/gen/ega_libraries.h"
#include "data/gen/recipes.h"
#include "data/gen/sound.h"
#include "format/gxl_library.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"

namespace {

std::vector<uint8_t> read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {};
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Moves `fresh` over `path` unless the two already hold the same bytes.
bool settle(const std::string& fresh, const std::string& path) {
  if (read_all(fresh) == read_all(path) && !read_all(path).empty()) return std::remove(fresh.c_str()) == 0;
  return std::rename(fresh.c_str(), path.c_str()) == 0;
}

bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// The pictures encoded and written as the library `file` of `dir`, left alone when its bytes
// are unchanged (with `list`, a line of its size and its count of `what`); the number of
// failures.
using Encode = std::vector<uint8_t> (*)(const imagelib::Picture&);
using WriteLibrary = bool (*)(const std::string&, const std::vector<imagelib::LibraryEntry>&);
int write_pictures(const std::string& dir, const std::string& file,
                   const std::vector<datagen::NamedPicture>& pictures, Encode encode,
                   WriteLibrary write, bool list, const char* what) {
  int failures = 0;
  std::vector<imagelib::LibraryEntry> entries;
  for (const datagen::NamedPicture& p : pictures) {
    imagelib::LibraryEntry e{p.name, encode(p.picture)};
    if (e.pcx.empty()) {
      std::fprintf(stderr, "kvd_datagen: %s in %s cannot be encoded\n", p.name.c_str(),
                   file.c_str());
      ++failures;
    }
    entries.push_back(std::move(e));
  }
  const std::string path = dir + "/" + file;
  if (!write(path + ".new", entries) || !settle(path + ".new", path)) {
    std::fprintf(stderr, "kvd_datagen: cannot write %s\n", path.c_str());
    ++failures;
  } else if (list) {
    std::printf("%-14s %7zu bytes, %zu %s\n", file.c_str(), read_all(path).size(), entries.size(),
                what);
  }
  return failures;
}

// The 16-colour libraries from the 256-colour pictures; the number of failures.
int write_ega_libraries(const datagen::ega::SourceLibraries& sources, const std::string& dir, bool list) {
  std::vector<datagen::ega::EgaLibrary> libraries;
  try {
    libraries = datagen::ega::build_libraries(sources);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kvd_datagen: %s\n", e.what());
    return 1;
  }
  int failures = 0;
  for (const datagen::ega::EgaLibrary& lib : libraries) {
    failures += write_pictures(dir, lib.file, lib.pictures, imagelib::encode_pcx16,
                               imagelib::write_gxl_library, list, "entries");
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, ega_dir;
  datagen::GeneratorInputs inputs;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out_dir = argv[++i];
    else if (!std::strcmp(argv[i], "--ega-out") && i + 1 < argc) ega_dir = argv[++i];
    else if (!std::strcmp(argv[i], "--speech") && i + 1 < argc) inputs.speech_wav = argv[++i];
    else if (!std::strcmp(argv[i], "--list")) list = true;
    else {
      std::fprintf(stderr, "usage: kvd_datagen --out <dir> [--ega-out <dir>] [--speech <wav>] [--list]\n");
      return 2;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "kvd_datagen: --out is required\n");
    return 2;
  }
  datagen::set_generator_inputs(inputs);

  int failures = 0;
  const std::vector<std::string> ega_sources = datagen::ega::source_files();
  const std::set<std::string> ega_wants(ega_sources.begin(), ega_sources.end());
  datagen::ega::SourceLibraries sources;
  for (const datagen::LibraryRecipe& recipe : datagen::library_recipes()) {
    std::vector<datagen::NamedPicture> pictures;
    try {
      pictures = recipe.build();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kvd_datagen: %s: %s\n", recipe.file.c_str(), e.what());
      ++failures;
      continue;
    }
    failures += write_pictures(out_dir, recipe.file, pictures, imagelib::encode_pcx,
                               imagelib::write_library, list, "pictures");
    if (ega_wants.count(recipe.file)) sources[recipe.file] = std::move(pictures);
  }
  if (!ega_dir.empty()) failures += write_ega_libraries(sources, ega_dir, list);
  for (const datagen::SoundRecipe& recipe : datagen::sound_recipes()) {
    const std::vector<uint8_t> bytes = recipe.build();
    const std::string path = out_dir + "/" + recipe.file;
    if (bytes.size() >= datagen::SOUND_FILE_LIMIT_BYTES) {
      std::fprintf(stderr, "kvd_datagen: %s is %zu bytes, too long to load\n", recipe.file.c_str(), bytes.size());
      ++failures;
      continue;
    }
    bool written = write_bytes(path + ".new", bytes) && settle(path + ".new", path);
    // The 16-colour edition plays the same sound files.
    const std::string ega_path = ega_dir + "/" + recipe.file;
    if (written && !ega_dir.empty()) written = write_bytes(ega_path + ".new", bytes) && settle(ega_path + ".new", ega_path);
    if (!written) {
      std::fprintf(stderr, "kvd_datagen: cannot write %s\n", recipe.file.c_str());
      ++failures;
    } else if (list) {
      const size_t samples = bytes.size() - snd::SAMPLE_HEADER_SIZE - 1;
      const double seconds = samples / datagen::sample_rate(bytes[snd::SAMPLE_TICKS_PER_SAMPLE_OFFSET]);
      std::printf("%-14s %7zu bytes, %.3f s\n", recipe.file.c_str(), bytes.size(), seconds);
    }
  }
  return failures == 0 ? 0 : 1;
}
