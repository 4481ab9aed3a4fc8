// Vantu's part of "msgs.kvd": the descriptions of its walker and its robot, after varnoks'.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"vantu.pcx", {"VANTU", "Desert spitter. It", "rears, then fires."}},
    {"texmek.pcx", {"TEXMEK", "Tracked guardian.", "Its missile homes."}},
};

std::vector<datagen::NamedPicture> descriptions() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(7) + 1, descriptions);

}  // namespace
