// Tobrik's rows: its one library (the screen and the salt gun) and its end picture.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows tobrik_rows() {
  Rows r;
  r.libraries = {
      {"w2-lscp1.kvd", Family::LEVEL, {{"w2-bk1.pcx", Use::SCREEN}, {"sltsht1.pcx", Use::SPRITE}}},
      {"endmsg.kvd", Family::OWN, {{"w1-end.pcx", Use::SHOWN}}},
  };
  r.level_programs = {engine::LevelProgram::TOBRIK};
  return r;
}

KVD_DATA_ROWS("tobrik", tobrik_rows);

}  // namespace
