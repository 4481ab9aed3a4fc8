// A stage as a table: everything a stage's set-up writes into the level tables before its
// screen is shown (its picture sets, the hero's start, the rooms and doors, the play window,
// the floor, where scenery and backdrop pieces enter, the creatures' rows), one constexpr
// StageTable per stage, and configure_stage, which writes one in the engine's order. A field a
// stage leaves empty keeps what the stage before it left ("the floor and the scenery ranges stay
// as they were"). What every stage writes the same (the image extension, where the bars go) is
// written here once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "common/blitter.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"

namespace engine {

// The pictures' extension, the same on every stage.
constexpr const char* IMAGE_EXTENSION = ".pcx";

// Where the hero appears and how high he jumps.
struct PlayerStart {
  int16_t x = 135;
  int16_t y = 50;
  int16_t jump_height = 7;
};
// The play window inside the border, its wrap point at its bottom left: the view scrolls when
// the hero comes within 60 pixels of a side.
constexpr blit::Viewport WINDOW_IN_BORDER{
    .left = 30, .right = 290, .top = 30, .bottom = 170, .wrap_x = 30, .wrap_y = 170,
    .scroll_margin = 60};
// A boss's room without a border: the picture fills the screen from row 35 down to its bottom
// row.
constexpr blit::Viewport BOSS_ROOM_WINDOW{
    .left = 5, .right = 315, .top = 35, .bottom = 199, .wrap_x = 5, .wrap_y = 35,
    .scroll_margin = 10};
// A window with another scroll margin.
constexpr blit::Viewport with_scroll_margin(blit::Viewport window, int16_t scroll_margin) {
  window.scroll_margin = scroll_margin;
  return window;
}

// A stage of many rooms: the hero drops in at (135, 50), jumping 7 steps high.
constexpr PlayerStart LANDSCAPE_START{};
// A boss's room of one screen: at (135, 100), jumping 6 steps high.
constexpr PlayerStart ONE_ROOM_START{
    .x = ONE_ROOM_START_X, .y = ONE_ROOM_START_Y, .jump_height = ONE_ROOM_JUMP_HEIGHT};

// Where new scenery or backdrop pieces enter: at base + a random 0..range-1 rows.
struct EntryRange {
  int16_t range;
  int16_t base;
};

// One row of rooms, columns 0..last_column, the hero starting in start_column; no goal room
// (a stage's goal, if it has one, is its GoalRoom).
constexpr RoomGrid one_row_of_rooms(int16_t start_column, int16_t last_column) {
  return {.column = start_column, .row = 0, .last_column = last_column, .last_row = 0,
          .goal_column = NO_ROOM, .goal_row = NO_ROOM};
}

// The goal room by the difficulty: column + column_step x difficulty, row + row_step x
// difficulty; with random_column, a column 1..last_column - 1 drawn when the stage is set up.
struct GoalRoom {
  int16_t column = 0;
  int16_t column_step = 0;
  int16_t row = 0;
  int16_t row_step = 0;
  bool random_column = false;
};

// Door n in room (column, row); each coordinate moves by its step for each level of difficulty.
struct DoorRow {
  int16_t door;
  int16_t column;
  int16_t row = 0;
  int16_t column_step = 0;
  int16_t row_step = 0;
};

// Slots first_slot..last_slot (last_slot 0: first_slot alone) get a creature's kind, frame range
// and description picture in "./msgs.kvd" (null: none); the fields given are set too, the rest
// are set when the creature comes to life.
struct ObjectRow {
  int16_t first_slot;
  int16_t last_slot = 0;
  int16_t kind;
  int16_t first_frame;
  int16_t last_frame;
  const char* info_image = nullptr;
  std::optional<int16_t> hit_points{};
  std::optional<int16_t> timer{};
  std::optional<int16_t> facing{};
  std::optional<int16_t> active{};
  std::optional<int16_t> state{};
  std::optional<int16_t> dy{};
};

// How the scenery images' surfaces are set: left as they were; plain for each scenery slot's
// count or for each image of the set; every image a conveyor.
enum class Surfaces : uint8_t {
  AS_THEY_WERE,
  PLAIN_PER_SCENERY_COUNT,
  PLAIN_PER_SCENERY_IMAGE,
  CONVEYOR_PER_SCENERY_IMAGE,
};

// What the stage's screen is when it starts: the play window inside the border under the
// border's palette or under the landscape's own, or the stage's whole picture without a border
// (a boss's room).
enum class StageScreen : uint8_t {
  IN_BORDER,
  IN_BORDER_OWN_PALETTE,
  WHOLE_PICTURE,
};

struct StageTable {
  StageSets sets;
  std::optional<int16_t> ground_line{};
  std::optional<int16_t> floor_safe{};  // 0: the floor drains the hero's energy
  std::optional<PlayerStart> start{};
  // The room grid (none: as it was), and its goal room by the difficulty where it has one.
  std::optional<RoomGrid> rooms{};
  std::optional<GoalRoom> goal{};
  std::span<const DoorRow> doors{};
  std::optional<blit::Viewport> window{};
  std::optional<EntryRange> scenery_entry{};
  std::optional<EntryRange> background_entry{};
  // The drifting strips' rows: background object i+1 at y = strip_rows[i].
  std::span<const int16_t> strip_rows{};
  // Slots 1..object_count freed first (active 0, alive, 1 hit point).
  bool free_object_slots = false;
  std::span<const ObjectRow> objects{};
  Surfaces surfaces = Surfaces::AS_THEY_WERE;
  std::optional<int16_t> demo_length{};
  bool bomb_cleared = false;  // no bomb is out
  // What a stage sets beyond its table, right after it (a world's own quirk), or null.
  void (*then)() = nullptr;
  StageScreen screen = StageScreen::IN_BORDER;
};


// Writes the stage's table into the level: its sets, the image extension and the bars' segment,
// the floor and the ground line, the start, rooms and doors, the window, the entry ranges and
// strip rows, the creatures' rows (the slots freed first if the table says so), the surfaces,
// then the stage's own `then`. No screen, no images: what a stage's frames need to run.
void configure_stage(const StageTable& stage);

// The table with other sets (a stage of the 16-colour edition, whose libraries hold other sets).
constexpr StageTable with_sets(StageTable stage, const StageSets& sets) {
  stage.sets = sets;
  return stage;
}
// The sets without background pieces.
constexpr StageSets without_background_objects(StageSets sets) {
  sets.background_prefix = "";
  sets.background_images = 0;
  sets.background_count = 0;
  return sets;
}

// configure_stage, then the stage's screen as the table says (the display mode and palette,
// the border or the whole picture, the work and background buffers loaded), and the stage's
// result back to "running": everything before its images are loaded and the hero beams in.
void set_up_stage(const StageTable& stage);

// Door n exists, not yet shown, in room (room_column, room_row).
void set_door_row(int16_t n, int16_t room_column, int16_t room_row);

}  // namespace engine
