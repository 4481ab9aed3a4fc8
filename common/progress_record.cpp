#include "common/progress_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/files.h"
#include "platform/dos/process.h"

namespace game {

void ProgressRecord::to_words(int16_t w[PROGRESS_RECORD_WORDS]) const {
  w[0] = missiles;
  w[1] = bombs;
  w[2] = salt_shots;
  w[3] = energy;
  w[4] = energy_max;
  w[5] = stage_code;
  w[6] = has_screen_clear;
  w[7] = screen_clear_charge;
  w[8] = has_missiles;
  w[9] = has_bombs;
  w[10] = has_salt_gun;
  w[11] = has_jets;
  w[12] = difficulty;
  w[13] = reserved;
  for (int k = 1; k <= POD_COUNT; ++k) w[13 + k] = pod(k);
}

void ProgressRecord::from_words(const int16_t w[PROGRESS_RECORD_WORDS]) {
  missiles = w[0];
  bombs = w[1];
  salt_shots = w[2];
  energy = w[3];
  energy_max = w[4];
  stage_code = w[5];
  has_screen_clear = w[6];
  screen_clear_charge = w[7];
  has_missiles = w[8];
  has_bombs = w[9];
  has_salt_gun = w[10];
  has_jets = w[11];
  difficulty = w[12];
  reserved = w[13];
  for (int k = 1; k <= POD_COUNT; ++k) pod(k) = w[13 + k];
}

void record_to_bytes(const ProgressRecord& record, uint8_t bytes[PROGRESS_RECORD_SIZE]) {
  int16_t words[PROGRESS_RECORD_WORDS];
  record.to_words(words);
  for (int i = 0; i < PROGRESS_RECORD_WORDS; ++i) {
    auto word = static_cast<uint16_t>(words[i]);
    bytes[2 * i] = static_cast<uint8_t>(word & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(word >> 8);
  }
}

void record_from_bytes(ProgressRecord& record, const uint8_t* bytes, size_t count) {
  uint8_t image[PROGRESS_RECORD_SIZE];
  record_to_bytes(record, image);
  if (count > PROGRESS_RECORD_SIZE) count = PROGRESS_RECORD_SIZE;
  for (size_t i = 0; i < count; ++i) image[i] = bytes[i];
  int16_t words[PROGRESS_RECORD_WORDS];
  for (int i = 0; i < PROGRESS_RECORD_WORDS; ++i)
    words[i] = static_cast<int16_t>(image[2 * i] | (image[2 * i + 1] << 8));
  record.from_words(words);
}

bool read_progress_file(ProgressRecord& record, const char* name) {
  std::FILE* file = dos::open_stream(name, "rb");
  if (!file) return false;
  uint8_t bytes[PROGRESS_RECORD_SIZE];
  size_t count = std::fread(bytes, 1, PROGRESS_RECORD_SIZE, file);
  std::fclose(file);
  record_from_bytes(record, bytes, count);
  return true;
}

bool read_and_delete_progress_file(ProgressRecord& record) {
  if (!read_progress_file(record)) return false;
  dos::run_command(DELETE_PROGRESS_COMMAND);
  return true;
}

bool write_progress_file(const ProgressRecord& record, const char* name) {
  uint8_t bytes[PROGRESS_RECORD_SIZE];
  record_to_bytes(record, bytes);
  if (dos::replace_file(name, bytes, PROGRESS_RECORD_SIZE)) return true;
  // The chain reads no status; the word on stderr is what tells a player why the game forgot.
  std::fprintf(stderr, "kvd: the progress file %s cannot be written: %s\n", name,
               std::strerror(errno));
  return false;
}

int16_t clamped_difficulty(const ProgressRecord& record) {
  if (record.difficulty < DIFFICULTY_MIN) return DIFFICULTY_MIN;
  if (record.difficulty > DIFFICULTY_MAX) return DIFFICULTY_MAX;
  return record.difficulty;
}

}  // namespace game
