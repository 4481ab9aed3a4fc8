// "msgs.kvd": the description pictures F5 shows over the info panel (at 137, 175, under the
// stage's palette, so they use the common colours only). Each is the empty panel of the border
// with three lines in the console's font: the creature's name in gold, two lines about it.
// Every world adds its own descriptions as a part of the library from its own folder:
//
//   KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(3), descriptions_of_world_3);
#pragma once

#include <array>
#include <span>
#include <vector>

#include "data/gen/recipes.h"

namespace msgs {

struct Description {
  const char* picture;               // "pincer.pcx"
  std::array<const char*, 3> lines;  // at most 19 characters each
};

// The pictures of `list`, in its order, with the level family's base palette.
std::vector<datagen::NamedPicture> descriptions(std::span<const Description> list);

}  // namespace msgs
