// The plain player drawing (worlds 1, 2, 4, 5, 7 and 8): the hero over everything else drawn
// this frame, then the play window to the screen.
#include "engine/player_drawing.h"
#include "engine/world_operations.h"

namespace engine {

void draw_player_and_present() {
  draw_player_sprite();
  present_play_window();
}

}  // namespace engine
