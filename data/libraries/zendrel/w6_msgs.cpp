// Zendrel's part of "msgs.kvd": the descriptions of its swamp creatures.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"flathead.pcx", {"FLATHEAD", "Rides the floating", "logs. Loud, not shy."}},
    {"gloop.pcx", {"GLOOP", "Bog slime that rises", "to spit, then sinks."}},
};

std::vector<datagen::NamedPicture> w6_msgs() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(6), w6_msgs);

}  // namespace
