// Kethmor's scenery layer (scenery.cpp implements engine::update_scenery): three opaque strips
// that move only with the walking keys (and the view's scroll steps), wrapped round the play
// window, then the shared scenery-object pass.
#pragma once

#include <cstdint>

namespace kethmor {

// How far strip i moves in a frame whose last key is `last_key`: 8 - 2i px to the right after
// Left (or the autopilot's 'L'), to the left after Right (or 'R'), else 0.
int16_t strip_step(int16_t strip, uint8_t last_key);

}  // namespace kethmor
