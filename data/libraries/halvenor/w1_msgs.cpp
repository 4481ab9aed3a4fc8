// World 1's part of "msgs.kvd": the descriptions of its two creatures.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"floatie.pcx", {"FLOATIE", "Drifts on the wind.", "Its touch stings."}},
    {"hotdog.pcx", {"HOTDOG", "Fire hound. Guards", "the ship's hatches."}},
};

std::vector<datagen::NamedPicture> w1_msgs() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(1), w1_msgs);

}  // namespace
