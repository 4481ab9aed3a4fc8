// The ship story's rows: the border, the twelve turning images above the panels, the closing
// picture, the five panels, and its two sounds (the ship's step plays 103 times: kept short).
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

constexpr int SHIP_MAX_W = 281, SHIP_MAX_H = 135;   // at (39, 27), clear of the panels below
constexpr int STORY_MAX_W = 285, STORY_MAX_H = 38;  // the panels at (35, 162)

std::vector<Picture> at_most(std::vector<Picture> pictures, int max_width, int max_height) {
  for (Picture& p : pictures) {
    p.max_width = max_width;
    p.max_height = max_height;
  }
  return pictures;
}

Rows spins_rows() {
  Rows r;
  r.libraries = {{"ship1r.kvd", Family::OWN,
                  std::vector<Picture>{{"shpbrdr.pcx", Use::SCREEN}, {"shp13.pcx", Use::SCREEN}} +
                      at_most(numbered("shp", 1, 12, Use::SHOWN), SHIP_MAX_W, SHIP_MAX_H) +
                      at_most(numbered("sstxt", 1, 5, Use::SHOWN), STORY_MAX_W, STORY_MAX_H)}};
  r.sounds = {{"sss", 7.9}, {"ssss", 0.2}};
  return r;
}

KVD_DATA_ROWS("spins", spins_rows);

}  // namespace
