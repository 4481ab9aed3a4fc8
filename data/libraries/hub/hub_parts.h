// The hub's pictures in the libraries it shares with other programs: "hitpal.pcx" and
// "loading.pcx" in "misc.kvd", the six world profiles in "endmsg.kvd" (the hub's parts of them).
#pragma once

#include <vector>

#include "data/gen/recipes.h"

namespace hubdata {

std::vector<datagen::NamedPicture> misc_pictures();
std::vector<datagen::NamedPicture> profile_pictures();

}  // namespace hubdata
