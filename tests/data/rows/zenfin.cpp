// The world-6 end scene's rows: its picture (in world 6's boss library, whose other rows are
// zendrel's); its four samples are the title pages' (rows/title.cpp).
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows zenfin_rows() {
  Rows r;
  r.libraries = {{"w6-boss1.kvd", Family::LEVEL, {{"witend.pcx", Use::SCREEN}}}};
  return r;
}

KVD_DATA_ROWS("zenfin", zenfin_rows);

}  // namespace
