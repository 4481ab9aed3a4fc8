// Quesdale's rows: its own libraries, its parts of the shared ones, its creatures' sounds.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

// Builds the table anew on each call and returns it by value, so no state is kept between calls.
Rows quesdale_rows() {
  Rows r;
  // Where a single picture is joined to a numbered run, std::vector<Picture> is spelled out
  // because + cannot take a bare brace list as its operand.
  r.libraries = {
      {"msgs.kvd", Family::LEVEL,
       {{"pincer.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"neander.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"icecat.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"iceman.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"endmsg.kvd", Family::OWN, {{"w3-end.pcx", Use::SHOWN}}},
      {"w3-lscp.kvd", Family::LEVEL,
       std::vector<Picture>{{"w3-bk1.pcx", Use::SCREEN}} + numbered("sprite", 1, 3, Use::SPRITE)},
      {"w3-enem1.kvd", Family::LEVEL, numbered("enem", 1, 14, Use::SPRITE)},
      {"w3-boss.kvd", Family::LEVEL,
       std::vector<Picture>{{"w3-bkb.pcx", Use::SCREEN}} + numbered("icem", 1, 11, Use::SPRITE)},
  };
  // Only sounds beyond those in level.cpp, which every level loads, are listed here.
  r.sounds = {{"sf78b", 1.0}, {"sf67", 1.0}, {"sf43", 1.0}, {"sf75a", 1.0}};
  r.level_programs = {engine::LevelProgram::QUESDALE};
  return r;
}

KVD_DATA_ROWS("quesdale", quesdale_rows);

}  // namespace
