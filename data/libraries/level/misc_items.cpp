// The pick-ups and shots of "misc.kvd": the exit pod "pod2.pcx", the energy drop "exp4.pcx",
// the refill orbs "sorb1.pcx" (energy) and "sorb2.pcx" (ammunition), "bomb.pcx" (10 rows, it
// lies on the window's bottom), "missile.pcx", the shard "velshard.pcx" and the salt shot
// "salt1.pcx" with its impact "salt2.pcx". Shots face right as stored.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/gen/text.h"
#include "data/libraries/level/misc.h"
#include "data/libraries/level/misc_shapes.h"
#include "data/palettes/level/level.h"

namespace misc {
namespace {

using datagen::Canvas;
using datagen::Point;

Canvas exit_pod() {
  Canvas c(24, 28);
  datagen::radial_glow(c, 12, 14, 11, level::visor(), 0.40, 0.0);
  // The glow's darkest ring would read as a black halo: thin it to scattered light.
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y) == level::visor()[0] || c.at(x, y) == level::visor()[1]) c.set(x, y, datagen::CLEAR);
  draw_pod_capsule(c, 12, 14, 23);
  datagen::check_sprite(c, "pod2.pcx");
  Canvas body(24, 28);
  draw_pod_capsule(body, 12, 14, 23);
  datagen::outline(body, level::OUTLINE);
  c.draw(body, 0, 0);
  return c;
}

Canvas energy_drop() {
  Canvas c(14, 14);
  datagen::shaded_ellipse(c, 7, 7.5, 4.0, 4.4, level::green());
  c.fill_rect(6, 5, 2, 6, level::green()[7]);
  c.fill_rect(4, 7, 6, 2, level::green()[7]);
  return c;
}

Canvas orb(const datagen::Ramp& ramp, bool energy) {
  Canvas c(18, 18);
  datagen::shaded_ellipse(c, 9, 9, 6.0, 6.0, ramp);
  if (energy) {
    datagen::draw_text(c, 5, 5, "+", level::TEXT);
  } else {
    for (int x : {6, 9, 12}) c.fill_rect(x - 1, 6, 2, 6, level::TEXT);
  }
  return c;
}

Canvas bomb() {
  Canvas c(14, 10);
  datagen::Shade dark;
  dark.bias = -0.3;
  datagen::shaded_ellipse(c, 6.5, 5.6, 3.4, 3.3, level::grey(), dark);
  c.set(8, 2, level::gold()[4]);
  c.set(9, 1, level::gold()[5]);
  c.set(9, 0, level::fire()[14]);
  return c;
}

Canvas missile() {
  Canvas c(24, 9);
  draw_missile(c, 3, 1, 17);
  return c;
}

Canvas shard() {
  Canvas c(16, 22);
  draw_shard(c, 8, 11, 9.3);
  return c;
}

// A salt crystal: a pale diamond, lit from the upper left.
void crystal(Canvas& c, double cx, double cy, double r, bool rim = true) {
  datagen::Shade pale;
  pale.bias = 0.25;
  pale.rim = rim;
  datagen::shaded_polygon(c, {{cx, cy - r}, {cx + r * 0.8, cy}, {cx, cy + r}, {cx - r * 0.8, cy}}, level::grey(), 1.2, pale);
}

Canvas salt_shot() {
  Canvas c(18, 9);
  // A trail of glints behind the pellet (it flies right).
  for (int x = 3; x <= 8; ++x) c.set(x, 4 + (x % 3 == 0 ? -1 : x % 3 == 1 ? 1 : 0), level::visor()[3 + x / 3]);
  crystal(c, 12, 4.5, 3.6);
  c.set(12, 3, level::TEXT);
  return c;
}

Canvas salt_burst() {
  Canvas c(18, 16);
  datagen::Rng rng(0x5A17);
  // Crystals flung out round the point of impact, a white flash at its centre.
  datagen::radial_glow(c, 9, 8, 4.5, level::visor(), 0.95, 0.55, true);
  for (int i = 0; i < 6; ++i) {
    const double a = i * (2 * M_PI / 6) + rng.uniform(0, 0.6), d = rng.uniform(4.0, 5.2);
    crystal(c, 9 + std::cos(a) * d, 8 + std::sin(a) * d * 0.85, rng.uniform(1.6, 2.3), false);
  }
  c.set(9, 8, level::TEXT);
  return c;
}

}  // namespace

namespace {

std::vector<datagen::NamedPicture> item_pictures() {
  const datagen::Palette p = level::base_palette();
  auto sprite = [&](const char* name, const Canvas& c) { return datagen::sprite_picture(name, c, p, level::OUTLINE); };
  return {datagen::checked_sprite_picture("pod2.pcx", exit_pod(), p),  // checked and outlined as it is drawn
          sprite("exp4.pcx", energy_drop()),
          sprite("sorb1.pcx", orb(level::green(), true)),
          sprite("sorb2.pcx", orb(level::fire(), false)),
          sprite("bomb.pcx", bomb()),
          sprite("missile.pcx", missile()),
          sprite("velshard.pcx", shard()),
          sprite("salt1.pcx", salt_shot()),
          sprite("salt2.pcx", salt_burst())};
}

// "misc.kvd" part 1: the pick-ups and shots.
KVD_LIBRARY_PART("misc.kvd", datagen::PART_LEVEL + 1, item_pictures);

}  // namespace

}  // namespace misc
