// What the program tests of halvenor and tobrik share: a level program run in a scratch copy of
// the game directory whose sound-file player notes each voice it is started for (the real
// player still speaks it), prepared progress records, and the picture comparisons.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"

namespace worlds_test {

constexpr double SAME = 0.98;  // share of pixels that must equal a picture's
// Ends a run whose script did not lead where it should.
inline std::string safety(int at) {
  return std::to_string(at) + " Esc\n" + std::to_string(at + 1) + " F10\n";
}

// A record as the chain writes it on the way to `stage`: energy 100 of 100, difficulty 1,
// pod 1, and a mark in the reserved word, which every program carries as stored.
inline game::ProgressRecord prepared_record(int16_t stage) {
  game::ProgressRecord r{};
  r.energy = r.energy_max = 100;
  r.stage_code = stage;
  r.difficulty = 1;
  r.reserved = 0x1234;
  r.pod(1) = 1;
  return r;
}

class WorldRun : public testkit::ProgramRun {
 public:
  explicit WorldRun(const std::string& program) : ProgramRun(program) {
    // The player file is a link into the game directory: it is renamed, never written through.
    std::filesystem::rename(file("vosp.ovl"), file("vosp.real"));
    testkit::write_text(file("vosp.ovl"),
                        "#!/bin/sh\necho \"$@\" >> voices.log\nexec ./vosp.real \"$@\"\n");
    std::filesystem::permissions(file("vosp.ovl"), std::filesystem::perms::owner_all);
  }
  // The sound files the player was started for, one line a start.
  std::vector<std::string> voices() const {
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t b : has_file("voices.log") ? bytes_of("voices.log") : std::vector<uint8_t>{}) {
      if (b == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(b);
      }
    }
    return lines;
  }
  testkit::RunResult run_fresh(const std::string& keys, std::vector<std::string> args = {}) {
    std::filesystem::remove(file("voices.log"));
    return run(keys, std::move(args));
  }
  void keep_capture(const std::string& name) const {
    ProgramRun::keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures");
  }
};

// The record's 52 bytes.
inline std::vector<uint8_t> bytes_of_record(const game::ProgressRecord& r) {
  std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
  game::record_to_bytes(r, b.data());
  return b;
}

// The share of the screen equal to a picture of "endmsg.kvd" under its own palette.
inline double end_picture_share(const testkit::Image& screen, const std::string& picture) {
  return testkit::rows_matching(screen, testkit::render_picture("endmsg.kvd", picture), 0, 199);
}

}  // namespace worlds_test
