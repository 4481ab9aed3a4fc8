// "w1-lscp.kvd": world 1's landscape "w1-bk1.pcx" (dusk over the moors, a pale moon, far hills),
// its floating ledge "flscp1.pcx", the sky's drifting pieces "blscp1.pcx" .. "blscp7.pcx"
// (floating rocks, cloud wisps, a flock), the ship's computer room "stcomp.pcx" and the three
// pages of the ship's log "shiplog1.pcx" .. "shiplog3.pcx". The engine turns the play window's
// columns (x 30..289) round the wrap point, so they are one tile 260 wide that repeats without
// a seam; the hero's feet rest on row 168.
#include <cmath>
#include <string>
#include <vector>

#include "data/gen/noise.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/gen/sprite.h"
#include "data/gen/text.h"
#include "data/libraries/level/endmsg.h"
#include "data/palettes/halvenor/palette.h"

namespace {

using datagen::Canvas;

constexpr int TILE_W = 260, TILE_X = 30;
constexpr double TWO_PI = 6.283185307179586;

double wrapped(double a, double b, double n) {
  double d = std::fmod(a - b, n);
  if (d > n / 2) d -= n;
  if (d < -n / 2) d += n;
  return d;
}

// A periodic ridge line over the tile: its row at column u.
double ridge(double u, double base, std::initializer_list<std::pair<double, double>> waves) {
  double y = base;
  int k = 1;
  for (auto [amplitude, phase] : waves) y += amplitude * std::sin(TWO_PI * k++ * u / TILE_W + phase);
  return y;
}

Canvas moor_tile() {
  Canvas t(TILE_W, 200);
  const datagen::PeriodicFbm grass(TILE_W, 200, 26, 20, 3, 0x1A1);
  const datagen::PeriodicFbm haze(TILE_W, 200, 4, 4, 3, 0x1A2);
  datagen::Rng rng(0x1A3);
  for (int v = 0; v < 200; ++v)
    for (int u = 0; u < TILE_W; ++u) {
      // The sky: indigo above, rose at the horizon, with faint bands of haze.
      const double level = std::clamp((v - 30) / 100.0, 0.0, 1.0) * 0.85 + 0.08 + 0.12 * (haze.value(u, v) - 0.5);
      t.set(u, v, datagen::ramp_pick(halvenor::sky(), level, u, v));
    }
  // Stars in the upper sky.
  for (int i = 0; i < 70; ++i) {
    const int u = rng.range(0, TILE_W - 1), v = rng.range(30, 90);
    t.set(u, v, rng.chance(0.2) ? level::TEXT : level::grey()[6 + rng.range(0, 3)]);
  }
  // The moon, low and large, with darker seas.
  const double mu = 70, mv = 62, mr = 17;
  for (int v = 40; v < 85; ++v)
    for (int u = 0; u < TILE_W; ++u) {
      const double du = wrapped(u + 0.5, mu, TILE_W) / mr, dv = (v + 0.5 - mv) / mr, d2 = du * du + dv * dv;
      if (d2 > 1) continue;
      const double sea = haze.value(u * 3.0, v * 3.0) > 0.55 ? 0.25 : 0.0;
      t.set(u, v, datagen::ramp_pick(halvenor::moon(), 0.95 - 0.35 * d2 - sea - 0.2 * std::max(0.0, du), u, v));
    }
  // The far hills, then the near moor with its moss and stones.
  for (int u = 0; u < TILE_W; ++u) {
    const double far = ridge(u, 118, {{6, 0.4}, {4, 2.1}, {2, 0.9}});
    const double near = ridge(u, 146, {{4, 1.3}, {3, 0.2}, {1.5, 2.6}});
    for (int v = static_cast<int>(far); v < 200; ++v)
      t.set(u, v, datagen::ramp_pick(halvenor::hills(), 0.25 + 0.5 * std::exp(-(v - far) / 8.0), u, v));
    for (int v = static_cast<int>(near); v < 200; ++v) {
      const double depth = (v - near) / 30.0;
      const double level = 0.62 - 0.4 * std::min(1.0, depth) + 0.25 * (grass.value(u, v) - 0.5);
      t.set(u, v, datagen::ramp_pick(halvenor::moss(), level, u, v));
    }
    t.set(u, static_cast<int>(near), halvenor::moss()[13]);
  }
  // Stones half sunk in the moss.
  for (int i = 0; i < 9; ++i) {
    const double su = rng.uniform(0, TILE_W), sv = rng.uniform(152, 166), rx = rng.uniform(3, 7), ry = rx * 0.6;
    for (int v = static_cast<int>(sv - ry) - 1; v <= static_cast<int>(sv + ry) + 1; ++v)
      for (int u = 0; u < TILE_W; ++u) {
        const double du = wrapped(u + 0.5, su, TILE_W) / rx, dv = (v + 0.5 - sv) / ry;
        if (du * du + dv * dv > 1) continue;
        t.set(u, v, datagen::ramp_pick(halvenor::rock(), 0.6 - 0.35 * dv - 0.2 * du, u, v));
      }
  }
  return t;
}

Canvas landscape() {
  const Canvas tile = moor_tile();
  Canvas c(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, tile.at(((x - TILE_X) % TILE_W + TILE_W) % TILE_W, y));
  return c;
}

// A floating stone ledge with a mossy top (the hero's feet sink 5 rows into it).
Canvas ledge() {
  Canvas c(64, 20);
  datagen::Rng rng(0x1B1);
  for (int x = 3; x <= 60; ++x) {
    const double edge = std::min(x - 3, 60 - x) / 28.5;
    const double bottom = 6 + 12 * std::sqrt(edge) + rng.uniform(-1, 1);
    for (int y = 2; y < bottom && y < 19; ++y) {
      if (y < 5) c.set(x, y, datagen::ramp_pick(halvenor::moss(), 0.85 - 0.12 * (y - 2), x, y));
      else c.set(x, y, datagen::ramp_pick(halvenor::rock(), 0.62 - 0.4 * (y - 5) / 13.0 + 0.08 * std::sin(x * 0.8), x, y));
    }
  }
  for (int i = 0; i < 6; ++i) {  // moss hanging over its edge
    const int x = rng.range(6, 57);
    c.line(x, 5, x, 5 + rng.range(1, 4), halvenor::moss()[7]);
  }
  return c;
}

// A floating rock: a flat top, a jagged keel.
Canvas floating_rock(int w, int h, uint64_t seed, bool mossy) {
  Canvas c(w, h);
  datagen::Rng rng(seed);
  const double cx = w / 2.0, top = 3;
  for (int x = 3; x < w - 3; ++x) {
    const double e = 1 - std::fabs(x + 0.5 - cx) / (cx - 3);
    const double bottom = top + 2 + (h - 6) * std::pow(e, 0.7) + rng.uniform(-1.5, 1.5);
    for (int y = static_cast<int>(top); y < bottom && y < h - 1; ++y) {
      const double lit = 0.7 - 0.5 * (y - top) / (h - top) - 0.15 * (x - cx) / cx;
      c.set(x, y, datagen::ramp_pick(halvenor::rock(), lit, x, y));
    }
    if (mossy) c.set(x, static_cast<int>(top), halvenor::moss()[10]);
  }
  return c;
}

// A wisp of cloud lit rose from below.
Canvas cloud(int w, int h, uint64_t seed) {
  Canvas c(w, h);
  const datagen::PeriodicFbm n(w, h, 6, 3, 3, seed);
  for (int y = 1; y < h - 1; ++y)
    for (int x = 3; x < w - 3; ++x) {
      const double u = (x - w / 2.0) / (w / 2.0 - 3), v = (y - h / 2.0) / (h / 2.0);
      const double density = 1 - u * u - v * v * 0.8 + 0.5 * (n.value(x, y) - 0.5);
      if (density > 0.25) c.set(x, y, datagen::ramp_pick(halvenor::sky(), 0.7 + 0.3 * (y / double(h)), x, y));
    }
  return c;
}

// Far birds: small dark chevrons.
Canvas flock() {
  Canvas c(30, 12);
  for (auto [x, y] : {std::pair{5, 6}, {12, 3}, {18, 7}, {24, 4}, {15, 9}}) {
    c.line(x - 2, y - 1, x, y, halvenor::hills()[1]);
    c.line(x, y, x + 2, y - 1, halvenor::hills()[1]);
  }
  return c;
}

// A shard of violet crystal drifting on its own.
Canvas crystal_spire() {
  Canvas c(20, 40);
  datagen::shaded_polygon(c, {{10, 2}, {16, 14}, {12, 37}, {8, 37}, {4, 14}}, level::violet(), 2.0);
  return c;
}

std::vector<datagen::NamedPicture> sky_pieces(const datagen::Palette& p) {
  const std::vector<Canvas> pieces = {floating_rock(24, 16, 0x1C1, false), floating_rock(40, 26, 0x1C2, true),
                                      floating_rock(56, 34, 0x1C3, true),  cloud(60, 14, 0x1C4),
                                      cloud(44, 12, 0x1C5),                flock(),
                                      crystal_spire()};
  std::vector<datagen::NamedPicture> out;
  for (size_t i = 0; i < pieces.size(); ++i)
    out.push_back(datagen::sprite_picture(datagen::numbered_name("blscp", static_cast<int>(i) + 1), pieces[i], p,
                                          level::OUTLINE));
  return out;
}

// ---- the ship -------------------------------------------------------------------------------

constexpr int ROOM_FLOOR_Y = 145;  // the hero stands on it at y 100

void hull_panel(Canvas& c, int x, int y, int w, int h) {
  datagen::gradient_rect(c, x, y, w, h, halvenor::hull(), 0.45, 0.25);
  datagen::bevel_frame(c, x, y, w, h, halvenor::hull()[11], halvenor::shadow()[1]);
}

Canvas computer_room() {
  Canvas c(320, 200, halvenor::shadow()[0]);
  // The back wall in panels, ceiling lights, the floor plates.
  for (int x = 0; x < 320; x += 40)
    for (int y = 12; y < ROOM_FLOOR_Y; y += 44) hull_panel(c, x, y, 40, 44);
  c.fill_rect(0, 0, 320, 12, halvenor::shadow()[1]);
  for (int x = 20; x < 320; x += 80) c.fill_rect(x, 9, 40, 3, halvenor::screen()[13]);
  for (int y = ROOM_FLOOR_Y; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      c.set(x, y, datagen::ramp_pick(halvenor::hull(), 0.5 - 0.35 * (y - ROOM_FLOOR_Y) / 55.0 + ((x / 32 + y / 12) % 2) * 0.05, x, y));
  c.fill_rect(0, ROOM_FLOOR_Y, 320, 1, halvenor::hull()[13]);
  // The lift pad at the end of the walk (x 141..173), glowing.
  c.fill_rect(136, ROOM_FLOOR_Y, 42, 3, level::visor()[6]);
  datagen::radial_glow(c, 157, ROOM_FLOOR_Y - 2, 26, level::visor(), 0.45, 0.0);
  for (int y = 20; y < ROOM_FLOOR_Y; y += 6) c.fill_rect(136, y, 42, 1, halvenor::hull()[3]);
  // The computer: a bank of screens and lights on the right.
  datagen::shaded_polygon(c, {{196, 24}, {314, 24}, {314, ROOM_FLOOR_Y + 0.0}, {196, ROOM_FLOOR_Y + 0.0}}, halvenor::hull(), 3.0);
  datagen::Rng rng(0x1D1);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const int x = 204 + col * 36, y = 32 + row * 30;
      c.fill_rect(x, y, 30, 22, halvenor::screen()[1]);
      for (int line = 0; line < 5; ++line)
        c.fill_rect(x + 3, y + 3 + line * 4, rng.range(8, 24), 2, halvenor::screen()[8 + rng.range(0, 6)]);
    }
  for (int x = 204; x < 306; x += 6) c.fill_rect(x, 126, 3, 3, rng.chance(0.5) ? level::gold()[6] : halvenor::screen()[10]);
  datagen::draw_text(c, 210, 14, "SHIP COMPUTER", halvenor::screen()[12]);
  // A porthole on the left with the moor's moon in it.
  datagen::shaded_ellipse(c, 60, 66, 22, 22, halvenor::hull(), datagen::bias(-0.1));
  datagen::shaded_ellipse(c, 60, 66, 17, 17, halvenor::sky(), datagen::Shade{.ambient = 0.1, .light = 0.5, .rim = false});
  datagen::shaded_ellipse(c, 66, 60, 6, 6, halvenor::moon());
  return c;
}

struct LogPage {
  const char* heading;
  std::vector<const char*> lines;
};

// A page of the ship's log on the computer's screen, with a picture of what it tells of.
Canvas ship_log(const LogPage& page, int n) {
  Canvas c(320, 200, halvenor::shadow()[0]);
  datagen::Rng rng(0x1E0 + n);
  for (int y = 0; y < 200; y += 2) c.fill_rect(0, y, 320, 1, halvenor::shadow()[1]);  // scan lines
  const double cx = 258, cy = 98, r = 44;
  for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
    for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r, d2 = u * u + v * v;
      if (d2 > 1) continue;
      const double z = std::sqrt(1 - d2);
      const double lit = std::max(0.0, -0.5 * u - 0.4 * v + 0.7 * z);
      const bool grid = std::fmod(std::asin(v) * 6 + 20, 1.0) < 0.12 || std::fmod(u / z * 3 + 20, 1.0) < 0.1;
      c.set(x, y, grid ? halvenor::screen()[9] : datagen::ramp_pick(n == 3 ? halvenor::jelly() : halvenor::moss(), 0.1 + 0.6 * lit, x, y));
    }
  if (n == 2)  // the twelve lost pods, marked round the world
    for (int k = 0; k < 12; ++k) {
      const double a = TWO_PI * k / 12;
      const int x = static_cast<int>(cx + (r + 9) * std::cos(a)), y = static_cast<int>(cy + (r + 9) * std::sin(a));
      c.fill_rect(x - 1, y - 1, 3, 3, level::gold()[6]);
    }
  endmsg::draw_log_page(c, page.heading, page.lines);
  return c;
}

