/*
 * Collects the library parts and sounds that are registered one at a time, groups the parts by
 * file and hands both out sorted by file name. A library's pictures are made only when build()
 * runs its parts' builders, and that is also where clashing orders and names are caught.
 */
#include "data/gen/recipes.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace datagen {
namespace {

struct RegisteredPart {
  std::string file;
  LibraryPart part;
};
// A function-local static is constructed on the first call, so a registration made by another
// file's static initialiser finds the list ready, whichever file is initialised first.
std::vector<RegisteredPart>& library_parts() {
  static std::vector<RegisteredPart> list;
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

int register_library_part(const char* file, int order, LibraryBuilder build) {
  library_parts().push_back({file, {order, build}});
  // The count gives the registration macros a value to initialise their static with.
  return static_cast<int>(library_parts().size());
}

int register_sound(const char* file, SoundBuilder build) {
  sounds().push_back({file, build});
  return static_cast<int>(sounds().size());
}

std::vector<LibraryRecipe> library_recipes() {
  std::map<std::string, std::vector<LibraryPart>> by_file;  // in file-name order
  for (const RegisteredPart& p : library_parts()) by_file[p.file].push_back(p.part);
  std::vector<LibraryRecipe> list;
  for (auto& [file, parts] : by_file) {
    // Sorting puts equal orders side by side, so build() finds a clash by comparing neighbours
    // alone.
    std::stable_sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a.order < b.order; });
    list.push_back({file, std::move(parts)});
  }
  return list;
}

std::vector<NamedPicture> LibraryRecipe::build() const {
  std::vector<NamedPicture> out;
  std::set<std::string> names;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && parts[i].order == parts[i - 1].order)
      throw std::runtime_error("two parts with the order " + std::to_string(parts[i].order));
    for (NamedPicture& p : parts[i].build()) {
      // The set spans all parts, so a name repeated in a later part is caught too; it holds its
      // own copy, which the move below leaves intact.
      if (!names.insert(p.name).second) throw std::runtime_error(p.name + " is made twice");
      out.push_back(std::move(p));
    }
  }
  return out;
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
