// World 3's scenery layer (also linked by worlds 2 and 5): the background objects, then the
// scenery objects, with nothing of its own between or after them.
#include "engine/scenery_passes.h"
#include "engine/world_operations.h"

namespace engine {

void update_scenery() {
  background_object_pass();
  scenery_object_pass();
}

}  // namespace engine
