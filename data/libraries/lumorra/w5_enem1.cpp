// "w5-enem1.kvd": Lumorra's marsh creatures, facing left as stored, drawn under the border's
// palette. "enemy1.pcx" .. "enemy3.pcx" the flier (a stinging marsh wasp: wings up, level,
// down), "enemy4.pcx" .. "enemy6.pcx" the lurker (a sticky pitcher bulb on the floor: closed,
// opening, snapped wide with threads of glue). Each creature's frames share one size.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::bias;

constexpr int WASP_W = 32, WASP_H = 22;

// The wasp: head to the left, striped abdomen with its sting to the right, wings at `wing`
// (-1 up, 0 level, 1 down).
Canvas wasp(int wing) {
  Canvas c(WASP_W, WASP_H);
  const auto& amber = level::gold();
  // The far wing first, in shadow; then the body; then the near wing, glassy.
  const double wy = 7 + 4 * wing;
  datagen::shaded_ellipse(c, 15, wy - 1, 5.5, 3.0, level::base::cloud(), bias(-0.3));
  // Abdomen with its dark bands, and the sting.
  datagen::shaded_ellipse(c, 20, 12, 7.5, 4.5, amber);
  for (int x = 17; x <= 25; x += 3)
    for (int y = 8; y <= 16; ++y)
      if (c.at(x, y) != datagen::CLEAR) c.set(x, y, level::grey()[1]);
  datagen::shaded_polygon(c, {{26, 11}, {29.5, 13.5}, {26, 14}}, level::grey(), 0.5, bias(0.1));
  // Thorax and head, with a red eye; the legs hang below.
  datagen::shaded_ellipse(c, 11, 11, 4.0, 3.6, amber, bias(-0.1));
  datagen::shaded_ellipse(c, 6, 10.5, 3.2, 3.0, amber, bias(0.05));
  c.set(5, 10, level::fire()[9]);
  c.set(4, 10, level::fire()[12]);
  for (int i = 0; i < 3; ++i) c.line(9 + 2 * i, 14, 8 + 3 * i, 18 + (i == 1), level::grey()[2]);
  datagen::shaded_ellipse(c, 13, wy, 6.0, 3.2, level::base::cloud(), bias(0.15));
  return c;
}

constexpr int BULB_W = 34, BULB_H = 32;

// The lurker: a swollen pitcher bulb rooted in the mud; `open` 0 closed, 1 opening, 2 wide.
Canvas bulb(int open) {
  Canvas c(BULB_W, BULB_H);
  const auto& leaf = level::base::foliage();
  // Roots and the broad leaves at its foot.
  datagen::shaded_polygon(c, {{3, 31}, {10, 25}, {16, 31}}, leaf, 1.0, bias(-0.1));
  datagen::shaded_polygon(c, {{18, 31}, {24, 25}, {31, 31}}, leaf, 1.0, bias(-0.15));
  // The bulb: lower half fat, its lip toward the front (left) opening by stages.
  datagen::shaded_ellipse(c, 18, 21, 11, 9.5, leaf);
  const double lip = 7 + 5 * open;
  const auto& mouth = level::world_ramp(level::WorldRange::E);
  if (open == 0) {
    datagen::shaded_ellipse(c, 16, 11, 7, 6, leaf, bias(0.05));
    c.line(10, 10, 21, 10, leaf[2]);
  } else {
    // The upper jaw tips back, the inside glistens pink, glue threads span the gape.
    datagen::shaded_ellipse(c, 17, 13, 8, 4 + open, mouth, bias(-0.05));
    datagen::shaded_polygon(c, {{8, 12 - lip * 0.4}, {16, 12 - lip}, {26, 13 - lip * 0.6}, {24, 10}, {10, 12}},
                            leaf, 1.5, bias(0.1));
    for (int x = 12; x <= 22; x += 3 + open)
      c.line(x, static_cast<int>(12 - lip * 0.5), x + 1, 15 + open, level::base::cloud()[9]);
    for (int x = 10; x <= 24; x += 4) c.set(x, 13 + open, level::TEXT);  // teeth
  }
  // Sticky spots on its skin.
  for (const auto& [x, y] : {std::pair{14, 22}, {22, 19}, {19, 26}, {25, 24}})
    c.set(x, y, level::base::sand()[12]);
  return c;
}

std::vector<datagen::NamedPicture> w5_enem1() {
  // Lumorra has no palette folder of its own: it borrows the level family's general palette,
  // the border's (level::base_palette).
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  int n = 1;
  for (int wing : {-1, 0, 1})
    out.push_back(datagen::sprite_picture(datagen::numbered_name("enemy", n++), wasp(wing), p, level::OUTLINE));
  for (int open : {0, 1, 2})
    out.push_back(datagen::sprite_picture(datagen::numbered_name("enemy", n++), bulb(open), p, level::OUTLINE));
  return out;
}

KVD_LIBRARY("w5-enem1.kvd", w5_enem1);

}  // namespace
