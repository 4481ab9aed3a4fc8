// The view ahead of the ship: thirty star dots in two layers streaming outward from the middle,
// passing stars that fly out from the aim point and grow as they go, and the steering that
// turns the field and moves the aim point (the centre of the sights).
#pragma once

#include <cstdint>

namespace hub {

// Loads the three passing-star pictures, scatters the dots, clears the passing-star slots,
// centres the aim point and stops the turn.
void load_star_images();
void free_star_images();
// One starfield frame: the dots move, the view is cleared and drawn anew into the work buffer.
void update_starfield();
// The dots moved and respawned, the view cleared, the dots plotted (into the view, in the
// 16-colour edition as single pixels of the screen).
void move_and_draw_star_dots();
// A respawned dot's y is dot_respawn_top() + 0..66 (53, in the 16-colour edition 52); a dot
// whose y is above dot_respawn_below() (116, there 115) is respawned, on both layers.
int16_t dot_respawn_top();
int16_t dot_respawn_below();
// The entry of the bridge's 16 colours a dot of this colour (a colour of the flight palette) is
// drawn in, in the 16-colour edition: the nearest to it for the stage table's colours, the
// number's low four bits for any other.
uint8_t ega_dot_colour(int16_t colour);
void spawn_passing_star(int slot);
void steer_up();
void steer_down();
void steer_left();
void steer_right();

}  // namespace hub
