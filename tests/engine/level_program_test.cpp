// A level program run headless in the virtual clock (the engine with a minimal test world):
// its start without a progress file, the demo argument, the record read, deleted and written
// back, the death that writes the reduced energy, and what each of the level's endings writes;
// and the same program in the 16-colour edition, which has no demo and keeps the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "engine/level_programs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_log.h"

namespace {

constexpr const char* PROGRAM = "engine_test_level.ovl";
constexpr const char* EGA_PROGRAM = "engine_test_level.ega";

class LevelProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {PROGRAM, EGA_PROGRAM})
      std::filesystem::copy_file(std::string(KVD_TEST_BIN_DIR) + "/" + program, dir_.file(program));
  }
  void write_samples() {
    const engine::LevelProgramInfo& info = engine::level_program_info(engine::LevelProgram::QUESDALE);
    for (int i = 0; i < info.sample_count; ++i)
      testkit::write_file(dir_.file(info.samples[i]), engine_test::sample_bytes(40, 1));
  }
  void write_record(const game::ProgressRecord& r) {
    std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
    game::record_to_bytes(r, b.data());
    testkit::write_file(dir_.file("misc2.kvd"), b);
  }
  testkit::RunResult run(std::vector<std::string> args, std::string world = "",
                         std::string keys = "", const char* program = PROGRAM) {
    testkit::RunOptions o;
    o.directory = dir_.path();
    o.args = std::move(args);
    o.keys = std::move(keys);
    if (!world.empty()) o.env.push_back({"TEST_WORLD", world});
    return testkit::run_program(program, o);
  }
  std::string log() const { return testkit::read_world_log(dir_.path()); }
  static game::ProgressRecord sample_record() {
    game::ProgressRecord r{};
    r.missiles = 4, r.bombs = 5, r.salt_shots = 6, r.energy = 70, r.energy_max = 100;
    r.stage_code = game::STAGE_WORLD3, r.has_salt_gun = 1, r.difficulty = 3, r.reserved = -321;
    r.pod(1) = 1;
    return r;
  }
  testkit::ScratchDir dir_;
};

TEST_F(LevelProgramTest, WithoutAProgressFileAndWithoutDItEndsAtOnceAndLeavesNoFile) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"x"}, {"1", "d"}}) {
    const testkit::RunResult r = run(args);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output, "");  // before any sample is loaded: no file-error message either
    EXPECT_FALSE(testkit::exists(dir_.file("misc2.kvd")));
    EXPECT_FALSE(testkit::exists(dir_.file("world.log")));
  }
}

TEST_F(LevelProgramTest, AnyFirstArgumentBeginningWithDReadsDeletesAndWritesNothing) {
  write_samples();
  const game::ProgressRecord stored = sample_record();
  write_record(stored);
  const std::vector<uint8_t> before = testkit::read_file(dir_.file("misc2.kvd"));
  for (const char* arg : {"d", "demo", "dx"}) {
    SCOPED_TRACE(arg);
    std::filesystem::remove(dir_.file("world.log"));
    const testkit::RunResult r = run({arg});
    EXPECT_EQ(r.exit_status, 0);
    // World 3's demo record: the salt gun with 20 shots, energy 100 of 100, difficulty 1, pod 1.
    EXPECT_NE(log().find("record 0 0 20 100 100 1 0 0 0 0 1 0 1 pods 100000000000 file 1 demo 1 "
                         "samples 15"),
              std::string::npos)
        << log();
    EXPECT_EQ(testkit::read_file(dir_.file("misc2.kvd")), before);
  }
  // Without a progress file the demo runs all the same and leaves none.
  std::filesystem::remove(dir_.file("misc2.kvd"));
  EXPECT_EQ(run({"d"}).exit_status, 0);
  EXPECT_FALSE(testkit::exists(dir_.file("misc2.kvd")));
}

