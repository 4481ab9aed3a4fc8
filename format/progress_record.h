// The progress record: the 52 bytes of state that travel between the programs of the chain in
// the progress file (and in save files), as fields and as the bytes of the file.
//
// The record is 26 little-endian signed 16-bit words, in the order of the fields below, with
// no header and no padding. The level programs, the hub, the world-6 end scene and the
// launchers all move exactly these 52 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

constexpr int PROGRESS_RECORD_SIZE = 52;  // bytes
constexpr int PROGRESS_RECORD_WORDS = 26;
constexpr int POD_COUNT = 12;
constexpr int16_t AMMO_MAX = 75;          // cap of missiles, bombs and salt shots
constexpr int16_t DIFFICULTY_MIN = 1;
constexpr int16_t DIFFICULTY_MAX = 5;

// Word 5 of the record: which program of the chain the launcher starts next.
enum StageCode : int16_t {
  STAGE_HUB_TO_WORLD1 = 1,
  STAGE_WORLD1 = 2,
  STAGE_WORLD2 = 3,
  STAGE_HUB_TO_WORLD3 = 4,
  STAGE_WORLD3 = 5,
  STAGE_HUB_TO_WORLD4 = 6,
  STAGE_WORLD4 = 7,
  STAGE_WORLD5 = 8,
  STAGE_HUB_TO_WORLD6 = 9,
  STAGE_WORLD6 = 10,
  STAGE_WORLD6_END = 11,
  STAGE_HUB_TO_WORLD8 = 12,
  STAGE_WORLD8 = 13,
  STAGE_HUB_TO_WORLD7 = 14,
  STAGE_WORLD7_PART1 = 15,
  STAGE_WORLD7_PART2 = 16,
  STAGE_WORLD7_PART3 = 17,
  STAGE_GAME_END = 18,
  STAGE_QUIT = 99,
};

struct ProgressRecord {
  int16_t missiles = 0;             // word 0
  int16_t bombs = 0;                // word 1
  int16_t salt_shots = 0;           // word 2
  int16_t energy = 0;               // word 3; below 1 is death in a level
  int16_t energy_max = 0;           // word 4
  int16_t stage_code = 0;           // word 5, a StageCode
  int16_t has_screen_clear = 0;     // word 6
  int16_t screen_clear_charge = 0;  // word 7
  int16_t has_missiles = 0;         // word 8
  int16_t has_bombs = 0;            // word 9
  int16_t has_salt_gun = 0;         // word 10
  int16_t has_jets = 0;             // word 11
  int16_t difficulty = 0;           // word 12, 1..5 as every writer keeps it
  int16_t reserved = 0;             // word 13, carried along as stored
  int16_t pods[POD_COUNT] = {};     // words 14..25: pod k (1..12) is pods[k - 1]

  int16_t& pod(int k) { return pods[k - 1]; }
  int16_t pod(int k) const { return pods[k - 1]; }

  // The record as its 26 words, in file order.
  void to_words(int16_t words[PROGRESS_RECORD_WORDS]) const;
  void from_words(const int16_t words[PROGRESS_RECORD_WORDS]);
};

// The 52 bytes of the file form.
void record_to_bytes(const ProgressRecord& record, uint8_t bytes[PROGRESS_RECORD_SIZE]);
// Takes the first `count` bytes (at most 52) into the record; the bytes after them keep what the
// record held, as a short file fills only its own bytes.
void record_from_bytes(ProgressRecord& record, const uint8_t* bytes, size_t count);

// The difficulty as the game uses it: the stored word clamped to 1..5. A damaged or foreign
// file may hold any word there; the record keeps it as read, and everything the difficulty
// shapes (a room, hit points, a damage, an amount, a time, a divisor) uses this.
int16_t clamped_difficulty(const ProgressRecord& record);

}  // namespace game
