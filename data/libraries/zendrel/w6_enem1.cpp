// "w6-enem1.kvd": the swamp's creatures under the border's palette, facing left as stored.
//   enem1..enem4  the gloop: a heap of bog slime with a single eye, swelling, its mouth
//                 opening, wide open to spit
//   enem5..enem8  the flathead: a broad flat-skulled toad squatting on its log, rearing up
//                 higher in each frame to croak
//   enem9         the gloop's spit, a glob of green slime
// Every frame of one creature has the same size.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;
using datagen::bias;
namespace base = level::base;

Canvas gloop(int n) {  // 0..3
  Canvas c(32, 30);
  const double swell = 1 + 0.05 * n;
  datagen::shaded_ellipse(c, 16, 20, 10 * swell, 9 * swell, base::foliage(), bias(-0.1));
  datagen::shaded_ellipse(c, 13, 14 - n, 7, 6 * swell, base::foliage());
  // Drips down its sides.
  for (double x : {8.0, 24.0}) datagen::shaded_limb(c, {x, 20}, {x, 27}, 1.6, 1.0, base::foliage(), bias(-0.2));
  // The eye, and the mouth on its left opening.
  datagen::shaded_ellipse(c, 12, 11 - n, 3, 3, level::grey(), bias(0.3));
  c.set(11, 11 - n, level::OUTLINE);
  if (n > 0) datagen::shaded_ellipse(c, 8, 19, 1.5 + n, 0.8 + n, base::earth(), bias(-0.5));
  if (n == 3) c.set(7, 19, base::foliage()[14]);
  return c;
}

Canvas flathead(int n) {  // 0 squatting .. 3 reared up
  Canvas c(36, 28);
  const double lift = 2.5 * n;
  const auto& skin = base::earth();
  // Hind legs folded, the broad body, the flat wide skull, throat sac when it croaks.
  datagen::shaded_ellipse(c, 25, 22, 6, 4, skin, bias(-0.2));
  datagen::shaded_ellipse(c, 19, 20 - lift * 0.5, 11, 6, skin);
  datagen::shaded_ellipse(c, 12, 15 - lift, 9, 4, skin, bias(0.1));
  datagen::shaded_limb(c, {10, 18 - lift * 0.5}, {8, 25}, 1.8, 1.4, skin);
  if (n >= 2) datagen::shaded_ellipse(c, 9, 19 - lift * 0.6, 3 + n * 0.6, 2.5 + n * 0.5, base::sand(), bias(0.2));
  datagen::shaded_ellipse(c, 9, 12 - lift, 1.8, 1.8, base::sand(), bias(0.4));
  c.set(8, static_cast<int>(12 - lift), level::OUTLINE);
  c.line(4, static_cast<int>(16 - lift), 10, static_cast<int>(16 - lift), base::bark()[1]);
  // Warts on its back.
  for (int i = 0; i < 5; ++i) c.set(16 + 3 * i, static_cast<int>(16 - lift * 0.5) + (i % 2), skin[12]);
  return c;
}

Canvas spit() {
  Canvas c(16, 10);
  datagen::shaded_ellipse(c, 7, 5, 4, 3, base::foliage(), bias(0.2));
  datagen::shaded_limb(c, {10, 5}, {12.5, 4}, 1.5, 0.8, base::foliage());
  return c;
}

std::vector<datagen::NamedPicture> w6_enem1() {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  auto sprite = [&](int n, const Canvas& c) {
    out.push_back(datagen::sprite_picture(datagen::numbered_name("enem", n), c, p, level::OUTLINE));
  };
  for (int n = 0; n < 4; ++n) sprite(1 + n, gloop(n));
  for (int n = 0; n < 4; ++n) sprite(5 + n, flathead(n));
  sprite(9, spit());
  return out;
}

KVD_LIBRARY("w6-enem1.kvd", w6_enem1);

}  // namespace
