// "w8-enem1.kvd": Kethmor's leaper, a spined desert hopper facing left as stored, drawn under
// the border's palette: "enem1.pcx" crouched on the floor, "enem2.pcx" in the leap, stretched
// out upward. Both frames have one size.
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rig.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::Point;
using datagen::bias;

constexpr int W = 32, H = 30;

Canvas hopper(bool leaping) {
  Canvas c(W, H);
  const auto& hide = level::base::rust();
  const auto& belly = level::base::sand();
  if (!leaping) {
    // Crouched: hind legs folded under it, body low, head up and forward.
    datagen::shaded_limb(c, {20, 22}, {25, 26}, 3.5, 2.5, hide, bias(-0.2));
    datagen::shaded_limb(c, {25, 26}, {17, 28}, 2.5, 1.5, hide, bias(-0.2));
    datagen::shaded_ellipse(c, 17, 21, 10, 6.5, hide);
    datagen::shaded_ellipse(c, 15, 24, 6, 3, belly, bias(-0.05));
    datagen::shaded_ellipse(c, 7, 16, 5, 4.5, hide, bias(0.05));
    datagen::shaded_limb(c, {10, 24}, {7, 28}, 1.6, 1.2, hide);
    for (int k = 0; k < 4; ++k) c.line(14 + 4 * k, 15 - k % 2, 16 + 4 * k, 11 - k % 2, level::base::sand()[14]);  // spines
    c.set(5, 15, level::OUTLINE);
    c.set(4, 15, level::fire()[12]);
  } else {
    // Leaping: stretched upward, hind legs kicked out below, forelegs tucked.
    datagen::shaded_limb(c, {19, 20}, {24, 27}, 3.0, 2.0, hide, bias(-0.2));
    datagen::shaded_limb(c, {24, 27}, {27, 28}, 2.0, 1.2, hide, bias(-0.2));
    datagen::shaded_limb(c, {11, 7}, {20, 21}, 5.5, 5.0, hide);
    datagen::shaded_ellipse(c, 14, 16, 3, 4.5, belly, bias(-0.05));
    datagen::shaded_ellipse(c, 9, 6, 4.5, 4.0, hide, bias(0.05));
    for (int k = 0; k < 3; ++k) c.line(17 + 2 * k, 9 + 4 * k, 21 + 2 * k, 7 + 4 * k, level::base::sand()[14]);
    c.set(7, 5, level::OUTLINE);
    c.set(6, 5, level::fire()[12]);
  }
  // Two columns more on the left, clear of the margin.
  Canvas framed(W + 2, H);
  framed.draw(c, 2, 0);
  return framed;
}

std::vector<datagen::NamedPicture> w8_enem1() {
  // Kethmor has no palette of its own: it borrows the level family's base palette (the
  // border's, data/palettes/level/), which every picture of its stages carries.
  const datagen::Palette p = level::base_palette();
  return {datagen::sprite_picture("enem1.pcx", hopper(false), p, level::OUTLINE),
          datagen::sprite_picture("enem2.pcx", hopper(true), p, level::OUTLINE)};
}

KVD_LIBRARY("w8-enem1.kvd", w8_enem1);

}  // namespace
