// The passes every scenery layer is made of: the background objects and the scenery objects
// that are present are drawn, and each free slot may let a new one enter at the edge the player
// is heading for: sideways in his facing direction while he walks, from above while he rises
// and from below while he falls. The scroll steps bring them into view and free them when they
// leave it; these passes neither move nor remove anything.
#pragma once

#include "engine/level_state.h"

namespace engine {

// Each background object slot 1..background_count: drawn when active (keyed, clipped, as
// stored); a free slot enters when a random number 0..100 is above 95, first drawn next frame.
void background_object_pass();

// Each scenery object slot 1..scenery_count: an active one goes through `before_drawing` (a
// layer's own step for it, such as a conveyor's; none in world 3's layer), then is drawn; a free
// slot enters when a random number 0..100 is above 96.
void scenery_object_pass(void (*before_drawing)(SceneryObject& s) = nullptr);

// A free slot entering: its image and its place by the player's motion (it may stay free).
void enter_background_object(BackgroundObject& b);
void enter_scenery_object(SceneryObject& s);

}  // namespace engine
