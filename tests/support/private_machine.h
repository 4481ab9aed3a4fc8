// A machine of this process's own for tests, benchmarks and measurements: none inherited from
// a parent, no key script and no captures from the environment, the frontend and the clock
// chosen here ("none" or "sdl", "virtual" or "real").
#pragma once

#include <cstdlib>

#include "platform/machine/machine.h"

namespace testkit {

inline void start_private_machine(const char* video = "none", const char* clock = "virtual") {
  unsetenv("KVD_MACHINE_FD");
  unsetenv("KVD_KEYS");
  unsetenv("KVD_CAPTURE");
  setenv("KVD_VIDEO", video, 1);
  setenv("KVD_CLOCK", clock, 1);
  pc::machine_start();
}

}  // namespace testkit
