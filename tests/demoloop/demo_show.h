// What the demo launcher's tests share: the show's program files, stand-in program files that
// log how they were started (and end the show at a chosen spawn by stopping the launcher), and
// the expected log of a cycle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace demotest {

const std::vector<std::string> SHOW_FILES = {"kx1.ovl",      "title.ovl",   "spins.ovl",   "oru.ovl",   "halvenor.ovl",
                                             "quesdale.ovl", "lumvane.ovl", "lumorra.ovl", "zendrel.ovl", "kethmor.ovl",
                                             "varnoks.ovl",  "vantu.ovl",   "gorv.ovl",    "credits.ovl"};

// One cycle as spawns.log has it: the program file and its arguments.
inline std::vector<std::string> cycle(bool all_intros) {
  std::vector<std::string> c = {"kx1.ovl 1", "title.ovl", "spins.ovl"};
  const char* flights[][3] = {{"oru.ovl 0 0 d", "halvenor.ovl d", nullptr},
                              {"oru.ovl 1 0 d", "quesdale.ovl d", nullptr},
                              {"oru.ovl 2 1 d", "lumvane.ovl d", "lumorra.ovl d"},
                              {"oru.ovl 3 1 d", "zendrel.ovl d", nullptr},
                              {"oru.ovl 4 1 d", "kethmor.ovl d", nullptr},
                              {"oru.ovl 5 1 d", "varnoks.ovl d", "vantu.ovl d"}};
  for (const auto& flight : flights) {
    if (all_intros) c.push_back("kx1.ovl 1");
    for (const char* step : flight)
      if (step) c.push_back(step);
  }
  c.push_back("gorv.ovl d");
  c.push_back("credits.ovl");
  return c;
}

// A program file that appends "<its name> <arguments>" to spawns.log and, when the log has
// `stop_at` lines, stops its parent (the demo launcher); `then` runs after the log line.
inline void write_stand_in(const std::string& path, int stop_at, const std::string& then = "") {
  testkit::write_text(path, "#!/bin/sh\n"
                            "echo \"$(basename \"$0\")${*:+ $*}\" >> spawns.log\n"
                            "if [ $(wc -l < spawns.log) -ge " + std::to_string(stop_at) + " ]; then kill $PPID; exit 0; fi\n" +
                                then + "\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// A progress file of a game in progress, dated well in the past.
inline const std::vector<uint8_t>& progress_bytes() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(52, 0);
    for (int i = 0; i < 52; ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
    b[10] = 9;  // stage code 9, a hub flight
    b[11] = 0;
    return b;
  }();
  return bytes;
}
inline void put_progress_file(const std::string& dir) {
  testkit::write_file(dir + "/misc2.kvd", progress_bytes());
  std::filesystem::last_write_time(dir + "/misc2.kvd", std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
}

}  // namespace demotest
