// The world operations for the in-process engine tests: no world at all, each call counted.
#include "engine/world_operations.h"
#include "tests/engine/inert_world.h"

namespace engine_test {
int world_calls[4] = {};
}

namespace engine {
void run_world_stages() { ++engine_test::world_calls[0]; }
void update_world_objects() { ++engine_test::world_calls[1]; }
void update_scenery() { ++engine_test::world_calls[2]; }
void draw_player_and_present() { ++engine_test::world_calls[3]; }
}  // namespace engine
