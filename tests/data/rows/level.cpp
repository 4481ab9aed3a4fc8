// The level family's rows: the pictures every level shares and the sounds every level loads.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

Rows level_rows() {
  Rows r;
  r.libraries = {
      {"misc.kvd", Family::LEVEL,
       std::vector<Picture>{{"brdr1.pcx", Use::SCREEN},
                            {"bltxt.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
                            {"pod1.pcx", Use::SHOWN, POD_MAX_W, POD_MAX_H},
                            {"bmpic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"slpic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"mspic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"sspic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"pod2.pcx", Use::SPRITE},
                            {"sorb1.pcx", Use::SPRITE},
                            {"sorb2.pcx", Use::SPRITE},
                            {"bomb.pcx", Use::SPRITE},
                            {"jets.pcx", Use::SPRITE},
                            {"missile.pcx", Use::SPRITE},
                            {"velshard.pcx", Use::SPRITE}} +
           numbered("exp", 1, 4, Use::SPRITE) + numbered("salt", 1, 2, Use::SPRITE)},
      {"dorin.kvd", Family::LEVEL, numbered("dorin", 1, 18, Use::SPRITE)},
      {"dorbd.kvd", Family::LEVEL, numbered("dor", 1, 9, Use::SPRITE, "bd")},
  };
  // The beam holds each frame for one "sf11a"; refills play their pick-up sound once per step.
  r.sounds = {
      {"mfir", 0.3}, {"sf36s", 0.3}, {"sf36l", 0.6}, {"sf69a", 0.4}, {"sf11a", 0.2}, {"sf11b", 0.8},
      {"sf33", 0.15}, {"sf32a", 0.2}, {"sf9", 0.2}, {"sf55a", 0.2}, {"sf87a", 0.8}, {"computer", 7.9},
  };
  return r;
}

KVD_DATA_ROWS("level", level_rows);

}  // namespace
