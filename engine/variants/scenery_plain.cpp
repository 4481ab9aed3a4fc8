// The plain scenery layer (quesdale, tobrik and lumorra link it): the background objects, then
// the scenery objects, with nothing of a world's own between or after them.
#include "engine/scenery_passes.h"
#include "engine/world_operations.h"

namespace engine {

void update_scenery() {
  background_object_pass();
  scenery_object_pass();
}

}  // namespace engine
