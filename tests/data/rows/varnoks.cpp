// Varnoks' rows: its own libraries, its description, its walker's sound.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows varnoks_rows() {
  Rows r;
  // The + chain groups from the left, so spelling out the vector type on the first list is enough
  // for both numbered runs after it.
  r.libraries = {
      {"msgs.kvd", Family::LEVEL, {{"varnok.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"w7-lscp1.kvd", Family::LEVEL,
       std::vector<Picture>{{"w7-bk1.pcx", Use::SCREEN}} + numbered("w7-flsc", 1, 2, Use::SPRITE) +
           numbered("w7-bls", 1, 3, Use::SPRITE)},
      {"w7-enem1.kvd", Family::LEVEL, numbered("vrn", 1, 9, Use::SPRITE)},
  };
  r.sounds = {{"sf42", 1.0}};
  // Names this program alone: the other w7- libraries belong to VANTU, which has rows of its own.
  r.level_programs = {engine::LevelProgram::VARNOKS};
  return r;
}

KVD_DATA_ROWS("varnoks", varnoks_rows);

}  // namespace
