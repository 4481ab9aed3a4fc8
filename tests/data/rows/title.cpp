// The title and game-end pages' rows: their part of the title library and the page theme.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows title_rows() {
  Rows r;
  r.libraries = {{"ttl1.kvd", Family::OWN,
                  std::vector<Picture>{{"ttl1.pcx", Use::SCREEN}, {"tarlux.pcx", Use::SCREEN}} +
                      numbered("ttl1tx", 1, 2, Use::SCREEN) + numbered("endgame", 1, 2, Use::SCREEN)}};
  // A page lasts eight theme samples.
  r.sounds = {{"open4", 2.5}, {"open5", 2.5}, {"open6", 2.5}, {"open7", 2.5}};
  return r;
}

KVD_DATA_ROWS("title", title_rows);

}  // namespace
