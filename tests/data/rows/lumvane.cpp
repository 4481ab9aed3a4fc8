// Lumvane's rows: its own libraries (the strips are opaque copies, not sprites), its
// descriptions, its creatures' sounds.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows lumvane_rows() {
  Rows r;
  r.libraries = {
      {"msgs.kvd", Family::LEVEL,
       {{"whirl.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"cloudhop.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"mistor.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"w4-lscp1.kvd", Family::LEVEL,
       std::vector<Picture>{{"w4-bk1.pcx", Use::SCREEN}} + numbered("blscp", 1, 3, Use::SHOWN)},
      {"w4-enem1.kvd", Family::LEVEL, numbered("enem", 1, 16, Use::SPRITE)},
      {"w4-boss1.kvd", Family::LEVEL,
       std::vector<Picture>{{"w4-bk1e.pcx", Use::SCREEN}} + numbered("boss", 1, 9, Use::SPRITE)},
  };
  r.sounds = {{"sf60a", 1.0}, {"sf8", 1.0}, {"sf57a", 0.2}};
  r.level_programs = {engine::LevelProgram::LUMVANE};
  return r;
}

KVD_DATA_ROWS("lumvane", lumvane_rows);

}  // namespace
