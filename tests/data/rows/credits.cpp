// The credits' rows: ten full-screen pages, the page sound and the closing line.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows credits_rows() {
  Rows r;
  r.libraries = {{"credits.kvd", Family::OWN, numbered("endtx", 1, 10, Use::SCREEN)}};
  r.sounds = {{"boing", 0.8}, {"sf87", 7.9}};
  return r;
}

KVD_DATA_ROWS("credits", credits_rows);

}  // namespace
