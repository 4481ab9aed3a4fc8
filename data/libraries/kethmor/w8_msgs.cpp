// Kethmor's part of "msgs.kvd": the description of its snake (its leapers have none).
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"sly.pcx", {"SLY", "No shot hurts it.", "Lure it to the pit."}},
};

std::vector<datagen::NamedPicture> w8_msgs() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(8), w8_msgs);

}  // namespace
