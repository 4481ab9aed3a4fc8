// "bridge.kvd" (the bridge, the work buffer's first picture, the sights, the passing stars, the
// laser bolts and the explosions) and "insts.kvd" (the console's lights and its black bar), all
// under the flight palette.
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/text.h"
#include "data/libraries/hub/hub_art.h"
#include "data/palettes/hub/hub_palette.h"

namespace {

using datagen::Canvas;
using datagen::NamedPicture;
namespace hp = hubpal;

constexpr int VIEW_TOP = 45, VIEW_BOTTOM = 117;

// A sunk black well in the steel: where the console draws or shows its panels.
void well(Canvas& c, int x, int y, int w, int h) {
  c.fill_rect(x - 2, y - 2, w + 4, h + 4, hp::glass()[2]);
  datagen::bevel_frame(c, x - 2, y - 2, w + 4, h + 4, hp::steel()[2], hp::steel()[11]);
  c.fill_rect(x, y, w, h, 0);
}

Canvas bridge() {
  Canvas c(320, 200);
  // Steel plates with rivets, darker towards the floor.
  datagen::gradient_rect(c, 0, 0, 320, 200, hp::steel(), 0.55, 0.2);
  for (int x = 0; x < 320; x += 40) c.fill_rect(x, 0, 1, 200, hp::steel()[2]);
  for (int y : {4, 40, 122, 196})
    for (int x = 6; x < 320; x += 20) c.set(x, y, hp::steel()[12]);
  // The canopy: the view, framed in a thick bevel.
  c.fill_rect(0, VIEW_TOP - 4, 320, 4, hp::steel()[9]);
  c.fill_rect(0, VIEW_BOTTOM + 1, 320, 4, hp::steel()[3]);
  c.fill_rect(0, VIEW_TOP, 320, VIEW_BOTTOM - VIEW_TOP + 1, 0);
  // The top console: picture panel and the long text panel.
  well(c, 59, 12, 66, 28);
  well(c, 125, 9, 138, 25);
  datagen::draw_text(c, 270, 14, "NAV", hp::amber()[6]);
  datagen::draw_text(c, 8, 14, "DEST", hp::amber()[6]);
  // The lower console: light columns, text panels, moving-light track, gauges.
  c.fill_rect(30, 126, 260, 70, hp::steel()[5]);
  datagen::bevel_frame(c, 30, 126, 260, 70, hp::steel()[10], hp::steel()[1]);
  well(c, 42, 134, 10, 20);
  well(c, 67, 133, 63, 22);
  well(c, 187, 133, 62, 22);
  well(c, 127, 168, 62, 23);
  well(c, 68, 158, 61, 2);
  well(c, 190, 158, 61, 2);
  well(c, 266, 133, 11, 22);
  datagen::draw_text(c, 262, 160, "FSE", hp::amber()[5]);
  datagen::draw_text(c, 140, 138, "ORU", hp::steel()[12]);
  return c;
}

Canvas blank() {
  Canvas c(320, 200);
  datagen::gradient_rect(c, 0, 0, 320, 200, hp::steel(), 0.2, 0.05);
  c.fill_rect(0, VIEW_TOP, 320, VIEW_BOTTOM - VIEW_TOP + 1, 0);
  return c;
}

// The sights: a broken ring with a centre pip, colour 0 around it.
Canvas sights() {
  Canvas c(45, 27);
  const uint8_t ink = hp::LIGHT_GREEN, dim = hp::pod()[7];
  for (int a = 0; a < 360; a += 2) {
    if ((a / 30) % 3 == 2) continue;  // gaps
    const double t = a * M_PI / 180;
    c.set(22 + static_cast<int>(std::lround(16 * std::cos(t))), 13 + static_cast<int>(std::lround(10 * std::sin(t))), dim);
  }
  c.fill_rect(2, 13, 10, 1, ink);
  c.fill_rect(33, 13, 10, 1, ink);
  c.fill_rect(22, 1, 1, 7, ink);
  c.fill_rect(22, 19, 1, 7, ink);
  c.set(22, 13, hp::TEXT);
  c.set(1, 0, 0);
  return c;
}

Canvas star(int size) {
  const int r = size;  // 1, 2, 3
  Canvas c(2 * r + 6, 2 * r + 1);
  const int cx = r + 2, cy = r;
  for (int k = -r; k <= r; ++k) {
    c.set(cx + k, cy, hp::grey()[11 - std::abs(k) * 2]);
    c.set(cx, cy + k, hp::grey()[11 - std::abs(k) * 2]);
  }
  c.set(cx, cy, hp::TEXT);
  return c;
}

Canvas bolt(bool right) {
  Canvas c(17, 7);
  for (int x = 2; x < 15; ++x) {
    const double t = (x - 2) / 12.0;
    const double k = right ? 1 - t : t;  // the bright head points towards the sights
    c.fill_rect(x, 3 - static_cast<int>(k * 1.5), 1, 1 + 2 * static_cast<int>(k * 1.5),
                datagen::ramp_pick(hp::fire(), 0.3 + 0.7 * k, x, 3));
    c.set(x, 3, datagen::ramp_pick(hp::fire(), 0.5 + 0.5 * k, x, 3));
  }
  c.set(1, 0, 0);
  return c;
}

Canvas explosion(int n) {
  const int d = 8 + 5 * n;  // 13 .. 38
  int w = d + 8;
  w += w & 1;
  Canvas c(w, d + 4);
  datagen::Rng rng(0xE40 + n);
  const double cx = w / 2.0, cy = (d + 4) / 2.0;
  // A fireball that swells and breaks up into sparks.
  const double core = d / 2.0 * (n <= 3 ? 1.0 : 1.0 - (n - 3) * 0.25);
  datagen::radial_glow(c, cx, cy, core, hp::fire(), n <= 2 ? 1.0 : 0.9 - n * 0.08, 0.15);
  for (int s = 0; s < 6 + 3 * n; ++s) {
    const double a = rng.uniform(0, 2 * M_PI), r = rng.uniform(core * 0.6, d / 2.0);
    c.set(static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a)),
          hp::fire()[rng.range(7, 13)]);
  }
  for (int y = 0; y < c.height(); ++y)
    for (int x : {0, 1, w - 2, w - 1}) c.set(x, y, 0);
  c.set(1, 0, 0);
  return c;
}