TEST_F(LevelProgramTest, ANormalRunReadsAndDeletesTheFileAndTheStageWritesItBack) {
  write_samples();
  const game::ProgressRecord stored = sample_record();
  write_record(stored);
  const std::vector<uint8_t> before = testkit::read_file(dir_.file("misc2.kvd"));
  const testkit::RunResult r = run({"x"});
  EXPECT_EQ(r.exit_status, 0);
  // While the stages run no progress file exists.
  EXPECT_NE(log().find("record 4 5 6 70 100 5 0 0 0 0 1 0 3 pods 100000000000 file 0 demo 0 "
                       "samples 15"),
            std::string::npos)
      << log();
  EXPECT_EQ(testkit::read_file(dir_.file("misc2.kvd")), before);  // word 13 as read, too
  // The free-memory figure was taken before the samples were loaded: the two figures differ at
  // least by the fifteen samples' blocks.
  long at_start = 0, now = 0;
  ASSERT_EQ(std::sscanf(log().substr(log().find("memory")).c_str(), "memory %ld %ld", &at_start, &now), 2);
  EXPECT_GE(at_start - now, 15 * static_cast<long>(engine_test::sample_bytes(40, 1).size() + 1));
}

// The demo argument and the progress file by edition. The 16-colour level has no demo: "d"
// plays the stored record like any other argument; it reads the file without deleting it and
// always writes the record back (here by the death, which the demo does not write).
TEST_F(LevelProgramTest, TheDemoArgumentAndTheProgressFileByEdition) {
  struct Case {
    const char* program;
    const char* arg;
    const char* world;
    const char* record_seen;  // in the log; "" when the program ends before the stages
    int16_t energy_written;   // 0: the file is as it was before the run
  };
  const char* STORED = "record 4 5 6 70 100 5 0 0 0 0 1 0 3 pods 100000000000";
  const char* DEMO = "record 0 0 20 100 100 1 0 0 0 0 1 0 1 pods 100000000000";
  const Case cases[] = {
      {PROGRAM, "x", "", "file 0 demo 0", 0},
      {PROGRAM, "d", "", "file 1 demo 1", 0},
      {PROGRAM, "d", "death", "file 1 demo 1", 0},
      {EGA_PROGRAM, "x", "", "file 1 demo 0", 0},
      {EGA_PROGRAM, "d", "", "file 1 demo 0", 0},
      {EGA_PROGRAM, "d", "death", "file 1 demo 0", 33},
  };
  write_samples();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.arg + " " + c.world);
    std::filesystem::remove(dir_.file("world.log"));
    write_record(sample_record());
    const std::vector<uint8_t> before = testkit::read_file(dir_.file("misc2.kvd"));
    const testkit::RunResult r = run({c.arg}, c.world, "", c.program);
    EXPECT_EQ(r.exit_status, 0);
    const bool demo = std::string(c.record_seen).find("demo 1") != std::string::npos;
    EXPECT_NE(log().find(std::string(demo ? DEMO : STORED) + " " + c.record_seen),
              std::string::npos)
        << log();
    std::vector<uint8_t> expected = before;
    if (c.energy_written) {
      game::ProgressRecord written = sample_record();
      written.energy = c.energy_written;
      game::record_to_bytes(written, expected.data());
    }
    EXPECT_EQ(testkit::read_file(dir_.file("misc2.kvd")), expected);
  }
  // Without a progress file "d" ends the 16-colour level at once, silently, as any argument.
  std::filesystem::remove(dir_.file("misc2.kvd"));
  std::filesystem::remove(dir_.file("world.log"));
  const testkit::RunResult r = run({"d"}, "", "", EGA_PROGRAM);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "");
  EXPECT_FALSE(testkit::exists(dir_.file("world.log")));
  EXPECT_FALSE(testkit::exists(dir_.file("misc2.kvd")));
}

TEST_F(LevelProgramTest, AMissingSampleEndsTheProgramBeforeTheStages) {
  write_samples();
  write_record(sample_record());
  std::filesystem::remove(dir_.file("sf43"));
  const testkit::RunResult r = run({});
  EXPECT_EQ(r.exit_status, 1);  // the file error is a failure
  EXPECT_FALSE(testkit::exists(dir_.file("world.log")));
  EXPECT_FALSE(testkit::exists(dir_.file("misc2.kvd")));  // read and deleted, never written
}

