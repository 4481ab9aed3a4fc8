// The intro's and the menu's rows: their pictures of "ttl1.kvd" and "misc.kvd", their sounds.
// The title picture "ttl1.pcx" is the title's row, "blankv.pcx" of "bridge.kvd" (the intro's
// last picture) the hub's.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

constexpr int LOGO_STRIDE = 142, LOGO_MIN_ROWS = 26;
constexpr int PRESENTS_WIDTH = 98, PRESENTS_ROWS = 7;  // read with a stride of 97

Rows kx1_rows() {
  Rows r;
  r.libraries = {
      {"ttl1.kvd", Family::OWN,
       {{"velkor.pcx", Use::SPRITE, LOGO_STRIDE, 0},
        {"presents.pcx", Use::SHOWN, PRESENTS_WIDTH, PRESENTS_ROWS},
        {"box2a.pcx", Use::SCREEN},
        {"copyr.pcx", Use::SHOWN, 320, 0}}},
      {"misc.kvd", Family::LEVEL, {{"menu.pcx", Use::SCREEN}}},
  };
  // The menu's phrases come round until a key is pressed; the intro's plays under the slides.
  r.sounds = {{"intro", 4.0}, {"menu1", 3.0}, {"menu2", 3.0}, {"menu3", 3.0}, {"sf11", 2.5}};
  return r;
}

KVD_DATA_ROWS("kx1", kx1_rows);

}  // namespace
