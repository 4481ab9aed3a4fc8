// What the implementations of draw_player_and_present share: the hero's current pose drawn
// into the work buffer at his position (keyed, mirrored when he faces left, clipped to the
// viewport), and the play window copied to the screen (rows top .. bottom - 1).
#pragma once

namespace engine {

// A pose beyond the player set, or one whose picture is missing, draws nothing.
void draw_player_sprite();
void present_play_window();

}  // namespace engine
