// Lumorra's part of "msgs.kvd": the descriptions of its two creatures and its boss.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"sting.pcx", {"STING", "Marsh wasp. Darts in", "from either side."}},
    {"sticky.pcx", {"STICKY", "A glue bulb. Snaps", "at whoever comes by."}},
    {"drachnid.pcx", {"DRACHNID", "Drops on its thread", "and spits venom."}},
};

std::vector<datagen::NamedPicture> w5_msgs() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(5), w5_msgs);

}  // namespace
