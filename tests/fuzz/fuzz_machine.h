// What the fuzz targets that run on the emulated PC share: a private headless machine in the
// virtual clock, started once, with the current directory a scratch directory of its own (the
// kit and the services open their files there), and a check that traps.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine/machine.h"

namespace fuzz {

inline void require(bool condition) {
  if (!condition) __builtin_trap();
}

inline void start_machine() {
  unsetenv("KVD_MACHINE_FD");
  unsetenv("KVD_KEYS");
  unsetenv("KVD_CAPTURE");
  setenv("KVD_VIDEO", "none", 1);
  setenv("KVD_CLOCK", "virtual", 1);
  setenv("KVD_TIME_LIMIT", "900000000", 1);  // the runs add up: no limit within a campaign
  char scratch[] = "/tmp/kvd-fuzz-XXXXXX";
  if (!mkdtemp(scratch) || chdir(scratch) != 0) std::abort();
  pc::machine_start();
}

// Write a file of the scratch directory whole.
inline void write_file(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Whether n bytes all hold the value (a sentinel: did anything write there?).
inline bool all_bytes(const uint8_t* p, size_t n, uint8_t value) {
  return n == 0 || (p[0] == value && std::memcmp(p, p + 1, n - 1) == 0);
}

}  // namespace fuzz
