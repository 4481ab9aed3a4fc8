// Shapes that appear both as sprites and as icons in "misc.kvd": the pod capsule (the pod
// icon and the exit pick-up), the missile and the shard.
#pragma once

#include "data/gen/canvas.h"

namespace misc {

// An upright capsule of the given height centred on (cx, cy): gold hull, cyan window, fins.
void draw_pod_capsule(datagen::Canvas& c, double cx, double cy, double height);
// A missile pointing right, `length` pixels long from x, 7 rows from y.
void draw_missile(datagen::Canvas& c, int x, int y, int length);
// A violet crystal standing on its point, half-height r, centred on (cx, cy).
void draw_shard(datagen::Canvas& c, double cx, double cy, double r);

}  // namespace misc
