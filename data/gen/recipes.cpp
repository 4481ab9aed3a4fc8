#include "data/gen/recipes.h"

#include <algorithm>

namespace datagen {
namespace {

std::vector<LibraryRecipe>& libraries() {
  static std::vector<LibraryRecipe> list;
  return list;
}
std::vector<SoundRecipe>& sounds() {
  static std::vector<SoundRecipe> list;
  return list;
}
GeneratorInputs& inputs() {
  static GeneratorInputs in;
  return in;
}

}  // namespace

int register_library(const char* file, LibraryBuilder build) {
  libraries().push_back({file, build});
  return static_cast<int>(libraries().size());
}

int register_sound(const char* file, SoundBuilder build) {
  sounds().push_back({file, build});
  return static_cast<int>(sounds().size());
}

std::vector<LibraryRecipe> library_recipes() {
  std::vector<LibraryRecipe> list = libraries();
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.file < b.file; });
  return list;
}

std::vector<SoundRecipe> sound_recipes() {
  std::vector<SoundRecipe> list = sounds();
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.file < b.file; });
  return list;
}

const GeneratorInputs& generator_inputs() { return inputs(); }
void set_generator_inputs(const GeneratorInputs& in) { inputs() = in; }

NamedPicture picture(const std::string& name, const Canvas& c, const Palette& p) {
  NamedPicture out;
  out.name = name;
  out.picture.width = c.width();
  out.picture.height = c.height();
  out.picture.pixels = c.pixels();
  out.picture.palette = p.bytes();
  return out;
}

}  // namespace datagen
