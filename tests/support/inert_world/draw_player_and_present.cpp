/*
 * Stands in for drawing and presenting: only its counter changes.
 */
#include "engine/world_operations.h"
#include "tests/support/inert_world.h"

namespace engine {
void draw_player_and_present() { ++engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT]; }
}  // namespace engine
