// View scrolling and the room map. One scroll step moves everything but the player the other
// way: scenery 5 px, doors, objects, a lying bomb, the background objects and the background's
// wrap point 2 px; when the wrap point has crossed the window the current room changes and the
// room map (one dot per room below the play window, straight in video memory) follows.
#pragma once

#include <cstdint>

namespace engine {

constexpr int16_t SCENERY_SCROLL_PX = 5;
constexpr int16_t BACKDROP_SCROLL_PX = 2;  // doors, objects, bomb, background objects, wrap point

constexpr int16_t ROOM_MAP_X = 42;
constexpr int16_t ROOM_MAP_Y = 176;          // several room rows
constexpr int16_t ROOM_MAP_SINGLE_ROW_Y = 186;
// The room map's dots: entries of the 256-colour palette, and in the 16-colour edition of its
// 16 colours (there a dot is a pixel of the planar screen).
constexpr uint8_t ROOM_MAP_GOAL_COLOUR = 151, EGA_ROOM_MAP_GOAL_COLOUR = 12;
constexpr uint8_t ROOM_MAP_PLAYER_COLOUR = 155, EGA_ROOM_MAP_PLAYER_COLOUR = 14;
constexpr uint8_t ROOM_MAP_DOOR_COLOUR = 97, EGA_ROOM_MAP_DOOR_COLOUR = 9;

// Where the right and left steps put the wrap point again when it has crossed the window: this
// far inside `right` and `left`, and in the 16-colour edition on them.
constexpr int16_t WRAP_RESET_INSET_PX = 1, EGA_WRAP_RESET_INSET_PX = 0;

void scroll_view_up();
void scroll_view_down();
void scroll_view_right();
void scroll_view_left();

// show 0 erases the player's dot, non-zero draws it; the goal's and the doors' dots are drawn
// either way.
void draw_room_map(int16_t show);

}  // namespace engine
