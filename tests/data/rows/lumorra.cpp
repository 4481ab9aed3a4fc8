// Lumorra's rows: its own libraries, its parts of the shared ones, its creatures' sounds.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows lumorra_rows() {
  Rows r;
  r.libraries = {
      {"msgs.kvd", Family::LEVEL,
       {{"sting.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"sticky.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"drachnid.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"endmsg.kvd", Family::OWN, {{"w5-end.pcx", Use::SHOWN}}},
      // The landscape and its stump are drawn under the border's palette.
      {"w5-lscp.kvd", Family::LEVEL, {{"w5-bk1.pcx", Use::SCREEN}, {"flscp1.pcx", Use::SPRITE}}},
      {"w5-enem1.kvd", Family::LEVEL, numbered("enemy", 1, 6, Use::SPRITE)},
      {"w5-boss1.kvd", Family::LEVEL,
       std::vector<Picture>{{"w5-bk1e.pcx", Use::SCREEN}} + numbered("drac", 1, 7, Use::SPRITE)},
  };
  r.sounds = {{"sf85a", 1.0}, {"burp1", 1.0}, {"sf77a", 1.0}};
  r.level_programs = {engine::LevelProgram::LUMORRA};
  return r;
}

KVD_DATA_ROWS("lumorra", lumorra_rows);

}  // namespace
