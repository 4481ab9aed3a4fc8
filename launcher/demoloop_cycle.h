// The demo show: the intro, the title pages and the ship story, then every hub flight with the
// worlds that follow it, all in demo mode, then the credits, and again from the start.
#pragma once

#include <array>

namespace launcher {

constexpr const char* DEMO_ARGUMENT = "d";
constexpr const char* INTRO_ARGUMENT = "1";
// A first argument beginning with this leaves out the intros before the hub flights.
constexpr char SKIP_INTRO_ARGUMENT = '1';

constexpr int DEMO_STEPS = 25;
constexpr int DEMO_MAX_ARGS = 3;

struct DemoStep {
  const char* program;                      // the program file in the current directory
  std::array<const char*, DEMO_MAX_ARGS> args;  // nullptr past the last
  bool skippable_intro;                     // left out with SKIP_INTRO_ARGUMENT
};

extern const DemoStep DEMO_CYCLE[DEMO_STEPS];

}  // namespace launcher
