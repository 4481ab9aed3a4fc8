#include "engine/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/status_bars.h"
#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/keys.h"

namespace engine {
namespace {

constexpr const char* SAVE_PROMPT = " F-Name:              ";  // its blanks wipe an old name
constexpr int SAVE_PROMPT_COL = 10, SAVE_PROMPT_ROW = 11;
constexpr int SAVE_ECHO_COL = 19;
constexpr int DIFFICULTY_COL = 15, DIFFICULTY_ROW = 12;
constexpr int MEMORY_COL = 10, MEMORY_START_ROW = 12, MEMORY_NOW_ROW = 13;

}  // namespace

void read_save_name() {
  LevelState& l = level();
  for (;;) {
    l.name_buffer[0] = '\0';
    con::goto_xy(SAVE_PROMPT_COL, SAVE_PROMPT_ROW);
    con::print("%s", SAVE_PROMPT);
    uint8_t c = 0;
    for (;;) {
      c = con::read_key_echo();
      if (c == dos::KEY_ENTER || c == dos::KEY_BACKSPACE || c == dos::KEY_ESC) break;
      // At most SAVE_NAME_MAX characters; further ones are ignored. An extended key's 0 byte
      // adds nothing, its scan code comes as the next character.
      const size_t length = std::strlen(l.name_buffer);
      if (length < static_cast<size_t>(SAVE_NAME_MAX)) {
        l.name_buffer[length] = static_cast<char>(c);
        l.name_buffer[length + 1] = '\0';
      }
      con::goto_xy(SAVE_ECHO_COL, SAVE_PROMPT_ROW);
      con::print("%s", l.name_buffer);
    }
    if (c == dos::KEY_ENTER) return;
    // Backspace and Esc clear the whole name and prompt again.
  }
}

bool may_hold_a_save(const char* name) {
  std::string host;
  // A name that is no plain file name fails to open on its own.
  if (!dos::host_name(name, host)) return true;
  for (const char* own : {PROGRESS_FILE, COPY_REPORT_FILE}) {
    std::string own_host;
    if (dos::host_name(own, own_host) && own_host == host) return false;
  }
  if (!dos::file_exists(name)) return true;
  // An existing file is replaced only when it is a record itself (an earlier save).
  const int handle = dos::open_read(name);
  if (handle < 0) return false;
  const int32_t length = dos::file_length(handle);
  dos::close_handle(handle);
  return length == PROGRESS_RECORD_SIZE;
}

bool write_save_file(const char* name, const ProgressRecord& record) {
  // A save never replaces the game's own files (a library, a program, the progress file): such
  // a name fails as a file that may not be written.
  if (!may_hold_a_save(name)) {
    errno = EACCES;
    return false;
  }
  uint8_t bytes[PROGRESS_RECORD_SIZE];
  record_to_bytes(record, bytes);
  // Only a plain file name in the current directory: the files layer refuses any other name
  // as a file that cannot be created. The save is written whole or not at all: a full disk
  // leaves no short or empty file behind, and an older save of that name stays as it was.
  if (dos::replace_file(name, bytes, sizeof bytes)) return true;
  // The second attempt: a file that opens only for appending still holds no record, so the
  // save has failed either way; the report names the creation's error. It never creates one.
  const int creation_error = errno;
  if (!dos::file_exists(name)) {
    errno = creation_error;
    return false;
  }
  if (std::FILE* f = dos::open_stream(name, "ab")) {
    std::fclose(f);
    errno = creation_error;
  }
  return false;
}

int16_t find_identify_target() {
  const LevelState& l = level();
  int16_t best = IDENTIFY_RANGE_PX;
  int16_t target = 0;
  for (int s = 1; s <= l.config.object_count && s <= MAX_OBJECTS; ++s) {
    const LevelObject& o = l.objects[s];
    if (!o.active || o.state != OBJECT_ALIVE || !o.info_image) continue;
    const int d = l.player.x - o.x;
    // Exactly at the player's x is not taken; of equal distances the lower slot wins.
    if ((0 < d && d < best) || (0 < -d && -d < best)) {
      target = static_cast<int16_t>(s);
      best = static_cast<int16_t>(std::abs(d));
    }
  }
  return target;
}

int16_t identify_nearest_object() {
  const int16_t target = find_identify_target();
  if (target == 0) return 0;
  svc::wait_sample_end();
  draw::show_picture(MESSAGE_LIBRARY, level().objects[target].info_image, INFO_PANEL_X,
                     INFO_PANEL_Y);
  svc::wait_key();
  draw::show_picture(MISC_LIBRARY, INFO_PANEL_IMAGE, INFO_PANEL_X, INFO_PANEL_Y);
  return target;
}

void change_difficulty(int16_t step) {
  int16_t& difficulty = level().record.difficulty;
  int16_t value = static_cast<int16_t>(difficulty + step);
  if (value < DIFFICULTY_MIN) value = DIFFICULTY_MIN;
  if (value > DIFFICULTY_MAX) value = DIFFICULTY_MAX;
  difficulty = value;
  con::goto_xy(DIFFICULTY_COL, DIFFICULTY_ROW);
  con::print("Difficulty: %d", difficulty);
  svc::wait_key();
}

void move_to_goal_or_first_door() {
  LevelState& l = level();
  RoomGrid& g = l.rooms;
  if (g.goal_column < NO_ROOM && g.goal_row < NO_ROOM) {
    g.column = g.goal_column;
    g.row = g.goal_row;
    l.stage_result = 1;
  }
  if (l.door_set.image[1] != nullptr) {
    g.column = l.doors[1].room_column;
    g.row = l.doors[1].room_row;
    l.stage_result = 1;
  }
}

void show_memory_report() {
  con::goto_xy(MEMORY_COL, MEMORY_START_ROW);
  con::print("Starting - %ld", static_cast<long>(level().free_memory_at_start));
  con::goto_xy(MEMORY_COL, MEMORY_NOW_ROW);
  con::print("Remaining- %ld",
             static_cast<long>(draw::largest_free_block()));
  svc::wait_key();
}

void run_typed_code(uint8_t code) {
  LevelState& l = level();
  ProgressRecord& r = l.record;
  switch (code) {
    case CODE_GOAL:
      move_to_goal_and_stand();
      break;
    case CODE_AUTOPILOT:
      // From the next frame on the autopilot plays, no progress file is written and key
      // waits give up. The 16-colour edition has no autopilot: the code does nothing there.
      if (game::ega()) break;
      svc::demo_mode = 1;
      l.demo_frames = 0;
      l.wander_direction = -2;
      l.demo_length = DEMO_LENGTH_FRAMES;
      break;
    case CODE_FULL_ENERGY:
      r.energy = r.energy_max;
      update_energy_bar();
      break;
    case CODE_FULL_BOMBS:
      if (r.has_bombs) {
        r.bombs = AMMO_MAX;
        draw_ammo_bars();
      }
      break;
    case CODE_FULL_SALT:
      if (r.has_salt_gun) {
        r.salt_shots = AMMO_MAX;
        draw_ammo_bars();
      }
      break;
    case CODE_FULL_MISSILES:
      if (r.has_missiles) {
        r.missiles = AMMO_MAX;
        draw_ammo_bars();
      }
      break;
    case CODE_MEMORY:
      show_memory_report();
      break;
    default:
      break;
  }
}

void move_to_goal_and_stand() {
  LevelState& l = level();
  PlayerState& p = l.player;
  move_to_goal_or_first_door();
  l.demo_frames = 0;
  p.pose = POSE_STAND;
  l.scripted_key = SCRIPT_NONE;
  p.jumping = 0;
  p.fire_phase = 0;
  p.crouch_phase = 0;
  p.jets = 0;
}

}  // namespace engine
