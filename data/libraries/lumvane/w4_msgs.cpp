// Lumvane's part of "msgs.kvd": the descriptions of its creatures. "mistor.pcx" is shown on the
// boss stage under that stage's palette, which keeps the common part: all three use only it.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"whirl.pcx", {"WHIRL", "Wind spirit. Only", "solid as it flares."}},
    {"cloudhop.pcx", {"CLOUD HOPPER", "Dropped from above.", "Bounces off the moor"}},
    {"mistor.pcx", {"MISTOR", "Giant of the mist.", "Strike it when whole"}},
};

std::vector<datagen::NamedPicture> w4_msgs() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(4), w4_msgs);

}  // namespace
