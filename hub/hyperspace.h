// The hyperspace hole of the first visit: a growing hole at the aim point, then the hyperspace
// picture over the view until the hole's sound has ended; the flight then goes on to world 1.
#pragma once

namespace hub {

void load_hole_images();
void free_hole_images();
void draw_hole_frame();
void enter_hyperspace_hole();

}  // namespace hub
