// Varnoks' part of "msgs.kvd": the description of its walker. World 7's three programs add
// theirs one after the other: varnoks', vantu's, gorv's.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"varnok.pcx", {"VARNOK", "Rides the belts and", "swings its hammer."}},
};

std::vector<datagen::NamedPicture> descriptions() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(7), descriptions);

}  // namespace
