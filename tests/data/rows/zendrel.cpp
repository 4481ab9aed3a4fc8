// Zendrel's rows: its own libraries (the strips are drawn as loops of their own, not under the
// sprite rules), its descriptions, its creatures' sounds.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows zendrel_rows() {
  Rows r;
  r.libraries = {
      {"msgs.kvd", Family::LEVEL,
       {{"flathead.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"gloop.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"w6-lscp1.kvd", Family::LEVEL,
       std::vector<Picture>{{"w6-bk1.pcx", Use::SCREEN}} + numbered("blscp", 1, 3, Use::SHOWN) +
           numbered("flscp", 1, 2, Use::SPRITE)},
      {"w6-lscp2.kvd", Family::LEVEL,
       std::vector<Picture>{{"w6-bk2.pcx", Use::SCREEN}} + numbered("blscp", 1, 2, Use::SHOWN)},
      {"w6-enem1.kvd", Family::LEVEL, numbered("enem", 1, 9, Use::SPRITE)},
      {"w6-boss1.kvd", Family::LEVEL,
       std::vector<Picture>{{"w6-bk3.pcx", Use::SCREEN}} + numbered("wit", 1, 6, Use::SPRITE) +
           std::vector<Picture>{{"wtalk1a.pcx", Use::SHOWN, 318, 175},
                                {"wtalk1b.pcx", Use::SHOWN, 318, 175},
                                {"wtalk1c.pcx", Use::SHOWN, 318, 175},
                                {"wtalk2.pcx", Use::SHOWN, 318, 175},
                                {"wtalk3.pcx", Use::SHOWN, 318, 175}}},
  };
  r.sounds = {{"sf72", 1.0}, {"sf65", 1.0}};  // "sf87" is the credits' row
  r.level_programs = {engine::LevelProgram::ZENDREL};
  return r;
}

KVD_DATA_ROWS("zendrel", zendrel_rows);

}  // namespace
