// "w6-boss1.kvd": the witch's stage under her own palette (zendrel::witch).
//   w6-bk3.pcx     the whole screen: the steel strip with the bar tracks in rows 0..24, below
//                  it her hut in the bog, timbers, a hearth, candles, and the stump she stands
//                  on with its top at row 120
//   wit1, wit2     the witch facing left: standing, and flinging her strike (feet on row 120,
//                  one size with wit6)
//   wit3..wit5     her strike, a ball of green fire in three steps of its sweep
//   wit6           the witch talking, her hands open
//   wtalk1a..1c, wtalk2, wtalk3
//                  her talks, panels shown at (2, 25): her face and what she says
//   witend.pcx     the world-6 end scene's picture (its own palette, this one)
#include <cmath>
#include <string>
#include <vector>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/gen/text.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/zendrel/palette.h"

namespace {

using datagen::Canvas;
using datagen::bias;
namespace witch = zendrel::witch;

constexpr int STRIP_ROWS = 25, FLOOR_TOP = 186, STUMP_TOP = 120;

void hut(Canvas& c, int top) {
  const datagen::PeriodicFbm grain(320, 200, 40, 6, 3, 0x6E1);
  for (int y = top; y < FLOOR_TOP; ++y)
    for (int x = 0; x < 320; ++x) {
      // Timbers: vertical planks with dark gaps, lit by the hearth on the left.
      const double light = 0.35 * std::exp(-std::pow((x - 70) / 110.0, 2));
      const bool gap = x % 23 == 0;
      const double level = gap ? 0.02 : 0.12 + light + 0.2 * (grain.value(x, y) - 0.5);
      c.set(x, y, datagen::ramp_pick(witch::wood(), level, x, y));
    }
  // A beam across, bundles of herbs hanging from it.
  c.fill_rect(0, top + 8, 320, 6, witch::wood()[3]);
  c.fill_rect(0, top + 8, 320, 1, witch::wood()[7]);
  datagen::Rng rng(0x6E2);
  for (int x = 20; x < 300; x += rng.range(30, 50)) {
    const int len = rng.range(10, 18);
    for (int y = top + 14; y < top + 14 + len; ++y)
      for (int dx = -2; dx <= 2; ++dx)
        if ((y + dx) % 3) c.set(x + dx + (y - top) / 6, y, witch::skin()[2 + (dx + 2) % 3]);
  }
  // The hearth, glowing.
  datagen::shaded_polygon(c, {{30, FLOOR_TOP}, {36, 130}, {104, 130}, {110, FLOOR_TOP}}, witch::bog(), 3.0, bias(-0.1));
  datagen::radial_glow(c, 70, 172, 26, witch::flame(), 1.0, 0.2);
  // Candles on a shelf.
  for (int x : {150, 170, 190}) {
    c.fill_rect(x - 1, 96, 3, 10, witch::hair()[12]);
    datagen::radial_glow(c, x, 93, 4, witch::flame(), 1.0, 0.5, false);
  }
  c.fill_rect(140, 106, 62, 3, witch::wood()[6]);
  // The stump she stands on.
  datagen::shaded_polygon(c, {{226, FLOOR_TOP + 2.0}, {230, STUMP_TOP + 0.0}, {294, STUMP_TOP + 0.0}, {298, FLOOR_TOP + 2.0}},
                          witch::wood(), 3.0);
  datagen::shaded_ellipse(c, 262, STUMP_TOP + 1, 32, 3, witch::wood(), bias(0.25));
  // The bog floor.
  const datagen::PeriodicFbm bog(320, 40, 24, 4, 3, 0x6E3);
  for (int y = FLOOR_TOP; y < 200; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, datagen::ramp_pick(witch::bog(), 0.2 + 0.4 * (bog.value(x, y * 2) - 0.4), x, y));
}

Canvas background() {
  Canvas c(320, 200);
  misc::draw_status_strip(c, STRIP_ROWS);
  hut(c, STRIP_ROWS);
  c.fill_rect(0, STRIP_ROWS, 320, 1, level::OUTLINE);
  return c;
}

constexpr int WITCH_W = 52, WITCH_H = 84;

// The witch: pose 0 standing, 1 flinging her strike, 2 talking.
Canvas witch_figure(int pose) {
  Canvas c(WITCH_W, WITCH_H);
  // Robe falling to her feet on the bottom row.
  datagen::shaded_polygon(c, {{12, WITCH_H - 2.0}, {18, 30}, {34, 30}, {42, WITCH_H - 2.0}}, witch::robe(), 3.0);
  // Hair, face turned left, hooked nose, the pointed hat.
  datagen::shaded_ellipse(c, 27, 26, 9, 10, witch::hair(), bias(-0.1));
  datagen::shaded_ellipse(c, 23, 24, 7, 8, witch::skin());
  datagen::shaded_polygon(c, {{16, 24}, {12, 28}, {17, 27}}, witch::skin(), 1.0, bias(0.1));
  c.set(20, 22, witch::magic()[12]);
  if (pose == 2) c.fill_rect(18, 28, 4, 2, level::OUTLINE);
  else c.line(18, 29, 21, 29, witch::skin()[1]);
  datagen::shaded_polygon(c, {{10, 17}, {44, 17}, {30, 2}}, witch::gloom(), 2.0, bias(0.3));
  datagen::shaded_ellipse(c, 27, 17, 18, 2.5, witch::gloom(), bias(0.35));
  // Arms: at her sides, one flung forward with green fire, or both open as she talks.
  if (pose == 1) {
    datagen::shaded_limb(c, {20, 38}, {9, 40}, 3, 2.4, witch::robe());
    datagen::radial_glow(c, 8, 40, 3.5, witch::magic(), 1.0, 0.5, false);
  } else if (pose == 2) {
    datagen::shaded_limb(c, {20, 38}, {10, 48}, 3, 2.4, witch::robe());
    datagen::shaded_limb(c, {34, 38}, {44, 48}, 3, 2.4, witch::robe(), bias(-0.15));
    datagen::shaded_ellipse(c, 9, 49, 2.2, 2, witch::skin());
    datagen::shaded_ellipse(c, 45, 49, 2.2, 2, witch::skin(), bias(-0.1));
  } else {
    datagen::shaded_limb(c, {20, 38}, {16, 58}, 3, 2.4, witch::robe());
    datagen::shaded_ellipse(c, 16, 59, 2.2, 2, witch::skin());
  }
  return c;
}

Canvas strike(int n) {
  Canvas c(36, 36);
  datagen::radial_glow(c, 18, 18, 9 + 2 * n, witch::magic(), 1.0, 0.2);
  datagen::Rng rng(0x6E4 + n);
  for (int i = 0; i < 10 + 4 * n; ++i) {
    const double a = rng.uniform(0, 6.283), r = rng.uniform(10, 14 + n);
    c.set(static_cast<int>(18 + r * std::cos(a)), static_cast<int>(18 + r * std::sin(a)), witch::magic()[14]);
  }
  return c;
}

// A talk: her face in a round frame on the left, the lines beside it.
Canvas talk_panel(const std::vector<std::string>& lines) {
  const int w = 316, h = 76;
  Canvas c(w, h, witch::gloom()[2]);
  datagen::bevel_frame(c, 0, 0, w, h, witch::wood()[9], witch::wood()[1], 2);
  datagen::radial_glow(c, 36, 38, 30, witch::gloom(), 0.5, 0.15, false);
  datagen::shaded_ellipse(c, 38, 40, 16, 20, witch::hair(), bias(-0.1));
  datagen::shaded_ellipse(c, 34, 42, 12, 15, witch::skin());
  datagen::shaded_polygon(c, {{18, 26}, {60, 26}, {42, 2}}, witch::gloom(), 2.0, bias(0.3));
  c.set(29, 38, witch::magic()[12]);
  c.set(38, 38, witch::magic()[12]);
  c.line(30, 48, 38, 49, witch::skin()[1]);
  datagen::draw_text(c, 76, 8, "THE BOG WITCH", level::gold()[6], level::OUTLINE);
  for (size_t i = 0; i < lines.size(); ++i)
    datagen::draw_text(c, 76, 22 + 11 * static_cast<int>(i), lines[i], level::TEXT, level::OUTLINE);
  return c;
}

Canvas end_picture() {
  Canvas c(320, 200);
  hut(c, 0);
  datagen::radial_glow(c, 250, 90, 40, witch::magic(), 0.6, 0.05);
  Canvas figure = witch_figure(2);
  datagen::outline(figure, level::OUTLINE);
  c.draw(figure, 236, STUMP_TOP - WITCH_H);
  // The pod she gives, glowing between her hands.
  datagen::radial_glow(c, 248, 86, 7, witch::flame(), 1.0, 0.4, false);
  c.fill_rect(0, 140, 320, 60, witch::gloom()[1]);
  datagen::draw_text_centred(c, 160, 150, "THE WITCH KEEPS HER WORD", level::gold()[6], level::OUTLINE);
  datagen::draw_text_centred(c, 160, 166, "The eleventh pod is yours.", level::TEXT, level::OUTLINE);
  datagen::draw_text_centred(c, 160, 178, "Your ship waits beyond the bog.", level::TEXT, level::OUTLINE);
  return c;
}

std::vector<datagen::NamedPicture> w6_boss1() {
  const datagen::Palette p = witch::palette();
  std::vector<datagen::NamedPicture> out{datagen::picture("w6-bk3.pcx", background(), p)};
  auto sprite = [&](int n, const Canvas& c) {
    out.push_back(datagen::sprite_picture(datagen::numbered_name("wit", n), c, p, level::OUTLINE));
  };
  sprite(1, witch_figure(0));
  sprite(2, witch_figure(1));
  for (int n = 0; n < 3; ++n) sprite(3 + n, strike(n));
  sprite(6, witch_figure(2));
  out.push_back(datagen::picture("wtalk1a.pcx", talk_panel({"So, a walker from the stars.", "Few wade my bog and live", "to bother me."}), p));
  out.push_back(datagen::picture("wtalk1b.pcx", talk_panel({"You seek the pods of your", "ship. One of them lies in", "my keeping."}), p));
  out.push_back(datagen::picture("wtalk1c.pcx", talk_panel({"Keep your gun cold, and ask", "me again."}), p));
  out.push_back(datagen::picture("wtalk2.pcx", talk_panel({"Polite, for a starling. Take", "the pod, and a charge of", "clearing light besides."}), p));
  out.push_back(datagen::picture("wtalk3.pcx", talk_panel({"Still here? Then go. The way", "out lies beneath my feet."}), p));
  out.push_back(datagen::picture("witend.pcx", end_picture(), p));
  return out;
}

KVD_LIBRARY("w6-boss1.kvd", w6_boss1);

}  // namespace
