// libFuzzer target: an arbitrary progress file read as every program of the chain reads it,
// deleted, written back and read again. Besides the sanitizers' findings it traps when the
// record does not hold the file's first 52 bytes (the rest as it was), when the difficulty the
// game shapes anything with leaves 1..5, or when the record written does not read back whole.
#include <cstring>

#include "common/progress_record.h"
#include "fuzz_machine.h"
#include "platform/dos/files.h"

namespace {

constexpr size_t MAX_FILE = 512;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_machine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MAX_FILE) return 0;
  fuzz::write_file(game::PROGRESS_FILE, data, size);
  game::ProgressRecord record{};
  record.reserved = 0x1234;  // a short file leaves the words after its bytes as they were
  fuzz::require(game::read_and_delete_progress_file(record));
  fuzz::require(!dos::file_exists(game::PROGRESS_FILE));

  uint8_t bytes[game::PROGRESS_RECORD_SIZE];
  game::record_to_bytes(record, bytes);
  const size_t taken = size < sizeof bytes ? size : sizeof bytes;
  fuzz::require(std::memcmp(bytes, data, taken) == 0);
  if (taken <= 26) fuzz::require(record.reserved == 0x1234);  // word 13 is bytes 26 and 27

  const int16_t d = game::clamped_difficulty(record);
  fuzz::require(d >= game::DIFFICULTY_MIN && d <= game::DIFFICULTY_MAX);

  fuzz::require(game::write_progress_file(record));
  game::ProgressRecord back{};
  fuzz::require(game::read_progress_file(back));
  uint8_t again[game::PROGRESS_RECORD_SIZE];
  game::record_to_bytes(back, again);
  fuzz::require(std::memcmp(again, bytes, sizeof bytes) == 0);
  dos::remove_file(game::PROGRESS_FILE);
  return 0;
}
