// The destinations of the flights under the flight palette: per world its planet growing from
// far to near, the console's picture panel and its four text panels ("halvn.kvd", "quesd.kvd",
// "lum.kvd", "zendr.kvd", "keth.kvd", "artica.kvd"); the hyperspace hole's openings, the
// hyperspace picture and its panels ("hyphole.kvd"); and the small turning planet of the
// profiles ("pspin.kvd", under the profile palette).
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

// Each function here builds one library as a list of named pictures, drawn in code and paired with
// a palette. Six libraries share one path: a row of DESTINATIONS goes through destination(), which
// draws the planet sizes and the picture panel, then adds what text_panels() returns. hyphole()
// calls text_panels() too, so a change to that layout shows in seven libraries. pspin() stands
// apart, with its own palette and an opaque background.
constexpr int PANEL_WIDTH = 64, PANEL_HEIGHT = 26;  // inside the well at (59, 12)
// In 8-pixel letters from x 1, a line of the long panel holds 16 letters (1 + 128 = 129 of 136
// columns) and a small panel holds 7 (57 of 60), just enough for EXTREME.
constexpr int TEXT1_WIDTH = 136, TEXT1_HEIGHT = 25, TEXT_WIDTH = 60, TEXT_HEIGHT = 20;
constexpr int NEAREST_PLANET = 180;

struct Destination {
  const char* library;
  const char* prefix;
  // Must be at least 2, since destination() divides by images - 1.
  int images;
  const char* panel;
  int world;
  const char* short_name;  // four letters on the picture panel
  const char* lines[3];    // the long panel
  const char* gravity;
  const char* temperature;
  const char* threat;
};

// The registrations at the end pick rows by index, so moving or inserting a row changes which
// library gets which world.
const Destination DESTINATIONS[] = {
    {"halvn.kvd", "hlv", 9, "hlvprof.pcx", 1, "HALV",
     {"DEST  HALVENOR", "WORLD 1  FORESTS", "SEAS, LOW CLOUD"}, "0.9 G", "+17 C", "HIGH"},
    {"quesd.kvd", "qes", 10, "qesprof.pcx", 3, "QUES",
     {"DEST  QUESDALE", "WORLD 3  ICE", "AURORA BELTS"}, "1.2 G", "-58 C", "HIGH"},
    {"lum.kvd", "lum", 10, "prof1.pcx", 4, "LUMV",
     {"DEST  LUMVANE", "WORLD 4  REEFS", "SHALLOW OCEAN"}, "0.8 G", "+24 C", "MEDIUM"},
    {"zendr.kvd", "zen", 10, "zenprof.pcx", 6, "ZEND",
     {"DEST  ZENDREL", "WORLD 6  DUNES", "DUST STORMS"}, "1.1 G", "+61 C", "SEVERE"},
    {"keth.kvd", "keth", 10, "kethprof.pcx", 8, "KETH",
     {"DEST  KETHMOR", "WORLD 8  STORMS", "DEEP CLOUD SEA"}, "2.3 G", "-12 C", "EXTREME"},
    {"artica.kvd", "art", 10, "artprof.pcx", 7, "ARTI",
     {"DEST  ARTICA", "WORLD 7  CAPS", "THREE FORTRESSES"}, "1.0 G", "-31 C", "EXTREME"},
};

std::vector<NamedPicture> text_panels(const char* const lines[3], const char* gravity,
                                      const char* temperature, const char* threat) {
  const datagen::Palette p = hp::flight();
  const uint8_t label = hp::amber()[5], value = hp::TEXT;
  Canvas t1(TEXT1_WIDTH, TEXT1_HEIGHT);
  datagen::draw_text(t1, 1, 0, lines[0], label);
  datagen::draw_text(t1, 1, 8, lines[1], value);
  datagen::draw_text(t1, 1, 16, lines[2], value);
  auto small = [&](const char* a, const char* b) {
    Canvas c(TEXT_WIDTH, TEXT_HEIGHT);
    datagen::draw_text(c, 1, 1, a, label);
    datagen::draw_text(c, 1, 11, b, value);
    return c;
  };
  return {datagen::picture("txt1.pcx", t1, p), datagen::picture("txt2.pcx", small("GRAV", gravity), p),
          datagen::picture("txt3.pcx", small("TEMP", temperature), p),
          datagen::picture("txt4.pcx", small("THREAT", threat), p)};
}

std::vector<NamedPicture> destination(const Destination& d) {
  const datagen::Palette p = hp::flight();
  std::vector<NamedPicture> out;
  for (int k = 1; k <= d.images; ++k) {
    // Sizes grow by an equal factor, not an equal step. With 10 images the factor is 22.5^(1/9),
    // about 1.41, giving 8, 11, 16 and so on up to exactly 180.
    const int size = static_cast<int>(std::lround(8 * std::pow(NEAREST_PLANET / 8.0, (k - 1.0) / (d.images - 1))));
    out.push_back(datagen::picture(d.prefix + std::to_string(k) + ".pcx",
                                   hubart::planet_sprite(size, hp::planet(d.world), d.world), p));
  }
  Canvas panel(PANEL_WIDTH, PANEL_HEIGHT);
  // The disc fills columns 1 to 24; the text starts at 29, so four letters end at column 60 of 64.
  hubart::draw_planet(panel, 13, 13, 24, hp::planet(d.world), d.world, 0.2);
  datagen::draw_text(panel, 29, 4, d.short_name, hp::amber()[6]);
  datagen::draw_text(panel, 29, 15, "W" + std::to_string(d.world), hp::TEXT);
  out.push_back(datagen::picture(d.panel, panel, p));
  // The returned list lives until the loop ends, so its pictures can be moved out instead of
  // copied.
  for (NamedPicture& t : text_panels(d.lines, d.gravity, d.temperature, d.threat)) out.push_back(std::move(t));
  return out;
}

