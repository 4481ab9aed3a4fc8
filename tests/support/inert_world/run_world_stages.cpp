/*
 * Stands in for the world stages: only its counter changes.
 */
#include "engine/world_operations.h"
#include "tests/support/inert_world.h"

namespace engine {
void run_world_stages() { ++engine_test::world_calls[engine_test::RUN_WORLD_STAGES]; }
}  // namespace engine