std::vector<NamedPicture> bridge_library() {
  const datagen::Palette p = hp::flight();
  std::vector<NamedPicture> out;
  out.push_back(datagen::picture("brdg2v.pcx", bridge(), p));
  out.push_back(datagen::picture("blankv.pcx", blank(), p));
  out.push_back(datagen::picture("sights.pcx", sights(), p));
  for (int n = 1; n <= 3; ++n) out.push_back(datagen::picture("stars" + std::to_string(n) + "v.pcx", star(n), p));
  out.push_back(datagen::picture("left.pcx", bolt(false), p));
  out.push_back(datagen::picture("right.pcx", bolt(true), p));
  for (int n = 1; n <= 6; ++n) out.push_back(datagen::picture("spexp" + std::to_string(n) + ".pcx", explosion(n), p));
  return out;
}

std::vector<NamedPicture> insts_library() {
  const datagen::Palette p = hp::flight();
  const std::pair<const char*, uint8_t> lights[] = {
      {"lgt1r.pcx", hp::LIGHT_RED},         {"lgt1g.pcx", hp::LIGHT_GREEN},
      {"lgt1b.pcx", hp::LIGHT_BLUE},        {"lgt1y.pcx", hp::LIGHT_YELLOW},
      {"lgt1lb.pcx", hp::LIGHT_LIGHT_BLUE}, {"lgt1o.pcx", hp::LIGHT_ORANGE}};
  std::vector<NamedPicture> out;
  for (const auto& [name, colour] : lights) out.push_back(datagen::picture(name, Canvas(3, 2, colour), p));
  out.push_back(datagen::picture("bbar.pcx", Canvas(3, 24, 0), p));
  return out;
}

KVD_LIBRARY("bridge.kvd", bridge_library);
KVD_LIBRARY("insts.kvd", insts_library);

}  // namespace
