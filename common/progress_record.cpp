/*
 * Moves the progress record between memory and its fixed-size byte form on disk, keeping no state
 * between calls.
 */
#include "common/progress_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/files.h"
#include "platform/dos/process.h"

namespace game {

bool read_progress_file(ProgressRecord& record, const char* name) {
  std::FILE* file = dos::open_stream(name, "rb");
  if (!file) return false;
  uint8_t bytes[PROGRESS_RECORD_SIZE];
  size_t count = std::fread(bytes, 1, PROGRESS_RECORD_SIZE, file);
  std::fclose(file);
  // A short or failed read still returns true; bytes past `count` are uninitialised, so the count
  // must go along.
  record_from_bytes(record, bytes, count);
  return true;
}

bool read_and_delete_progress_file(ProgressRecord& record) {
  if (!read_progress_file(record)) return false;
  // The command's result is dropped: true tells only that the record was read.
  dos::run_command(DELETE_PROGRESS_COMMAND);
  return true;
}

bool write_progress_file(const ProgressRecord& record, const char* name) {
  uint8_t bytes[PROGRESS_RECORD_SIZE];
  record_to_bytes(record, bytes);
  // No call may come between a failure here and the strerror below, or errno could change.
  if (dos::replace_file(name, bytes, PROGRESS_RECORD_SIZE)) return true;
  // The chain reads no status; the word on stderr is what tells a player why the game forgot.
  std::fprintf(stderr, "kvd: the progress file %s cannot be written: %s\n", name,
               std::strerror(errno));
  return false;
}

}  // namespace game
