#include "launcher/demoloop_cycle.h"

namespace launcher {

// The hub's first two arguments are its stage digit and the armed flag.
const DemoStep DEMO_CYCLE[DEMO_STEPS] = {
    {"kx1.ovl", {INTRO_ARGUMENT}, false},  // the intro: always plays
    {"title.ovl", {}, false},
    {"spins.ovl", {}, false},  // the ship story
    {"kx1.ovl", {INTRO_ARGUMENT}, true},
    {"oru.ovl", {"0", "0", DEMO_ARGUMENT}, false},
    {"halvenor.ovl", {DEMO_ARGUMENT}, false},  // world 1
    {"kx1.ovl", {INTRO_ARGUMENT}, true},
    {"oru.ovl", {"1", "0", DEMO_ARGUMENT}, false},
    {"quesdale.ovl", {DEMO_ARGUMENT}, false},  // world 3
    {"kx1.ovl", {INTRO_ARGUMENT}, true},
    {"oru.ovl", {"2", "1", DEMO_ARGUMENT}, false},
    {"lumvane.ovl", {DEMO_ARGUMENT}, false},  // world 4
    {"lumorra.ovl", {DEMO_ARGUMENT}, false},  // world 5
    {"kx1.ovl", {INTRO_ARGUMENT}, true},
    {"oru.ovl", {"3", "1", DEMO_ARGUMENT}, false},
    {"zendrel.ovl", {DEMO_ARGUMENT}, false},  // world 6
    {"kx1.ovl", {INTRO_ARGUMENT}, true},
    {"oru.ovl", {"4", "1", DEMO_ARGUMENT}, false},
    {"kethmor.ovl", {DEMO_ARGUMENT}, false},  // world 8
    {"kx1.ovl", {INTRO_ARGUMENT}, true},
    {"oru.ovl", {"5", "1", DEMO_ARGUMENT}, false},
    {"varnoks.ovl", {DEMO_ARGUMENT}, false},  // world 7 part 1
    {"vantu.ovl", {DEMO_ARGUMENT}, false},    // world 7 part 2
    {"gorv.ovl", {DEMO_ARGUMENT}, false},     // world 7 part 3
    {"credits.ovl", {}, false},               // then the intro again
};

}  // namespace launcher