std::vector<datagen::NamedPicture> w1_lscp() {
  const datagen::Palette p = halvenor::palette();
  std::vector<datagen::NamedPicture> out = {datagen::picture("w1-bk1.pcx", landscape(), p),
                                            datagen::sprite_picture("flscp1.pcx", ledge(), p, level::OUTLINE)};
  for (auto& piece : sky_pieces(p)) out.push_back(std::move(piece));
  out.push_back(datagen::picture("stcomp.pcx", computer_room(), p));
  const LogPage pages[] = {
      {"SHIP LOG 1", {"Landed on Halvenor.", "The hatch took you", "back aboard, but the", "pods are gone:",
                      "twelve of them, flung", "out when the drive", "failed. Every world", "on our way may hold",
                      "some."}},
      {"SHIP LOG 2", {"The scanners find a", "cache left by the", "first crew on Tobrik,", "a world of salt",
                      "caves. In it lies a", "gun that fires salt,", "the one thing the", "ice creatures fear."}},
      {"SHIP LOG 3", {"Course laid in for", "Tobrik. Keep your", "energy up: the moor's", "fliers were only the",
                      "first of what waits.", "", "Ship computer out."}},
  };
  for (int n = 1; n <= 3; ++n) out.push_back(datagen::picture(datagen::numbered_name("shiplog", n), ship_log(pages[n - 1], n), p));
  return out;
}

KVD_LIBRARY("w1-lscp.kvd", w1_lscp);

}  // namespace
