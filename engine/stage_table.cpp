/*
 * Turns a constant stage table into live level state, then into a screen ready for play. Optional
 * fields that are absent leave the level as the previous stage left it, whereas the picture sets
 * are always replaced whole. Order matters throughout: later steps read the counts, room grid and
 * names that earlier ones wrote, and the stage's own hook runs after all the table's writes but
 * before the screen is shown.
 */
#include "engine/stage_table.h"

#include "engine/image_sets.h"
#include "platform/machine/video.h"

namespace engine {

void set_door_row(int16_t n, int16_t room_column, int16_t room_row) {
  if (n < 1 || n > MAX_DOORS) return;
  Door& d = level().doors[n];
  d.present = 1;
  // Not shown yet, so the door pass places the door and draws its closed panel when the hero is
  // first in its room.
  d.shown = 0;
  d.room_column = room_column;
  d.room_row = room_row;
}

namespace {

// The goal room's column and row for the difficulty (the random column drawn here).
RoomGrid with_goal(RoomGrid rooms, const GoalRoom& goal, int16_t difficulty) {
  // The random column keeps off both ends of the row: with last_column 5 it is 1 to 4. Otherwise
  // column 2 with step 3 at difficulty 2 gives 8; nothing here limits that to the grid.
  rooms.goal_column = goal.random_column
                          ? static_cast<int16_t>(random_upto(rooms.last_column - 1) + 1)
                          : static_cast<int16_t>(goal.column + goal.column_step * difficulty);
  rooms.goal_row = static_cast<int16_t>(goal.row + goal.row_step * difficulty);
  return rooms;
}

void set_object_rows(const ObjectRow& row) {
  LevelState& l = level();
  // First slot 4 with last slot 0 fills slot 4 alone; with last slot 6 it fills 4, 5 and 6.
  const int16_t last = row.last_slot != 0 ? row.last_slot : row.first_slot;
  for (int16_t s = row.first_slot; s <= last; ++s) {
    set_object_row(s, row.kind, row.first_frame, row.last_frame, row.info_image);
    // set_object_row checks its own slot, but the direct writes below need the same check.
    if (s < 1 || s > MAX_OBJECTS) continue;
    LevelObject& o = l.objects[s];
    // These test whether a value was given, not whether it is nonzero, so an explicit 0 is
    // written. Fields not given keep what freeing the slot or the previous stage left.
    if (row.hit_points) o.hit_points = *row.hit_points;
    if (row.timer) o.timer = *row.timer;
    if (row.facing) o.facing = *row.facing;
    if (row.active) o.active = *row.active;
    if (row.state) o.state = *row.state;
    if (row.dy) o.dy = *row.dy;
  }
}

void set_surfaces(Surfaces surfaces) {
  LevelState& l = level();
  switch (surfaces) {
    case Surfaces::AS_THEY_WERE:
      break;
    case Surfaces::PLAIN_PER_SCENERY_COUNT:
      // This passes the number of scenery objects, not of images: with 3 objects and 6 images,
      // surfaces 4 to 6 stay as they were.
      set_scenery_surfaces_plain(l.config.scenery_count);
      break;
    case Surfaces::PLAIN_PER_SCENERY_IMAGE:
      set_scenery_surfaces_plain(l.config.scenery_images);
      break;
    case Surfaces::CONVEYOR_PER_SCENERY_IMAGE:
      for (int i = 1; i <= l.config.scenery_images && i <= MAX_SCENERY_IMAGES; ++i) {
        l.scenery_surface[i] = SCENERY_CONVEYOR;
      }
      break;
  }
}

}  // namespace

void configure_stage(const StageTable& stage) {
  LevelState& l = level();
  StageConfig& c = l.config;
  // The pictures first: the slots freed below are the new object set's.
  set_stage_sets(stage.sets);
  c.image_extension = IMAGE_EXTENSION;
  l.bar_segment = pc::vga_memory();
  if (stage.ground_line) c.ground_line = *stage.ground_line;
  if (stage.floor_safe) c.floor_safe = *stage.floor_safe;
  if (stage.demo_length) l.demo_length = *stage.demo_length;

  // The hero's start, the rooms (a goal drawn at random draws here, before anything else
  // does) and the doors.
  if (stage.start) {
    l.player.x = stage.start->x;
    l.player.y = stage.start->y;
    l.player.jump_height = stage.start->jump_height;
  }
  const int16_t difficulty = level_difficulty();
  if (stage.rooms) l.rooms = *stage.rooms;
  // Comes after the grid is written because a random goal needs its last_column. Without a goal
  // entry the grid's own goal stays.
  if (stage.goal) l.rooms = with_goal(l.rooms, *stage.goal, difficulty);
  for (const DoorRow& d : stage.doors) {
    set_door_row(d.door, static_cast<int16_t>(d.column + d.column_step * difficulty),
                 static_cast<int16_t>(d.row + d.row_step * difficulty));
  }

  // The window with its wrap point, and where scenery and backdrop pieces enter.
  if (stage.window) set_play_window(*stage.window);
  if (stage.scenery_entry) {
    c.scenery_y_range = stage.scenery_entry->range;
    c.scenery_y_base = stage.scenery_entry->base;
  }
  if (stage.background_entry) {
    c.background_y_range = stage.background_entry->range;
    c.background_y_base = stage.background_entry->base;
  }
  // Background objects count from 1 and the table's rows from 0, so the first row goes to object
  // 1; rows beyond the capacity are dropped.
  int i = 1;
  for (int16_t y : stage.strip_rows) {
    if (i > MAX_BACKGROUND_OBJECTS) break;
    l.background_objects[i++].y = y;
  }

  // The creatures' rows, the scenery surfaces, the bomb.
  if (stage.free_object_slots) clear_object_rows();
  // Rows follow the freeing, which would otherwise reset the hit points, active flag and state
  // they set. Where two rows cover the same slot, the later one wins.
  for (const ObjectRow& row : stage.objects) set_object_rows(row);
  set_surfaces(stage.surfaces);
  if (stage.bomb_cleared) l.bomb.active = 0;
  if (stage.then) stage.then();
}

void set_up_stage(const StageTable& stage) {
  configure_stage(stage);
  const StageSets& sets = stage.sets;
  switch (stage.screen) {
    case StageScreen::IN_BORDER:
      show_stage_in_border(MISC_LIBRARY, BORDER_IMAGE);
      break;
    case StageScreen::IN_BORDER_OWN_PALETTE:
      // The palette names come from the table, while the buffers read the configuration, which the
      // stage's hook may have changed by now.
      show_stage_in_border(sets.landscape_library, sets.background_image);
      break;
    case StageScreen::WHOLE_PICTURE:
      show_stage_without_border(sets.landscape_library, sets.background_image);
      break;
  }
  // A door entry leaves its number here and the stage loop reports this field, so an old number
  // must not carry over into the new stage.
  level().stage_result = 0;
}

}  // namespace engine
