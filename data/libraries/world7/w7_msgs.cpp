// World 7's parts of "msgs.kvd": the descriptions of its creatures and machines, one part for
// each of its three programs.
#include "data/libraries/level/msgs.h"

namespace {

// Turns three tables of picture names and caption lines into pictures, each through its own
// function, and registers those functions under one library name with consecutive part numbers.
constexpr msgs::Description PART1[] = {
    {"varnok.pcx", {"VARNOK", "Rides the belts and", "swings its hammer."}},
};
// A sentence can run on from one string to the next, as "It" and "rears, then fires." do here, so
// rewording one line may mean moving words in its neighbour.
constexpr msgs::Description PART2[] = {
    {"vantu.pcx", {"VANTU", "Desert spitter. It", "rears, then fires."}},
    {"texmek.pcx", {"TEXMEK", "Tracked guardian.", "Its missile homes."}},
};
constexpr msgs::Description PART3[] = {
    {"regener.pcx", {"REGENER", "Worn down, it heals", "itself. Be quick."}},
    {"heart.pcx", {"DRIFT HEART", "Floats through the", "swamp. Stings too."}},
    {"gorvmek.pcx", {"GORVMEK", "Last of the guards.", "Four missiles."}},
};

// The registration below is given a function, not a table, so each table has its own wrapper
// without parameters.
std::vector<datagen::NamedPicture> part1() { return msgs::descriptions(PART1); }
std::vector<datagen::NamedPicture> part2() { return msgs::descriptions(PART2); }
std::vector<datagen::NamedPicture> part3() { return msgs::descriptions(PART3); }

KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(7), part1);
// The offsets 0, 1 and 2 from the world's base number keep the three parts' numbers distinct.
KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(7) + 1, part2);
KVD_LIBRARY_PART("msgs.kvd", datagen::part_of_world(7) + 2, part3);

}  // namespace
