/*
 * Moves the world against the view and keeps the current room and its map in step. Each scroll
 * function first checks that there is a room to go to in its direction, then shifts the scenery,
 * the doors, objects and bomb, the wrap point and last the background objects, all in the shared
 * level state. The wrap point tracks how far the view has come through a room: once it leaves the
 * window it restarts near the opposite edge, the room row or column changes by one, and the map's
 * player dot is redrawn.
 */
#include "engine/view_scrolling.h"

#include "common/edition.h"
#include "common/services.h"
#include "engine/level_state.h"
#include "engine/sprites.h"
#include "platform/machine/video.h"

namespace engine {
namespace {

int16_t scenery_width(const SceneryObject& s) { return set_width(level().scenery_set, s.image); }
int16_t scenery_height(const SceneryObject& s) { return set_height(level().scenery_set, s.image); }
int16_t background_width(const BackgroundObject& b) {
  return set_width(level().background_set, b.image);
}
int16_t background_height(const BackgroundObject& b) {
  return set_height(level().background_set, b.image);
}

// Steps 2 to 4: doors, objects (active or not) and a bomb that is out move by (dx, dy).
void move_backdrop_things(int16_t dx, int16_t dy) {
  LevelState& l = level();
  // Slots count from 1, so index MAX_DOORS is still used and a larger configured count is cut off
  // there. Doors get their place from the wrap point, so both must shift by the same step or a
  // placed door would slide against the background.
  for (int d = 1; d <= l.config.door_count && d <= MAX_DOORS; ++d) {
    l.doors[d].x += dx;
    l.doors[d].y += dy;
  }
  for (int o = 1; o <= l.config.object_count && o <= MAX_OBJECTS; ++o) {
    l.objects[o].x += dx;
    l.objects[o].y += dy;
  }
  if (l.bomb.active) {
    l.bomb.x += dx;
    l.bomb.y += dy;
  }
}

// Serves the horizontal steps alone; the vertical ones restart the wrap point 1 px inside the
// window in both editions.
int16_t wrap_reset_inset() {
  return game::by_edition(WRAP_RESET_INSET_PX, EGA_WRAP_RESET_INSET_PX);
}

// The highest slot to visit, not an array size: the loops run from 1 up to and including it.
int scenery_slots() {
  const int n = level().config.scenery_count;
  return n < MAX_SCENERY_OBJECTS ? n : MAX_SCENERY_OBJECTS;
}
int background_slots() {
  const int n = level().config.background_count;
  return n < MAX_BACKGROUND_OBJECTS ? n : MAX_BACKGROUND_OBJECTS;
}

}  // namespace

void scroll_view_up() {
  LevelState& l = level();
  if (!(l.rooms.row > 0)) return;
  for (int s = 1; s <= scenery_slots(); ++s) {
    SceneryObject& o = l.scenery[s];
    o.y += SCENERY_SCROLL_PX;
    // Gone once its top row lies below the last screen row. The loop does not test active, so an
    // inactive object's position goes on shifting with the view.
    if (o.y > SCREEN_LAST_Y) o.active = 0;
  }
  move_backdrop_things(0, BACKDROP_SCROLL_PX);
  l.viewport.wrap_y += BACKDROP_SCROLL_PX;
  if (l.viewport.wrap_y > l.viewport.bottom) {
    // The player's dot is drawn at the current room, so it must be erased before the row changes;
    // afterwards the old dot could no longer be found and would stay on the map.
    draw_room_map(0);
    l.viewport.wrap_y = static_cast<int16_t>(l.viewport.top + 1);
    --l.rooms.row;
    draw_room_map(1);
  }
  for (int b = 1; b <= background_slots(); ++b) {
    BackgroundObject& o = l.background_objects[b];
    // Unlike scenery, a background object that is not active keeps its position.
    if (o.active != 1) continue;
    o.y += BACKDROP_SCROLL_PX;
    if (o.y > SCREEN_LAST_Y) o.active = 0;
  }
}

void scroll_view_down() {
  LevelState& l = level();
  if (l.rooms.row == l.rooms.last_row) return;
  for (int s = 1; s <= scenery_slots(); ++s) {
    SceneryObject& o = l.scenery[s];
    o.y -= SCENERY_SCROLL_PX;
    // y is the top edge, so the height decides when the object has left: 20 px high, it stays
    // active at y = -20 (sum 0) and is dropped at -21.
    if (o.y + scenery_height(o) < 0) o.active = 0;
  }
  move_backdrop_things(0, -BACKDROP_SCROLL_PX);
  l.viewport.wrap_y -= BACKDROP_SCROLL_PX;
  if (l.viewport.wrap_y < l.viewport.top) {
    draw_room_map(0);
    l.viewport.wrap_y = static_cast<int16_t>(l.viewport.bottom - 1);
    ++l.rooms.row;
    draw_room_map(1);
  }
  for (int b = 1; b <= background_slots(); ++b) {
    BackgroundObject& o = l.background_objects[b];
    if (o.active != 1) continue;
    o.y -= BACKDROP_SCROLL_PX;
    if (o.y + background_height(o) < 0) o.active = 0;
  }
}

void scroll_view_right() {
  LevelState& l = level();
  // Also from a column beyond the last, where a stage may start: the view never scrolls right.
  if (l.rooms.column >= l.rooms.last_column) return;
  for (int s = 1; s <= scenery_slots(); ++s) {
    SceneryObject& o = l.scenery[s];
    o.x -= SCENERY_SCROLL_PX;
    if (o.x + scenery_width(o) < 0) o.active = 0;
  }
  move_backdrop_things(-BACKDROP_SCROLL_PX, 0);
  l.viewport.wrap_x -= BACKDROP_SCROLL_PX;
  if (l.viewport.wrap_x < l.viewport.left) {
    draw_room_map(0);
    // Turning round here returns to the previous room at once: from right - 1 a step left gives
    // right + 1, already past the window. In the 16-colour edition it goes from right to right +
    // 2, with the same result.
    l.viewport.wrap_x = static_cast<int16_t>(l.viewport.right - wrap_reset_inset());
    ++l.rooms.column;
    draw_room_map(1);
  }
  for (int b = 1; b <= background_slots(); ++b) {
    BackgroundObject& o = l.background_objects[b];
    if (o.active != 1) continue;
    o.x -= BACKDROP_SCROLL_PX;
    if (o.x + background_width(o) < 0) o.active = 0;
  }
}

void scroll_view_left() {
  LevelState& l = level();
  if (!(l.rooms.column > 0)) return;
  for (int s = 1; s <= scenery_slots(); ++s) {
    SceneryObject& o = l.scenery[s];
    o.x += SCENERY_SCROLL_PX;
    if (o.x > SCREEN_LAST_X) o.active = 0;
  }
  move_backdrop_things(BACKDROP_SCROLL_PX, 0);
  l.viewport.wrap_x += BACKDROP_SCROLL_PX;
  if (l.viewport.wrap_x > l.viewport.right) {
    draw_room_map(0);
    l.viewport.wrap_x = static_cast<int16_t>(l.viewport.left + wrap_reset_inset());
    --l.rooms.column;
    draw_room_map(1);
  }
  for (int b = 1; b <= background_slots(); ++b) {
    BackgroundObject& o = l.background_objects[b];
    if (o.active != 1) continue;
    o.x += BACKDROP_SCROLL_PX;
    if (o.x > SCREEN_LAST_X) o.active = 0;
  }
}

void draw_room_map(int16_t show) {
  const LevelState& l = level();
  uint8_t* vga = pc::vga_memory();
  const int origin_y = l.rooms.last_row == 0 ? ROOM_MAP_SINGLE_ROW_Y : ROOM_MAP_Y;
  // A dot is a byte of video memory, in the 16-colour edition a pixel of the planar screen.
  auto dot = [&](int column, int row, uint8_t colour) {
    const int x = ROOM_MAP_X + column, y = origin_y + row;
    if (game::ega()) {
      svc::put_pixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
    } else {
      // Column 3, row 1 of a map with several rows is x 45, y 177, so byte 177 * 320 + 45 = 56685.
      svc::put_pixel(vga, static_cast<uint16_t>(y * 320 + x), colour);
    }
  };
  const uint8_t goal = game::by_edition(ROOM_MAP_GOAL_COLOUR, EGA_ROOM_MAP_GOAL_COLOUR);
  const uint8_t player = game::by_edition(ROOM_MAP_PLAYER_COLOUR, EGA_ROOM_MAP_PLAYER_COLOUR);
  const uint8_t door = game::by_edition(ROOM_MAP_DOOR_COLOUR, EGA_ROOM_MAP_DOOR_COLOUR);
  // Drawn only when both coordinates name a room. It comes first, so the player's dot covers it in
  // the goal room.
  if (l.rooms.goal_column < NO_ROOM && l.rooms.goal_row < NO_ROOM)
    dot(l.rooms.goal_column, l.rooms.goal_row, goal);
  // Stages with a single column get no player dot. Erasing writes colour 0, also over a goal dot
  // in the same room; the call with show 1 that follows in the scroll steps puts the goal back.
  if (l.rooms.last_column != 0) dot(l.rooms.column, l.rooms.row, show ? player : 0);
  // Drawn last, so a door's dot covers the player's in the same room.
  for (int d = 1; d <= l.config.door_count && d <= MAX_DOORS; ++d)
    dot(l.doors[d].room_column, l.doors[d].room_row, door);
}

}  // namespace engine
