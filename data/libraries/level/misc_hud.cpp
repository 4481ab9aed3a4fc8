// The head-up display of "misc.kvd": the border "brdr1.pcx" (steel plates round the play
// window, with sunk black tracks for the bars, the room map's black field, twelve pod sockets,
// four icon sockets and the info panel), "bltxt.pcx" (the empty panel), the pod "pod1.pcx" and
// the four weapon icons. The pod and the icons are shown opaque onto their sockets, so each
// carries the socket's own background.
#include <functional>
#include <tuple>
#include <utility>

#include "data/gen/art.h"
#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/libraries/level/misc.h"
#include "data/libraries/level/misc_shapes.h"
#include "data/palettes/level/level.h"

namespace misc {
namespace {

using datagen::Canvas;
using datagen::Ramp;

const Ramp& S() { return level::steel(); }

// A steel plate: brushed metal with a raised edge and a rivet in each corner.
void plate(Canvas& c, int x, int y, int w, int h, const datagen::PeriodicFbm& grain) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      const double level = 0.30 + 0.10 * grain.value(xx, yy * 4) - 0.06 * (yy - y) / double(h);
      c.set(xx, yy, datagen::ramp_pick(S(), level, xx, yy));
    }
  datagen::bevel_frame(c, x, y, w, h, S()[7], S()[1]);
  for (int rx : {x + 3, x + w - 5})
    for (int ry : {y + 3, y + h - 5}) {
      if (w < 12 || h < 12) continue;
      c.set(rx, ry, S()[8]);
      c.set(rx + 1, ry, S()[6]);
      c.set(rx, ry + 1, S()[5]);
      c.set(rx + 1, ry + 1, S()[1]);
    }
}

// A sunk frame round an area: dark above and left, lit below and right.
void recess(Canvas& c, int x, int y, int w, int h) {
  datagen::bevel_frame(c, x, y, w, h, S()[0], S()[6]);
}

// A grille of slots cut into a plate.
void vents(Canvas& c, int x, int y, int w, int h) {
  for (int yy = y; yy + 1 < y + h; yy += 3) {
    c.fill_rect(x, yy, w, 1, S()[0]);
    c.fill_rect(x + 1, yy + 1, w - 1, 1, S()[6]);
  }
}

// The inside of an empty pod socket: a dark well with the pod's shape faintly marked.
void socket_inside(Canvas& c, int x, int y) {
  c.fill_rect(x, y, POD_WIDTH, POD_HEIGHT, S()[1]);
  datagen::gradient_rect(c, x + 1, y + 1, POD_WIDTH - 2, POD_HEIGHT - 2, S(), 0.02, 0.16);
  c.frame_rect(x + 5, y + 3, 6, 14, S()[3]);
}

// The inside of an icon socket: dark glass with a faint rim.
void icon_inside(Canvas& c, int x, int y) {
  c.fill_rect(x, y, ICON_WIDTH, ICON_HEIGHT, S()[0]);
  c.frame_rect(x, y, ICON_WIDTH, ICON_HEIGHT, S()[2]);
}

using Glyph = std::function<void(Canvas&, int, int)>;

void bomb_glyph(Canvas& c, int x, int y) {
  datagen::Shade dark;
  dark.bias = -0.3;
  datagen::shaded_ellipse(c, x + 8.5, y + 6.0, 3.7, 3.5, level::grey(), dark);
  c.line(x + 11, y + 3, x + 13, y + 1, level::gold()[4]);
  c.set(x + 14, y + 1, level::fire()[14]);
  c.set(x + 14, y + 0, level::fire()[10]);
  c.set(x + 15, y + 1, level::fire()[10]);
}

