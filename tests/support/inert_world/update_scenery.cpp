/*
 * Stands in for the scenery update: only its counter changes.
 */
#include "engine/world_operations.h"
#include "tests/support/inert_world.h"

namespace engine {
void update_scenery() { ++engine_test::world_calls[engine_test::UPDATE_SCENERY]; }
}  // namespace engine
