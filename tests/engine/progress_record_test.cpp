// The progress record: its 52-byte layout, the read (short files), the delete after the read,
// the write that replaces the file whole, and the difficulty used as a divisor.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/progress_record.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::ProgressRecord;

// The record is tested at two levels: its conversion to and from bytes in memory, and the progress
// file read, deleted and written in a scratch directory. Pointers to members let one loop put the
// same value into each named field and look for it at its offset. The file tests fill the record
// with known values first, so that they can tell what a read changed and what it left. The last
// test covers the difficulty, which is limited when used and not when stored.
struct FieldCase {
  int16_t ProgressRecord::*field;
  int byte_offset;
};

const FieldCase FIELDS[] = {
    {&ProgressRecord::missiles, 0},          {&ProgressRecord::bombs, 2},
    {&ProgressRecord::salt_shots, 4},        {&ProgressRecord::energy, 6},
    {&ProgressRecord::energy_max, 8},        {&ProgressRecord::stage_code, 10},
    {&ProgressRecord::has_screen_clear, 12}, {&ProgressRecord::screen_clear_charge, 14},
    {&ProgressRecord::has_missiles, 16},     {&ProgressRecord::has_bombs, 18},
    {&ProgressRecord::has_salt_gun, 20},     {&ProgressRecord::has_jets, 22},
    {&ProgressRecord::difficulty, 24},       {&ProgressRecord::reserved, 26},
};

// Building the buffer at full record size matters, since the conversion is given only a pointer
// and no length.
std::vector<uint8_t> bytes_of(const ProgressRecord& r) {
  std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
  game::record_to_bytes(r, b.data());
  return b;
}

TEST(ProgressRecordLayout, EveryWordLiesAtItsOffsetLittleEndian) {
  for (const FieldCase& c : FIELDS) {
    ProgressRecord r{};
    // The two bytes differ, so a swapped order would be caught, and every other byte is checked to
    // be zero, so a field that spills into its neighbour would be too.
    r.*c.field = static_cast<int16_t>(0xA1B2);
    const std::vector<uint8_t> b = bytes_of(r);
    for (int i = 0; i < game::PROGRESS_RECORD_SIZE; ++i) {
      const int expected = i == c.byte_offset ? 0xB2 : i == c.byte_offset + 1 ? 0xA1 : 0;
      ASSERT_EQ(b[i], expected) << "field at " << c.byte_offset << ", byte " << i;
    }
  }
  for (int k = 1; k <= game::POD_COUNT; ++k) {
    ProgressRecord r{};
    r.pod(k) = 1;
    const std::vector<uint8_t> b = bytes_of(r);
    // Pod 1 is word 14 at byte 28 and pod 12 is word 25 at byte 50, which brings the record to its
    // end at 52 bytes.
    EXPECT_EQ(b[2 * (13 + k)], 1) << "pod " << k;  // pod k is word 13 + k
  }
}

TEST(ProgressRecordLayout, BytesComeBackAsTheSameWords) {
  std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
  // Steps of 5 modulo 256 do not repeat within 52 bytes, so each byte is different and any two
  // that changed places would show. The first two are 0x80 and 0x85, which read as 0x8580.
  for (int i = 0; i < game::PROGRESS_RECORD_SIZE; ++i) b[i] = static_cast<uint8_t>(0x80 + i * 5);
  ProgressRecord r{};
  game::record_from_bytes(r, b.data(), b.size());
  EXPECT_EQ(bytes_of(r), b);
  EXPECT_EQ(r.missiles, static_cast<int16_t>(0x8580));  // negative words stay as stored
}

class ProgressFileTest : public engine_test::EngineTest {};

TEST_F(ProgressFileTest, AShortFileFillsOnlyItsOwnBytes) {
  testkit::write_file(file("misc2.kvd"), {7, 0, 8, 0, 9});  // missiles, bombs, half of salt
  ProgressRecord r{};
  r.salt_shots = 0x3300;
  r.energy = 44;
  // A file that ends early, even in the middle of a word, still counts as read; only the fields it
  // does not reach keep their old values.
  ASSERT_TRUE(game::read_progress_file(r));
  EXPECT_EQ(r.missiles, 7);
  EXPECT_EQ(r.bombs, 8);
  EXPECT_EQ(r.salt_shots, 0x3309);  // the low byte from the file, the high byte kept
  EXPECT_EQ(r.energy, 44);
}

TEST_F(ProgressFileTest, TheReadAtALevelsStartDeletesTheFile) {
  ProgressRecord written{};
  written.stage_code = game::STAGE_WORLD3;
  written.reserved = -1234;
  ASSERT_TRUE(game::write_progress_file(written));
  ProgressRecord r{};
  ASSERT_TRUE(game::read_and_delete_progress_file(r));
  EXPECT_FALSE(testkit::exists(file("misc2.kvd")));
  EXPECT_EQ(r.stage_code, 5);
  EXPECT_EQ(r.reserved, -1234);
}

TEST_F(ProgressFileTest, AMissingFileIsReportedAndLeavesTheRecordAlone) {
  ProgressRecord r{};
  r.energy = 77;
  // The caller learns of a missing file from the result alone, as the record is not cleared.
  EXPECT_FALSE(game::read_and_delete_progress_file(r));
  EXPECT_EQ(r.energy, 77);
  EXPECT_FALSE(testkit::exists(file("misc2.kvd")));
}

TEST_F(ProgressFileTest, TheWriteReplacesALongerFileWithExactly52Bytes) {
  // Writing over the old file without cutting it short would leave 48 bytes of 0xFF behind the new
  // record.
  testkit::write_file(file("misc2.kvd"), std::vector<uint8_t>(100, 0xFF));
  ProgressRecord r{};
  r.energy = 33;
  r.pod(12) = 1;
  ASSERT_TRUE(game::write_progress_file(r));
  const std::vector<uint8_t> b = testkit::read_file(file("misc2.kvd"));
  ASSERT_EQ(b.size(), 52u);
  EXPECT_EQ(b, bytes_of(r));
  // Nothing but the progress file is left behind in the directory.
  int entries = 0;
  // Names that begin with a dot are not counted; each other name adds one.
  for (auto& e : std::filesystem::directory_iterator(scratch_->path())) entries += !e.path().filename().string().starts_with(".");
  EXPECT_EQ(entries, 1);
}

struct DifficultyCase {
  int16_t stored;
  int16_t divisor;
};

TEST(ProgressRecordDifficulty, OnlyTheDivisionsClampTheStoredWord) {
  // The divisor stays within 1 to 5: 0 and -7 become 1, which rules out a division by zero, and 6
  // and 32767 become 5.
  for (const DifficultyCase c : {DifficultyCase{1, 1}, DifficultyCase{3, 3}, DifficultyCase{5, 5},
                                 DifficultyCase{0, 1}, DifficultyCase{-7, 1},
                                 DifficultyCase{6, 5}, DifficultyCase{32767, 5}}) {
    ProgressRecord r{};
    r.difficulty = c.stored;
    EXPECT_EQ(game::clamped_difficulty(r), c.divisor) << c.stored;
    // The stored word must stay as it was, so that a record written back later carries the same
    // value it was read with.
    EXPECT_EQ(r.difficulty, c.stored);
  }
}

}  // namespace
