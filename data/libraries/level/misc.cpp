// "misc.kvd": the head-up display, the pick-ups, shots and explosions of every level.
#include "data/libraries/level/misc.h"

namespace {

std::vector<datagen::NamedPicture> misc_library() {
  std::vector<datagen::NamedPicture> out = misc::hud_pictures();
  for (auto* part : {misc::item_pictures, misc::effect_pictures})
    for (datagen::NamedPicture& p : part()) out.push_back(std::move(p));
  return out;
}

KVD_LIBRARY("misc.kvd", misc_library);

}  // namespace
