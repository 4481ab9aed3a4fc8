// The recipe registry. Each library file and sound file of the game is made by one recipe;
// a recipe file registers its recipes at start-up with KVD_LIBRARY / KVD_SOUND, so adding a
// world means adding its own recipe files and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/image_library_writer.h"
#include "data/gen/canvas.h"
#include "data/gen/palette.h"

namespace datagen {

struct NamedPicture {
  std::string name;  // "brdr1.pcx"
  imagelib::Picture picture;
};

using LibraryBuilder = std::vector<NamedPicture> (*)();
using SoundBuilder = std::vector<uint8_t> (*)();  // the whole sound file

struct LibraryRecipe {
  std::string file;  // "misc.kvd"
  LibraryBuilder build;
};
struct SoundRecipe {
  std::string file;  // "sf36l"
  SoundBuilder build;
};

int register_library(const char* file, LibraryBuilder build);
int register_sound(const char* file, SoundBuilder build);
// In file-name order, so the output does not depend on the link order.
std::vector<LibraryRecipe> library_recipes();
std::vector<SoundRecipe> sound_recipes();

// What the build hands the generator (see main.cpp).
struct GeneratorInputs {
  std::string speech_wav;  // the speech synthesiser's recording of the ship computer, or ""
};
const GeneratorInputs& generator_inputs();
void set_generator_inputs(const GeneratorInputs& inputs);

NamedPicture picture(const std::string& name, const Canvas& c, const Palette& p);

}  // namespace datagen

#define KVD_CONCAT2(a, b) a##b
#define KVD_CONCAT(a, b) KVD_CONCAT2(a, b)
#define KVD_LIBRARY(file, fn) \
  static const int KVD_CONCAT(kvd_library_, __LINE__) = ::datagen::register_library(file, fn)
#define KVD_SOUND(file, fn) \
  static const int KVD_CONCAT(kvd_sound_, __LINE__) = ::datagen::register_sound(file, fn)
