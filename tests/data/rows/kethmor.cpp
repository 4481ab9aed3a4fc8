// Kethmor's rows: its own libraries, its parts of the shared ones, its snake's sound.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows kethmor_rows() {
  Rows r;
  r.libraries = {
      {"msgs.kvd", Family::LEVEL, {{"sly.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"endmsg.kvd", Family::OWN, {{"w8-end.pcx", Use::SHOWN}}},
      // The strips are drawn opaque, at least the window's 260 columns and 4 more wide; the
      // near one down to the window's last row (134..169), the others above it.
      {"w8-lscp1.kvd", Family::LEVEL,
       {{"w8-bk1.pcx", Use::SCREEN}, {"blscp1.pcx", Use::SHOWN, 320, 36},
        {"blscp2.pcx", Use::SHOWN, 320, 17}, {"blscp3.pcx", Use::SHOWN, 320, 8}}},
      {"w8-enem1.kvd", Family::LEVEL, numbered("enem", 1, 2, Use::SPRITE)},
      // The ledge at (210, 172): within the window's right edge 316 and above the pit's floor.
      {"w8-boss1.kvd", Family::LEVEL,
       std::vector<Picture>{{"w8-bk3.pcx", Use::SCREEN}, {"flscp1.pcx", Use::SPRITE, 106, 27}} +
           numbered("snake", 1, 4, Use::SPRITE)},
  };
  r.sounds = {{"sf15", 1.0}};
  r.level_programs = {engine::LevelProgram::KETHMOR};
  return r;
}

KVD_DATA_ROWS("kethmor", kethmor_rows);

}  // namespace
