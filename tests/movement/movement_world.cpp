// The two world operations the movement tests do not exercise: no world at all.
#include "engine/world_operations.h"

namespace engine {
void run_world_stages() {}
void update_world_objects() {}
}  // namespace engine
