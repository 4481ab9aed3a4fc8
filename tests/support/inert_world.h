// World operations that do nothing but count their calls, for tests of the engine: the
// library kvd_inert_world holds each in an object file of its own, so a test that defines some
// operations itself (the ones it scripts) gets the inert ones only for the rest.
#pragma once

namespace engine_test {

enum WorldCall { RUN_WORLD_STAGES, UPDATE_WORLD_OBJECTS, UPDATE_SCENERY, DRAW_PLAYER_AND_PRESENT };
// Calls of the inert operations, by WorldCall.
extern int world_calls[4];

}  // namespace engine_test
