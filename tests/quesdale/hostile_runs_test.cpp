// quesdale.ovl run headless over damaged data and damaged records, as a hostile user would
// leave them: pictures whose headers ask for 32767 rows or columns, a library of random bytes,
// difficulty words no writer of the record makes, save names of the game's own files. Every
// run ends by itself with status 0, says what is damaged on standard error, and loses no file.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "format/image_library_reader.h"
#include "format/pcx_codec.h"
#include "tests/quesdale/program_support.h"

namespace {

using quesdale_test::QuesdaleRun;

// Ends a run whose script did not lead where it should; a run that hangs ends at the limit
// with status 124 instead of 0.
const std::string SAFETY = "60 Esc\n61 F10\n";
const std::vector<std::pair<std::string, std::string>> LIMIT = {{"KVD_TIME_LIMIT", "300"}};

// The picture's header word at `offset` set to `value` in the library of the run's directory.
void damage_header(const QuesdaleRun& q, const std::string& library, const std::string& picture,
                   int offset, int16_t value) {
  std::vector<imagelib::LibraryListing> entries;
  ASSERT_EQ(imagelib::list_library(q.file(library), entries), imagelib::KIT_OK);
  std::vector<uint8_t> bytes = testkit::read_file(q.file(library));
  for (const auto& e : entries) {
    if (e.name != picture) continue;
    imagelib::write_le16(bytes.data() + e.data_offset + offset, static_cast<uint16_t>(value));
    testkit::write_file(q.file(library), bytes);
    return;
  }
  FAIL() << picture << " is not in " << library;
}

void randomise(const QuesdaleRun& q, const std::string& library) {
  std::vector<uint8_t> bytes = testkit::read_file(q.file(library));
  std::mt19937 random(1995);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  testkit::write_file(q.file(library), bytes);
}

struct Damage {
  const char* what;
  const char* library;
  const char* picture;  // null: the whole library made of random bytes
  int offset;
  const char* said;  // what standard error names
};

const Damage DAMAGES[] = {
    {"the hit pose 32767 rows high", "dorin.kvd", "dorin14.pcx", imagelib::PCX_OFFSET_YMAX,
     "DORIN14.PCX"},
    {"the fallen pose 32767 rows high", "dorin.kvd", "dorin15.pcx", imagelib::PCX_OFFSET_YMAX,
     "DORIN15.PCX"},
    {"the bomb 32767 columns wide", "misc.kvd", "bomb.pcx", imagelib::PCX_OFFSET_XMAX, "BOMB.PCX"},
    {"an explosion 32767 columns wide", "misc.kvd", "exp1.pcx", imagelib::PCX_OFFSET_XMAX,
     "EXP1.PCX"},
    {"the beam's library of random bytes", "dorbd.kvd", nullptr, 0, "./dorbd.kvd"},
};

// Two ways to the end: killed by the boss (the beam, the death frames), and the boss killed
// with missiles and the exit taken (its explosion rounds, the beam-out, the end picture).
TEST(QuesdaleHostileRuns, DamagedPicturesDrawNothingAndTheGamePlaysToItsEnd) {
  for (const Damage& d : DAMAGES) {
    for (const bool boss_killed : {false, true}) {
      SCOPED_TRACE(std::string(d.what) + (boss_killed ? ", boss killed" : ", killed"));
      QuesdaleRun q;
      game::ProgressRecord r = quesdale_test::new_game_at_world3();
      if (boss_killed) {
        r.has_missiles = 1;
        r.missiles = 75;
      } else {
        r.energy = 3;
      }
      q.write_record(r);
      if (d.picture) {
        damage_header(q, d.library, d.picture, d.offset, 32767);
      } else {
        randomise(q, d.library);
      }
      const std::string keys = boss_killed
                                   ? "3 Alt+199\n7.2 +*30\n16 Right*25\n27 Space\n"
                                   : "3 Alt+199\n7 Right*60\n";
      const testkit::RunResult run = q.run(keys + SAFETY, {}, LIMIT);
      EXPECT_EQ(run.exit_status, 0) << run.output;
      EXPECT_NE(run.output.find(d.said), std::string::npos) << run.output;
      const game::ProgressRecord written = q.record_of();
      if (boss_killed) {
        EXPECT_EQ(written.stage_code, game::STAGE_HUB_TO_WORLD4);
      } else {
        EXPECT_EQ(written.energy, 100);  // the death: energy_max / difficulty
        EXPECT_EQ(written.stage_code, game::STAGE_WORLD3);
      }
    }
  }
}

TEST(QuesdaleHostileRuns, ADamagedDifficultyNeverKeepsARunFromEnding) {
  for (const int16_t difficulty : {int16_t{-300}, int16_t{0}, int16_t{6}, int16_t{32513}}) {
    for (const char* code : {"Alt+199", "Alt+200"}) {
      SCOPED_TRACE(std::to_string(difficulty) + " " + code);
      QuesdaleRun q;
      game::ProgressRecord r = quesdale_test::new_game_at_world3();
      r.difficulty = difficulty;
      q.write_record(r);
      // The goal code takes the hero to the goal room; the autopilot walks him there.
      const testkit::RunResult run = q.run("3 " + std::string(code) + "\n" + SAFETY, {}, LIMIT);
      EXPECT_EQ(run.exit_status, 0) << run.output;
    }
  }
}

TEST(QuesdaleHostileRuns, ABombCountOf32767LeavesTheBorderAsDrawn) {
  QuesdaleRun q;
  game::ProgressRecord r = quesdale_test::new_game_at_world3();
  r.has_bombs = 1;
  r.bombs = r.salt_shots = r.missiles = 32767;
  q.write_record(r);
  ASSERT_EQ(q.run("3 snap start\n3.5 Esc\n" + SAFETY, {}, LIMIT).exit_status, 0);
  const testkit::Image border =
      quesdale_test::render_picture("misc.kvd", "brdr1.pcx", "w3-lscp.kvd", "w3-bk1.pcx");
  const testkit::Image start = q.capture("start");
  // Right of the bars' tracks and below them, the border is as drawn.
  int differ = 0;
  for (int y = 12; y <= 19; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool track = y >= 14 && y <= 17 && x >= 33 && x <= 290;
      if (!track) differ += start.pixels[y * 320 + x] != border.pixels[y * 320 + x];
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST(QuesdaleHostileRuns, ASaveNamedAfterAGameFileReplacesNothing) {
  for (const char* name : {"misc.kvd", "vosp.ovl", "misc2.kvd", "quesdale.ovl"}) {
    SCOPED_TRACE(name);
    QuesdaleRun q;
    q.write_record(quesdale_test::new_game_at_world3());
    const std::string host = q.file(name);
    const std::vector<uint8_t> before = testkit::read_file(host);
    std::string keys = "3 F1\n";
    double t = 3.5;
    for (const char* c = name; *c; ++c, t += 0.1) keys += std::to_string(t) + " " + *c + "\n";
    keys += std::to_string(t + 0.3) + " Enter\n";
    const testkit::RunResult run = q.run(keys + SAFETY, {}, LIMIT);
    EXPECT_EQ(run.exit_status, 0);
    if (std::string(name) == "misc2.kvd") {
      // The progress file keeps the 99 the save wrote before asking for the name.
      EXPECT_EQ(q.record_of().stage_code, game::STAGE_QUIT);
    } else {
      EXPECT_EQ(testkit::read_file(host), before);
    }
    const std::vector<uint8_t> text = testkit::read_file(q.capture_file("final.txt"));
    EXPECT_NE(std::string(text.begin(), text.end()).find("File Error!"), std::string::npos);
  }
}

}  // namespace