void salt_glyph(Canvas& c, int x, int y) {
  // One big salt crystal and two chips beside it.
  datagen::Shade pale;
  pale.bias = 0.2;
  datagen::shaded_polygon(c, {{x + 9.5, y + 0.5}, {x + 13.5, y + 5.5}, {x + 9.5, y + 10.5}, {x + 5.5, y + 5.5}},
                          level::grey(), 1.5, pale);
  c.set(x + 8, y + 4, level::TEXT);
  for (const auto& [cx, cy] : {std::pair{3, 7}, {16, 3}}) {
    c.set(x + cx, y + cy, level::grey()[9]);
    c.set(x + cx + 1, y + cy, level::grey()[6]);
    c.set(x + cx, y + cy + 1, level::grey()[5]);
  }
}

void missile_glyph(Canvas& c, int x, int y) {
  draw_missile(c, x + 2, y + 2, 16);
}

void shard_glyph(Canvas& c, int x, int y) {
  draw_shard(c, x + 10, y + 5.5, 5.0);
}

// The glyph as the border shows it when the weapon is not owned: a dim steel trace.
void dim_glyph(Canvas& c, int x, int y, const Glyph& g) {
  Canvas t(ICON_WIDTH, ICON_HEIGHT);
  g(t, 0, 0);
  for (int yy = 0; yy < ICON_HEIGHT; ++yy)
    for (int xx = 0; xx < ICON_WIDTH; ++xx)
      if (t.at(xx, yy) != datagen::CLEAR) c.set(x + xx, y + yy, S()[2]);
}

const Glyph GLYPHS[4] = {bomb_glyph, salt_glyph, missile_glyph, shard_glyph};  // 89/111 x 175/187

// Small marks beside the bar tracks.
void bar_marks(Canvas& c) {
  // A lightning bolt before the energy track.
  datagen::draw_art(c, 25, 2, {
      "...##",
      "..##.",
      ".####",
      "..##.",
      ".##..",
      ".#...",
  }, {{'#', level::ENERGY_BAR}});
  // A bomb before the bombs track, a crystal before the salt track, a dart before the missiles.
  datagen::draw_art(c, 25, 13, {
      "...#.",
      ".###.",
      "#####",
      "#####",
      ".###.",
  }, {{'#', level::BOMB_BAR}});
  datagen::draw_art(c, 114, 13, {
      "..#..",
      ".###.",
      "#####",
      ".###.",
      "..#..",
  }, {{'#', level::SALT_BAR}});
  datagen::draw_art(c, 201, 13, {
      "#....",
      "####.",
      "#####",
      "####.",
      "#....",
  }, {{'#', level::MISSILE_BAR}});
}

}  // namespace

// The bar tracks on a steel strip (the border's top; the boss pictures' top too).
void draw_status_strip(Canvas& c, int height) {
  const datagen::PeriodicFbm grain(320, 800, 40, 40, 3, 0xB0DE);
  plate(c, 0, 0, 320, height, grain);
  // Bar tracks, kept black: energy x 35..288 (a death clears that far), ammunition 76 pixels each.
  recess(c, ENERGY_X - 1, ENERGY_Y - 1, ENERGY_LAST_X - ENERGY_X + 3, BAR_ROWS + 2);
  c.fill_rect(ENERGY_X, ENERGY_Y, ENERGY_LAST_X - ENERGY_X + 1, BAR_ROWS, level::TRACK);
  for (int x : {BOMBS_X, SALT_X, MISSILES_X}) {
    recess(c, x - 1, AMMO_Y - 1, AMMO_TRACK_PIXELS + 2, BAR_ROWS + 2);
    c.fill_rect(x, AMMO_Y, AMMO_TRACK_PIXELS, BAR_ROWS, level::TRACK);
  }
  bar_marks(c);
  vents(c, 294, 4, 22, 16);
}

