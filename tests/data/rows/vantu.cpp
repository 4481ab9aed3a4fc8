// Vantu's rows: its own libraries, its descriptions, its creatures' sounds.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows vantu_rows() {
  Rows r;
  // A picture's use is set per library, not by name: the blscp pictures are sprites here but SHOWN
  // in w4-lscp1.kvd and w6-lscp1.kvd, so check Use when copying a row from another level.
  r.libraries = {
      {"msgs.kvd", Family::LEVEL,
       {{"vantu.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"texmek.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"w7-lscp2.kvd", Family::LEVEL,
       std::vector<Picture>{{"w7-bk2.pcx", Use::SCREEN}, {"flscp1.pcx", Use::SPRITE}} +
           numbered("blscp", 1, 2, Use::SPRITE)},
      {"w7-enem2.kvd", Family::LEVEL, numbered("vantu", 1, 8, Use::SPRITE)},
      {"w7-boss2.kvd", Family::LEVEL,
       std::vector<Picture>{{"w7-bk2e.pcx", Use::SCREEN}} + numbered("tex", 1, 3, Use::SPRITE)},
  };
  r.sounds = {{"sf44", 1.0}, {"sf54a", 1.0}};
  r.level_programs = {engine::LevelProgram::VANTU};
  return r;
}

// Has to follow the definition of vantu_rows, whose name the anonymous namespace keeps local to
// this source file.
KVD_DATA_ROWS("vantu", vantu_rows);

}  // namespace
