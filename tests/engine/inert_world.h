// Calls of the in-process tests' world operations: run_world_stages, update_world_objects,
// update_scenery, draw_player_and_present.
#pragma once

namespace engine_test {
extern int world_calls[4];
}
