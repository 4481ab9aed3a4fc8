// What the chain tests of both editions share: a chain run of the launcher over a scratch copy
// of a game directory, key scripts moved to a program's start, the launcher's menu keys, the
// scripted play of each program and the record the game has on its way to each stage code.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace chain_test {

using game::ProgressRecord;

// A chain run: a scratch game directory, the launcher's run in it, its programs.txt.
class Chain {
 public:
  // A copy of the 256-colour game directory, or of the one named.
  explicit Chain(const std::string& game_directory = KVD_GAME_DIR) {
    testkit::copy_game(dir_.path(), game_directory);
  }

  void write_save(const std::string& name, const ProgressRecord& r) {
    testkit::write_file(dir_.file(name), testkit::record_bytes(r));
  }

  void remove(const std::string& name) { std::remove(dir_.file(name).c_str()); }
  const std::string& directory() const { return dir_.path(); }
  const std::string& capture_directory() const { return capture_.path(); }

  // `limit`: the machine time at which a run still going is ended (status 124); `watch`, if
  // given, is called with the creator's process id while it runs (RunOptions::watch).
  testkit::RunResult run(const std::string& program, const std::vector<std::string>& args,
                         const std::string& keys, double limit, bool capture = true,
                         std::function<bool(pid_t)> watch = {}) {
    testkit::RunOptions o;
    o.watch = std::move(watch);
    o.directory = dir_.path();
    o.args = args;
    o.keys = keys;
    if (capture) o.capture_dir = capture_.path();
    o.env = {{"KVD_TIME_LIMIT", std::to_string(static_cast<int>(limit + 1))}};
    o.timeout_seconds = 120;  // wall time; the machine-time limit comes long before
    return testkit::run_program(program, o);
  }

  // The programs the chain started, in order, as "<file> <arguments>": the sound-file player's
  // starts left out unless asked for, the creator's own line always.
  std::vector<std::string> started(bool with_player = false) const {
    std::vector<std::string> out;
    for (const std::string& what : testkit::programs_started(capture_.path())) {
      if (!with_player && what.rfind("vosp.ovl", 0) == 0) continue;
      if (what.rfind("launcher", 0) == 0 || what.rfind("demoloop", 0) == 0) continue;
      out.push_back(what);
    }
    return out;
  }
  // The machine time of the n-th (from 0) start line of `what`; -1 when there is none.
  double start_time(const std::string& what, int n = 0) const {
    for (const testkit::ProgramEvent& e : testkit::program_log(capture_.path()))
      if (e.event == "start " + what && n-- == 0) return e.seconds;
    return -1;
  }

  bool has(const std::string& name) const { return testkit::exists(dir_.file(name)); }
  ProgressRecord record_of(const std::string& name) const {
    const std::vector<uint8_t> b = testkit::read_file(dir_.file(name));
    ProgressRecord r;
    game::record_from_bytes(r, b.data(), b.size());
    return r;
  }
  testkit::Image final_screen() const {
    testkit::Image i;
    EXPECT_TRUE(testkit::read_png(capture_.file("final.png"), i));
    return i;
  }
  std::string final_text() const { return text_of(capture_.file("final.txt")); }

 private:
  static std::string text_of(const std::string& path) {
    const std::vector<uint8_t> b = testkit::read_file(path);
    return std::string(b.begin(), b.end());
  }
  testkit::ScratchDir dir_;
  testkit::ScratchDir capture_;
};

// A key script written from 0 s, moved to begin at `from` seconds of machine time.
inline std::string shifted(const std::string& keys, double from) {
  std::istringstream in(keys);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    double at = 0;
    fields >> at;
    std::string rest;
    std::getline(fields, rest);
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", at + from);
    out << time << rest << "\n";
  }
  return out.str();
}

// The launcher's menu comes after the intro (13.2 s); a key waits there until the end of the
// menu's first sample (15.6 s). F3's prompt then takes the name "save"; its program starts at
// the Enter.
inline const std::string LOAD_KEYS = "14 F3\n16 s\n16.1 a\n16.2 v\n16.3 e\n16.5 Enter\n";
inline constexpr double LOADED_AT = 16.5;
// F2 at the menu starts the first hub at the end of the menu's first sample.
inline const std::string NEW_GAME_KEYS = "14 F2\n";
inline constexpr double NEW_GAME_AT = 15.628;

// The hub's flights: the key at the world's profile, a few seconds after its arrival (a key
// pressed before is thrown away).
inline std::string profile_key(double at) { return std::to_string(at) + " Enter\n"; }
inline const std::string HUB_STAGE_0 = profile_key(34), HUB_STAGE_1 = profile_key(26), HUB_STAGE_2 = profile_key(58),
                  HUB_STAGE_3 = profile_key(20), HUB_STAGE_4 = profile_key(42), HUB_STAGE_5 = profile_key(84);
