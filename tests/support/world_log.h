// The log a test's stand-in world keeps: one line per step it takes, appended to "world.log"
// in the current directory of the program, and read back by the test from that directory.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

constexpr const char* WORLD_LOG = "world.log";

inline void log_line(const char* text) {
  if (std::FILE* f = std::fopen(WORLD_LOG, "a")) {
    std::fprintf(f, "%s\n", text);
    std::fclose(f);
  }
}

// The whole log of the program run in `directory` ("" when there is none).
inline std::string read_world_log(const std::string& directory) {
  std::ifstream in(directory + "/" + WORLD_LOG);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testkit
