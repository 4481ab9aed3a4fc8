// The world-6 end scene's rows: its picture (in world 6's boss library, whose rows are
// zendrel's) and its four samples.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows zenfin_rows() {
  Rows r;
  r.libraries = {{"w6-boss1.kvd", Family::LEVEL, {{"witend.pcx", Use::SCREEN}}}};
  r.sounds = {{"open4", 2.0}, {"open5", 2.0}, {"open6", 2.0}, {"open7", 2.0}};
  return r;
}

KVD_DATA_ROWS("zenfin", zenfin_rows);

}  // namespace
