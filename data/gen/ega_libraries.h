// The 16-colour edition's libraries (".gxl"), made from the 256-colour ones' pictures: one row
// a library (its 256-colour source, its palette family, the rule that names its pictures and
// adds the left-facing twins), each picture quantised to its family's 16 colours and every
// sprite given its mask "<base>.msk" (15 where the sprite is transparent, 0 where it is
// opaque, the sprite's own pixels 0 there).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/gen/recipes.h"

namespace datagen::ega {

// The pictures each 256-colour library holds, by its file name ("misc.kvd").
using SourceLibraries = std::map<std::string, std::vector<NamedPicture>>;

struct EgaLibrary {
  std::string file;                   // "misc.gxl"
  std::vector<NamedPicture> pictures;  // 16-colour pictures and masks, in the library's order
};

// The 256-colour libraries the rows read.
std::vector<std::string> source_files();

// Every row's library, from the 256-colour pictures. Throws (naming the library and the
// picture) when a source library or picture a rule needs is missing, or the masks break a rule
// of check_masks.
std::vector<EgaLibrary> build_libraries(const SourceLibraries& sources);

// Every keyed picture has a mask of its size, and every mask has its picture. Throws.
void check_masks(const EgaLibrary& library);

}  // namespace datagen::ega
