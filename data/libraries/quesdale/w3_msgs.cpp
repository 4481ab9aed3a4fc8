// World 3's part of "msgs.kvd": the descriptions of its four creatures.
#include "data/libraries/level/msgs.h"

namespace {

constexpr msgs::Description DESCRIPTIONS[] = {
    {"pincer.pcx", {"PINCER", "Rides the floes and", "nips at your boots."}},
    {"neander.pcx", {"NEANDER", "Floe dweller. Hurls", "ice when roused."}},
    {"icecat.pcx", {"ICE CAT", "Crouches on a floe,", "then leaps at you."}},
    {"iceman.pcx", {"ICEMAN", "Keeper of the pods.", "Smashes the ice."}},
};

std::vector<datagen::NamedPicture> w3_msgs() { return msgs::descriptions(DESCRIPTIONS); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(3), w3_msgs);

}  // namespace
