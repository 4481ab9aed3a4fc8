// The world-6 end scene "zenfin": its picture while four samples play round after round until a
// key, then the progress record moved on to the hub's flight to world 8.
#pragma once

namespace scenes {

// Status 0 when the progress file is missing (nothing shown or written), else 0 as well.
int world6_end_main();

}  // namespace scenes
