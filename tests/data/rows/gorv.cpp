// Gorv's rows: its own libraries (with the closing's pictures at the sizes their
// fixed, unclipped places allow), its descriptions, its creatures' sound.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

// The closing's keyed frames stand on the floor from x 20; the open bulkhead is copied at
// (0, 60) down to the last row; the open roof at (106, 8) up to the screen's right edge.
constexpr int SCENE_MAX_W = 300, SCENE_MAX_H = 199;
constexpr int BULKHEAD_MAX_W = 320, BULKHEAD_MAX_H = 140;
constexpr int ROOF_MAX_W = 214, ROOF_MAX_H = 192;

Rows gorv_rows() {
  Rows r;
  r.libraries = {
      {"msgs.kvd", Family::LEVEL,
       {{"regener.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"heart.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"gorvmek.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"w7-lscp3.kvd", Family::LEVEL,
       {{"w7-bk3.pcx", Use::SCREEN}, {"flscp1.pcx", Use::SPRITE}, {"blscp1.pcx", Use::SPRITE}}},
      {"w7-enem3.kvd", Family::LEVEL, numbered("reg", 1, 17, Use::SPRITE)},
      {"w7-boss3.kvd", Family::LEVEL,
       std::vector<Picture>{{"w7-bk3e.pcx", Use::SCREEN}} + numbered("gorv", 1, 9, Use::SPRITE) +
           numbered("belmar", 1, 3, Use::SPRITE, "") +
           std::vector<Picture>{{"belmar4.pcx", Use::SHOWN, BULKHEAD_MAX_W, BULKHEAD_MAX_H},
                                {"belmar5.pcx", Use::SHOWN, ROOF_MAX_W, ROOF_MAX_H}}},
  };
  for (Picture& p : r.libraries.back().pictures) {
    if (p.name.rfind("belmar", 0) == 0 && p.use == Use::SPRITE) {
      p.max_width = SCENE_MAX_W;
      p.max_height = SCENE_MAX_H;
    }
  }
  r.sounds = {{"sf50", 1.0}};
  r.level_programs = {engine::LevelProgram::GORV};
  return r;
}

KVD_DATA_ROWS("gorv", gorv_rows);

}  // namespace