Canvas border() {
  Canvas c(320, 200, level::OUTLINE);
  const datagen::PeriodicFbm grain(320, 800, 40, 40, 3, 0xB0DE);
  draw_status_strip(c, 26);
  plate(c, 0, 26, 26, 148, grain);
  plate(c, 296, 26, 24, 148, grain);
  plate(c, 0, 174, 320, 26, grain);

  // The play window's frame; the window itself is drawn over every frame.
  recess(c, 27, 27, 268, 146);
  datagen::bevel_frame(c, 28, 28, 266, 144, S()[2], S()[8]);
  c.fill_rect(29, 29, 264, 142, S()[0]);
  c.fill_rect(WINDOW_LEFT, WINDOW_TOP, WINDOW_RIGHT - WINDOW_LEFT + 1, WINDOW_BOTTOM - WINDOW_TOP + 1, level::TRACK);
  vents(c, 5, 179, 31, 17);
  vents(c, 301, 179, 15, 17);

  // Pod sockets: two columns of six beside the window.
  for (int k = 1; k <= 12; ++k) {
    const int x = k <= 6 ? POD_LEFT_X : POD_RIGHT_X;
    const int y = POD_STEP_Y * (k <= 6 ? k : k - 6) + 12;
    recess(c, x - 1, y - 1, POD_WIDTH + 2, POD_HEIGHT + 2);
    socket_inside(c, x, y);
  }

  // The room map's black field (41 x 21 rooms at most).
  recess(c, MAP_X - 1, MAP_Y - 1, MAP_WIDTH + 2, MAP_HEIGHT + 2);
  c.fill_rect(MAP_X, MAP_Y, MAP_WIDTH, MAP_HEIGHT, level::TRACK);

  // Icon sockets with the dim traces of the weapons not yet owned.
  for (int i = 0; i < 4; ++i) {
    const int x = ICON_X[i % 2], y = ICON_Y[i / 2];
    recess(c, x - 1, y - 1, ICON_WIDTH + 2, ICON_HEIGHT + 2);
    icon_inside(c, x, y);
    dim_glyph(c, x, y, GLYPHS[i]);
  }

  // The info panel: a dark screen with faint scan lines, open at the screen's bottom edge.
  recess(c, PANEL_X - 1, PANEL_Y - 1, PANEL_WIDTH + 2, PANEL_HEIGHT + 2);
  for (int y = PANEL_Y; y < PANEL_Y + PANEL_HEIGHT; ++y)
    c.fill_rect(PANEL_X, y, PANEL_WIDTH, 1, y % 2 ? S()[0] : level::grey()[1]);
  for (int x = PANEL_X + 4; x < PANEL_X + PANEL_WIDTH - 4; x += 2) c.set(x, PANEL_Y + 12, level::grey()[2]);
  return c;
}

Canvas info_panel() { return border().crop(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT); }

namespace {

std::vector<datagen::NamedPicture> hud_pictures() {
  const datagen::Palette palette = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  const Canvas b = border();
  out.push_back(datagen::picture("brdr1.pcx", b, palette));
  out.push_back(datagen::picture("bltxt.pcx", b.crop(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT), palette));

  Canvas pod(POD_WIDTH, POD_HEIGHT);
  socket_inside(pod, 0, 0);
  datagen::radial_glow(pod, 8, 10, 8, level::visor(), 0.45, 0.05);
  draw_pod_capsule(pod, 8, 10, 17);
  out.push_back(datagen::picture("pod1.pcx", pod, palette));

  const char* names[4] = {"bmpic.pcx", "slpic.pcx", "mspic.pcx", "sspic.pcx"};
  for (int i = 0; i < 4; ++i) {
    Canvas icon(ICON_WIDTH, ICON_HEIGHT);
    icon_inside(icon, 0, 0);
    GLYPHS[i](icon, 0, 0);
    out.push_back(datagen::picture(names[i], icon, palette));
  }
  return out;
}

// "misc.kvd" part 0: the border and what is shown straight onto it.
KVD_LIBRARY_PART("misc.kvd", datagen::PART_LEVEL + 0, hud_pictures);

}  // namespace

}  // namespace misc
