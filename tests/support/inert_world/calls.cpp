/*
 * Storage for the counters the inert operations raise, initially zero.
 */
#include "tests/support/inert_world.h"

namespace engine_test {
int world_calls[4] = {};
}
