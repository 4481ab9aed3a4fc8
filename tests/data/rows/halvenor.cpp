// Halvenor's rows: its landscape and creature libraries, its descriptions, its creatures' sounds
// (the door's are in rows/doors.cpp).
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows halvenor_rows() {
  Rows r;
  r.libraries = {
      {"w1-lscp.kvd", Family::LEVEL,
       std::vector<Picture>{{"w1-bk1.pcx", Use::SCREEN}, {"flscp1.pcx", Use::SPRITE}} +
           numbered("blscp", 1, 7, Use::SPRITE) +
           std::vector<Picture>{{"stcomp.pcx", Use::SCREEN}} + numbered("shiplog", 1, 3, Use::SCREEN)},
      {"w1-enemy.kvd", Family::LEVEL, numbered("enem", 1, 5, Use::SPRITE)},
      {"msgs.kvd", Family::LEVEL,
       {{"floatie.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"hotdog.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
  };
  r.sounds = {{"sf54b", 1.0}, {"sf83", 1.0}};
  r.level_programs = {engine::LevelProgram::HALVENOR};
  return r;
}

KVD_DATA_ROWS("halvenor", halvenor_rows);

}  // namespace
