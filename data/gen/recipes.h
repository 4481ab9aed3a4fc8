// The recipe registry. Each sound file of the game is made by one recipe, each library file by
// one or more parts; a recipe file registers what it makes at start-up with KVD_LIBRARY /
// KVD_LIBRARY_PART / KVD_SOUND, so adding a world means adding its own recipe files and
// nothing else. A library several programs add to (the descriptions "msgs.kvd", the end
// pictures "endmsg.kvd", the shared "misc.kvd") gets a part from each, and the parts follow
// each other in the rising order of their numbers: the same library on every build, however
// the recipe files are linked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/gen/canvas.h"
#include "data/gen/palette.h"
#include "format/image_library_writer.h"

namespace datagen {

struct NamedPicture {
  std::string name;  // "brdr1.pcx"
  imagelib::Picture picture;
  // A sprite: drawn keyed by its pixel (1, 0) (gen/sprite.h makes these); the 16-colour
  // edition draws it through a mask instead.
  bool keyed = false;
};

using LibraryBuilder = std::vector<NamedPicture> (*)();
using SoundBuilder = std::vector<uint8_t> (*)();  // the whole sound file

struct LibraryPart {
  int order;  // where the part's pictures stand in the library (see part_of_world)
  LibraryBuilder build;
};
struct LibraryRecipe {
  std::string file;  // "misc.kvd"
  std::vector<LibraryPart> parts;  // in rising order
  // The pictures of every part, in order. Throws when two parts share an order or a picture
  // name appears twice.
  std::vector<NamedPicture> build() const;
};
struct SoundRecipe {
  std::string file;  // "sf36l"
  SoundBuilder build;
};

// Part orders: the level family's own parts first (PART_LEVEL + 0, 1, ...), then each world's
// by its number (a world of several programs counts on from it: part_of_world(7) + 1), then
// the hub's and the scenes'.
constexpr int PART_LEVEL = 0;
constexpr int part_of_world(int world) { return 100 * world; }
constexpr int PART_HUB = 1000, PART_SCENES = 1100;

int register_library_part(const char* file, int order, LibraryBuilder build);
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
// A library made by one recipe alone.
#define KVD_LIBRARY(file, fn) KVD_LIBRARY_PART(file, ::datagen::PART_LEVEL, fn)
// One part of a library (see LibraryPart::order).
#define KVD_LIBRARY_PART(file, order, fn) \
  static const int KVD_CONCAT(kvd_library_, __LINE__) = ::datagen::register_library_part(file, order, fn)
#define KVD_SOUND(file, fn) \
  static const int KVD_CONCAT(kvd_sound_, __LINE__) = ::datagen::register_sound(file, fn)
