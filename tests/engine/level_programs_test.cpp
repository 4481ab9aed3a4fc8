// The ten level programs' sample lists and demo records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/level_programs.h"

namespace {

using engine::LevelProgram;

// The fixed data of the level programs is compared with tables written out here, without starting
// a program. Sample lists are rebuilt from a shared head, an optional door sample, a shared tail
// and the program's own names, then compared in order. Demo records are applied over a record
// filled with marker values, so that words left alone can be told from words set. The last test
// walks the programs by number and checks two start-up settings.
struct ListCase {
  LevelProgram program;
  int count;
  bool doors;
  std::vector<std::string> own;  // after the common list
};

// Head and tail hold 6 and 5 names, so a program with nothing of its own has 11. HALVENOR adds the
// door and two more, which makes 14.
const std::vector<std::string> COMMON_HEAD = {"mfir", "sf36s", "sf36l", "sf69a", "sf11a", "sf11b"};
const std::vector<std::string> COMMON_TAIL = {"sf33", "sf32a", "sf9", "sf55a", "sf87a"};

TEST(LevelPrograms, EachProgramLoadsTheCommonListThenItsOwnSamples) {
  const ListCase cases[] = {
      {LevelProgram::QUESDALE, 15, false, {"sf78b", "sf67", "sf43", "sf75a"}},
      {LevelProgram::HALVENOR, 14, true, {"sf54b", "sf83"}},
      {LevelProgram::TOBRIK, 11, false, {}},
      {LevelProgram::LUMVANE, 14, false, {"sf60a", "sf8", "sf57a"}},
      {LevelProgram::LUMORRA, 14, false, {"sf85a", "burp1", "sf77a"}},
      {LevelProgram::ZENDREL, 13, false, {"sf72", "sf65"}},
      {LevelProgram::VARNOKS, 13, true, {"sf42"}},
      {LevelProgram::VANTU, 14, true, {"sf44", "sf54a"}},
      {LevelProgram::GORV, 13, true, {"sf50"}},
      {LevelProgram::KETHMOR, 12, false, {"sf15"}},
  };
  for (const ListCase& c : cases) {
    const engine::LevelProgramInfo& info = engine::level_program_info(c.program);
    SCOPED_TRACE(info.file_name);
    std::vector<std::string> expected = COMMON_HEAD;
    // The door sample sits between head and tail, so it moves the later samples of such a program
    // up by one place.
    if (c.doors) expected.push_back("door");
    expected.insert(expected.end(), COMMON_TAIL.begin(), COMMON_TAIL.end());
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    // The count is asserted first because the next line reads that many pointers from the list; a
    // wrong count must stop the test before then.
    ASSERT_EQ(info.sample_count, c.count);
    EXPECT_EQ(std::vector<std::string>(info.samples, info.samples + info.sample_count), expected);
  }
}

struct DemoCase {
  LevelProgram program;
  // The index is the word's number in the record: words 3 and 4, for instance, hold the energy and
  // its maximum.
  int16_t words[13];
  const char* pods;  // pods 1..12
};

TEST(LevelPrograms, DemoRecordsSetWordsZeroToTwelveAndThePodsButKeepWordThirteen) {
  const DemoCase cases[] = {
      {LevelProgram::HALVENOR, {0, 0, 0, 100, 100, 1, 0, 0, 0, 0, 0, 0, 1}, "100000000000"},
      {LevelProgram::TOBRIK, {0, 0, 0, 100, 100, 1, 0, 0, 0, 0, 0, 0, 1}, "100000000000"},
      {LevelProgram::QUESDALE, {0, 0, 20, 100, 100, 1, 0, 0, 0, 0, 1, 0, 1}, "100000000000"},
      {LevelProgram::LUMVANE, {0, 0, 20, 100, 100, 1, 0, 0, 0, 0, 1, 1, 1}, "111000000000"},
      {LevelProgram::LUMORRA, {0, 20, 20, 150, 150, 1, 0, 0, 0, 1, 1, 1, 1}, "111111000000"},
      {LevelProgram::ZENDREL, {0, 20, 20, 150, 150, 1, 0, 0, 0, 1, 1, 1, 1}, "111111110000"},
      {LevelProgram::VARNOKS, {20, 20, 20, 250, 250, 1, 1, 1, 1, 1, 1, 1, 1}, "111111111110"},
      {LevelProgram::VANTU, {20, 20, 20, 250, 250, 1, 1, 1, 1, 1, 1, 1, 1}, "111111111110"},
      {LevelProgram::GORV, {20, 20, 20, 250, 250, 1, 1, 1, 1, 1, 1, 1, 1}, "111111111110"},
      {LevelProgram::KETHMOR, {0, 20, 20, 150, 150, 1, 1, 1, 0, 1, 1, 1, 1}, "111111110010"},
  };
  for (const DemoCase& c : cases) {
    SCOPED_TRACE(engine::level_program_info(c.program).file_name);
    game::ProgressRecord r{};
    r.reserved = 4242;
    // No demo record gives a pod the value 7, so a pod that was skipped would show as a 7 in the
    // string.
    for (int k = 1; k <= 12; ++k) r.pod(k) = 7;
    engine::apply_demo_record(c.program, r);
    int16_t words[game::PROGRESS_RECORD_WORDS];
    r.to_words(words);
    // The loop stops before word 13, which is the reserved word and is checked by itself below.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(words[i], c.words[i]) << "word " << i;
    EXPECT_EQ(r.reserved, 4242);
    std::string pods;
    for (int k = 1; k <= 12; ++k) pods += static_cast<char>('0' + r.pod(k));
    EXPECT_EQ(pods, c.pods);
  }
}

TEST(LevelPrograms, OnlyWorldThreeSeedsAtStartAndWorldSevenParts1And3NameTheMissingFile) {
  for (int p = 0; p < engine::LEVEL_PROGRAM_COUNT; ++p) {
    // The cast relies on the programs being numbered from 0 without gaps up to the count.
    const auto program = static_cast<LevelProgram>(p);
    const engine::LevelProgramInfo& info = engine::level_program_info(program);
    EXPECT_EQ(info.seeds_random_at_start, program == LevelProgram::QUESDALE) << info.file_name;
    const bool named = program == LevelProgram::VARNOKS || program == LevelProgram::GORV;
    EXPECT_EQ(info.file_error_message == svc::FileErrorMessage::NAMED, named) << info.file_name;
  }
}

}  // namespace
