// Gorv's part of "msgs.kvd": the descriptions of its walker, its hearts and its robot, after
// vantu's.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"regener.pcx", {"REGENER", "Worn down, it heals", "itself. Be quick."}},
    {"heart.pcx", {"DRIFT HEART", "Floats through the", "swamp. Stings too."}},
    {"gorvmek.pcx", {"GORVMEK", "Last of the guards.", "Four missiles."}},
};

std::vector<datagen::NamedPicture> descriptions() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(7) + 2, descriptions);

}  // namespace
