/*
 * Stands in for the object update: only its counter changes.
 */
#include "engine/world_operations.h"
#include "tests/support/inert_world.h"

namespace engine {
void update_world_objects() { ++engine_test::world_calls[engine_test::UPDATE_WORLD_OBJECTS]; }
}  // namespace engine
