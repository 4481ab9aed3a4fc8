// The walk-in door's rows (worlds 1 and 7): its three pictures in the shared "misc.kvd" and its
// sound.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows door_rows() {
  Rows r;
  // The canvas and the backdrop are drawn keyed; the panel is copied into the canvas with
  // colour 0 skipped, and its doorway part must be whole.
  r.libraries = {{"misc.kvd", Family::LEVEL,
                  {{"spec1.pcx", Use::SPRITE, 96, 93},
                   {"spec2.pcx", Use::SPRITE, 96, 93},
                   {"spec3.pcx", Use::SHOWN, 52, 78}}}};
  r.sounds = {{"door", 1.0}};
  return r;
}

KVD_DATA_ROWS("doors", door_rows);

}  // namespace