TEST_F(LevelProgramTest, TheDeathWritesEnergyMaxOverDifficultyAndEndsTheProgram) {
  write_samples();
  write_record(sample_record());  // difficulty 3, energy_max 100
  const testkit::RunResult r = run({}, "death");
  EXPECT_EQ(r.exit_status, 0);
  const std::vector<uint8_t> b = testkit::read_file(dir_.file("misc2.kvd"));
  ASSERT_EQ(b.size(), 52u);
  game::ProgressRecord written{};
  game::record_from_bytes(written, b.data(), b.size());
  EXPECT_EQ(written.energy, 33);
  EXPECT_EQ(written.stage_code, game::STAGE_WORLD3);  // unchanged: the level runs again
  EXPECT_EQ(written.reserved, -321);
  // Four death frames (three of pose 14, one of pose 15), each running the world on.
  const std::string l = log();
  EXPECT_EQ(l.find("survived"), std::string::npos);
  int scenery = 0, objects = 0;
  for (size_t p = 0; (p = l.find("update_scenery", p)) != std::string::npos; ++p) ++scenery;
  for (size_t p = 0; (p = l.find("update_world_objects", p)) != std::string::npos; ++p) ++objects;
  EXPECT_EQ(scenery, 4);
  EXPECT_EQ(objects, 4);
}

// Each of the level's endings, from a normal run and from the demo: the progress file holds
// the record the ending leaves (every other word as it was read), and the demo writes none.
// Only F1's save file is written in the demo too.
TEST_F(LevelProgramTest, EachEndingWritesItsRecordOutsideTheDemoAndNoneInIt) {
  struct Ending {
    const char* world;
    const char* keys;
    int16_t stage_code;  // in the progress file
    int16_t energy;
    bool save_file;      // "sv", holding the record with its own code
  };
  const game::ProgressRecord read = sample_record();  // code 5, energy 70 of 100, difficulty 3
  const Ending endings[] = {
      {"death", "", game::STAGE_WORLD3, 33, false},
      {"quit", "", game::STAGE_QUIT, 70, false},
      {"save", "1 S\n1.1 V\n1.2 Enter\n", game::STAGE_QUIT, 70, true},
      {"exit", "", game::STAGE_WORLD3, 70, false},
  };
  write_samples();
  for (const Ending& e : endings) {
    for (const bool demo : {false, true}) {
      SCOPED_TRACE(std::string(e.world) + (demo ? " in the demo" : ""));
      std::filesystem::remove(dir_.file("world.log"));
      std::filesystem::remove(dir_.file("sv"));
      std::filesystem::remove(dir_.file("misc2.kvd"));
      if (!demo) write_record(read);
      const testkit::RunResult r = run(demo ? std::vector<std::string>{"d"}
                                            : std::vector<std::string>{},
                                       e.world, e.keys);
      EXPECT_EQ(r.exit_status, 0);
      ASSERT_NE(log().find("run_world_stages"), std::string::npos) << r.output;
      EXPECT_EQ(log().find("survived"), std::string::npos);
      EXPECT_EQ(testkit::exists(dir_.file("sv")), e.save_file);
      if (demo) {
        EXPECT_FALSE(testkit::exists(dir_.file("misc2.kvd")));
        continue;
      }
      game::ProgressRecord expected = read;
      expected.stage_code = e.stage_code;
      expected.energy = e.energy;
      std::vector<uint8_t> bytes(game::PROGRESS_RECORD_SIZE);
      game::record_to_bytes(expected, bytes.data());
      EXPECT_EQ(testkit::read_file(dir_.file("misc2.kvd")), bytes);
      if (e.save_file) {
        game::record_to_bytes(read, bytes.data());
        EXPECT_EQ(testkit::read_file(dir_.file("sv")), bytes);
      }
    }
  }
}

}  // namespace