// World 1: the goal code, then a key after each of the ship computer's three lines.
inline const std::string HALVENOR = "3 Alt+199\n15.5 Space\n22 Space\n28.5 Space\n";
// World 2: Esc, then a key at the end picture.
inline const std::string TOBRIK = "3 Esc\n11.5 Space\n";
// World 3: the boss room, the boss shot with salt (full salt first), the exit pick-up on the
// right, a key at the end picture.
inline const std::string QUESDALE = "3 Alt+199\n7 Alt+252\n7.2 **30\n16 Right*25\n27 Space\n";
// World 4: the boss room, the boss shot with salt, its exit pick-up beside the hero.
inline const std::string LUMVANE = "3 Alt+199\n8.5 Alt+252\n9 **40\n14 Right*8\n";
// World 5: the boss room, the screen clear, a sweep left and right over its pod, a key.
inline const std::string LUMORRA = "3 Alt+199\n9.5 `\n13 Left*40\n18 Right*60\n36 Space\n";
// World 6: the second landscape, the witch's room, her three talks, her exit on the right.
inline const std::string ZENDREL =
    "3 Alt+199\n9 Alt+199\n15 Right*4\n17 F5\n17.4 x\n17.8 x\n18.2 x\n19 F5\n19.4 x\n25 F5\n25.4 x\n"
    "26.5 Alt+250\n27 Right*9\n";
// The world-6 end scene: a key.
inline const std::string ZENFIN = "2 x\n";
// World 8: the boss ledge, the snake lured into the pit at the right clamp, then up on the
// jets and left over the pit to its pod, a key at the end picture.
inline std::string kethmor_keys() {
  std::ostringstream k;
  k << "5.5 Alt+199\n";
  for (int i = 0; i < 62; ++i) k << 8.0 + 0.04 * i << " Right\n";
  k << "10.6 Right*60\n";
  double t = 17.0;
  for (int i = 0; i < 40; ++i, t += 0.02) k << t << " /\n";
  for (int i = 0; i < 60; ++i, t += 0.05) k << t << (i % 2 ? " /\n" : " Left\n");
  k << "26.5 Space\n";
  return k.str();
}
// World 7 part 1: the goal code takes door 1 (no beam-out).
inline const std::string VARNOKS = "3 Alt+199\n";
// World 7 parts 2 and 3: the robot's hall, the robot killed by the screen clear; in part 2 its
// pod on the right.
inline const std::string VANTU = "3 Alt+199\n4.5 Left*20\n7.5 `\n10 Right*30\n";
inline const std::string GORV = "3 Alt+199\n4.5 Left*20\n7.5 `\n";

// The record the game has on its way to `code`: what the stages before give.
inline ProgressRecord record_for(int16_t code) {
  ProgressRecord r;
  r.energy = r.energy_max = 100;
  r.stage_code = code;
  r.difficulty = 1;
  r.pod(1) = 1;
  if (code >= game::STAGE_HUB_TO_WORLD3) r.has_salt_gun = 1, r.salt_shots = 20;        // world 2
  if (code >= game::STAGE_HUB_TO_WORLD4) r.has_jets = 1, r.pod(2) = r.pod(3) = 1;     // world 3
  if (code >= game::STAGE_WORLD5) {                                                   // world 4
    r.has_bombs = 1, r.bombs = 20, r.energy = r.energy_max = 150;
    for (int k = 4; k <= 6; ++k) r.pod(k) = 1;
  }
  if (code >= game::STAGE_HUB_TO_WORLD6) r.pod(7) = r.pod(8) = 1;                     // world 5
  if (code >= game::STAGE_WORLD6_END) r.has_screen_clear = r.screen_clear_charge = 1, r.pod(11) = 1;
  if (code >= game::STAGE_HUB_TO_WORLD7) {                                            // world 8
    r.has_missiles = 1, r.missiles = 20, r.energy = r.energy_max = 250;
    r.pod(9) = r.pod(10) = 1;
  }
  // Before world 6 gives it, world 5's boss (which keeps above the salt gun's line) is killed
  // with a charged screen clear; after world 7 part 2 spends it, part 3's robot is too.
  if (code == game::STAGE_WORLD5 || code == game::STAGE_WORLD7_PART3) r.has_screen_clear = r.screen_clear_charge = 1;
  return r;
}

struct StageCase {
  int16_t code;
  std::string program;   // as programs.txt has it: the file and its arguments
  std::string play;      // from the program's start
  std::vector<std::string> then;  // what the launcher starts next
  double limit;          // from the program's start: the run is ended soon after the next start
};

}  // namespace chain_test