// The row number is a template argument because the registrations name a function that takes no
// arguments.
template <int I>
std::vector<NamedPicture> destination_library() {
  return destination(DESTINATIONS[I]);
}

// An opening of the hole: a swirl of light round a dark centre, colour 0 outside it.
Canvas hole_opening(int n) {
  const int w = 12 + 20 * n, h = 8 + 12 * n;  // 32 x 20 .. 132 x 80
  Canvas c(w, h);
  // The radii stop short of the edges: for n = 1, rx is 13 round a centre of 16, which keeps three
  // columns free on either side.
  const double cx = w / 2.0, cy = h / 2.0, rx = w / 2.0 - 3, ry = h / 2.0 - 1;
  for (int y = 0; y < h; ++y)
    for (int x = 3; x < w - 3; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry, r = std::sqrt(u * u + v * v);
      if (r > 1) continue;
      const double a = std::atan2(v, u);
      // The factor 3 makes three arms and hides the seam: where atan2 jumps by 2 pi, the sine's
      // argument jumps by 6 pi. r * 9 winds the arms, and n shifts their phase by one radian per
      // picture.
      const double swirl = 0.5 + 0.5 * std::sin(a * 3 + r * 9 - n);
      // The core rises from 0.05 in the middle to 0.40 at its edge. Outside it the swirl sets the
      // level, between about 0.19 and 0.64 at the rim.
      const double level = r < 0.35 ? 0.05 + r : (0.25 + 0.6 * swirl) * (1.15 - r * 0.4);
      const uint8_t colour = datagen::ramp_pick(hp::hole(), level, x, y);
      // Colour 0 marks what lies outside the hole, so a 0 from the ramp is replaced inside it.
      c.set(x, y, colour == 0 ? hp::OUTLINE : colour);
    }
  c.set(1, 0, 0);
  return c;
}

// Hyperspace: streaks of light rushing out of the middle.
Canvas hyperspace() {
  Canvas c(320, 74, hp::OUTLINE);
  datagen::Rng rng(0x48E5);
  for (int k = 0; k < 260; ++k) {
    const double a = rng.uniform(0, 2 * M_PI), r0 = rng.uniform(6, 60), len = rng.uniform(10, 90);
    // The factors 2.2 and 0.6 flatten the burst to suit the wide picture. Ends may fall far
    // outside it: r0 60 and len 90 at angle 0 give x1 = 490, so line() must accept such points.
    const double x0 = 160 + r0 * std::cos(a) * 2.2, y0 = 37 + r0 * std::sin(a) * 0.6;
    const double x1 = 160 + (r0 + len) * std::cos(a) * 2.2, y1 = 37 + (r0 + len) * std::sin(a) * 0.6;
    c.line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
           hp::hole()[rng.range(5, 13)]);
  }
  // Drawn last, so the glow lies over the inner ends of the streaks.
  datagen::radial_glow(c, 160, 37, 26, hp::hole(), 1.0, 0.3);
  return c;
}

std::vector<NamedPicture> hyphole() {
  const datagen::Palette p = hp::flight();
  std::vector<NamedPicture> out;
  for (int n = 1; n <= 6; ++n) out.push_back(datagen::picture("hyp" + std::to_string(n) + ".pcx", hole_opening(n), p));
  // The numbering skips 7: the openings take 1 to 6 and the full picture takes 8.
  out.push_back(datagen::picture("hyp8.pcx", hyperspace(), p));
  Canvas panel(PANEL_WIDTH, PANEL_HEIGHT);
  // The smallest opening is 32 x 20, so it fits the panel's height and ends just left of the text
  // at x 33.
  panel.draw(hole_opening(1), 0, 3);
  datagen::draw_text(panel, 33, 4, "HYP", hp::amber()[6]);
  datagen::draw_text(panel, 33, 15, "JMP", hp::TEXT);
  out.push_back(datagen::picture("hyprof.pcx", panel, p));
  const char* lines[3] = {"HYPERSPACE HOLE", "JUMP AT T-350", "HOLD YOUR COURSE"};
  const char* const* l = lines;
  std::vector<NamedPicture> texts = text_panels(l, "9.7 TX", "---", "NONE");
  for (NamedPicture& t : texts) out.push_back(std::move(t));
  return out;
}

// The turning planet of the profiles: opaque on the night of the profile page.
std::vector<NamedPicture> pspin() {
  const datagen::Palette p = hp::profile();
  std::vector<NamedPicture> out;
  for (int n = 1; n <= 5; ++n) {
    Canvas c(40, 40, hp::profile_night()[1]);
    // The turn goes 0.2, 0.4 up to 1.0, and a whole turn looks the same as none, so the five
    // pictures loop evenly.
    hubart::draw_planet(c, 19, 20, 34, hp::profile_planet(0), 4, n / 5.0);
    out.push_back(datagen::picture("pspin" + std::to_string(n) + ".pcx", c, p));
  }
  return out;
}

KVD_LIBRARY("halvn.kvd", destination_library<0>);
KVD_LIBRARY("quesd.kvd", destination_library<1>);
KVD_LIBRARY("lum.kvd", destination_library<2>);
KVD_LIBRARY("zendr.kvd", destination_library<3>);
KVD_LIBRARY("keth.kvd", destination_library<4>);
KVD_LIBRARY("artica.kvd", destination_library<5>);
KVD_LIBRARY("hyphole.kvd", hyphole);
KVD_LIBRARY("pspin.kvd", pspin);

}  // namespace
