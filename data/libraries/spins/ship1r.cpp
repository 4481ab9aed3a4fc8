// "ship1r.kvd", the ship story: the border "shpbrdr.pcx" with its two windows (the ship's at
// (39,27), 242 x 130; the panels' at (35,162), 280 x 36), the Kestrel turning through a whole
// round in twelve images "shp1.pcx" .. "shp12.pcx" (30 degrees apart, all of one size), the
// closing picture "shp13.pcx" and the five story panels "sstxt1.pcx" .. "sstxt5.pcx". The
// palette of "shp1.pcx" serves every picture of the scene, so all carry the same one.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "data/gen/recipes.h"
#include "data/gen/text.h"
#include "data/palettes/title/scene_pages.h"

namespace {

using datagen::Canvas;
using datagen::Ramp;

constexpr int SHIP_W = 242, SHIP_H = 130;
constexpr int SHIP_X = 39, SHIP_Y = 27;
constexpr int PANEL_W = 280, PANEL_H = 36;
constexpr int PANEL_X = 35, PANEL_Y = 162;
constexpr uint8_t WINDOW = 16;  // the windows' dark glass, the darkest entry of space

struct Vec {
  double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }

// A z-buffered splat renderer of parametric surfaces: the ship is turned about its upright
// axis by `yaw`, tipped toward the viewer, projected straight on and lit from the upper left.
class ShipRenderer {
 public:
  explicit ShipRenderer(double yaw) : yaw_(yaw), image_(SHIP_W, SHIP_H), depth_(SHIP_W * SHIP_H, -1e9) {}

  // Points p(u, v) for u, v in 0..1 with their normals n(u, v).
  void surface(const std::function<Vec(double, double)>& p, const std::function<Vec(double, double)>& n,
               const Ramp& ramp, int samples_u, int samples_v, double bias = 0) {
    for (int i = 0; i <= samples_u; ++i)
      for (int j = 0; j <= samples_v; ++j) {
        const double u = static_cast<double>(i) / samples_u, v = static_cast<double>(j) / samples_v;
        splat(p(u, v), n(u, v), ramp, bias);
      }
  }

  void ellipsoid(Vec c, Vec r, const Ramp& ramp, double bias = 0) {
    surface([&](double u, double v) {
              const double a = u * 2 * M_PI, b = (v - 0.5) * M_PI;
              return c + Vec{r.x * std::cos(b) * std::cos(a), r.y * std::sin(b), r.z * std::cos(b) * std::sin(a)};
            },
            [&](double u, double v) {
              const double a = u * 2 * M_PI, b = (v - 0.5) * M_PI;
              return Vec{std::cos(b) * std::cos(a) / r.x, std::sin(b) / r.y, std::cos(b) * std::sin(a) / r.z};
            },
            ramp, 900, 300, bias);
  }

  // A cylinder along x from x0 to x1 at (y, z), closed by a lit cap at x0 and a glowing one at x1.
  void pod(double x0, double x1, double y, double z, double radius, const Ramp& ramp) {
    surface([&](double u, double v) {
              const double a = v * 2 * M_PI;
              return Vec{x0 + (x1 - x0) * u, y + radius * std::sin(a), z + radius * std::cos(a)};
            },
            [&](double, double v) {
              const double a = v * 2 * M_PI;
              return Vec{0, std::sin(a), std::cos(a)};
            },
            ramp, 300, 160);
    surface([&](double u, double v) {
              const double a = v * 2 * M_PI;
              return Vec{x0, y + radius * u * std::sin(a), z + radius * u * std::cos(a)};
            },
            [](double, double) { return Vec{-1, 0, 0}; }, pages::ember(), 40, 160, 0.6);
  }

  // A flat plate through four corners (a, b, c, d in order), both faces drawn.
  void plate(Vec a, Vec b, Vec c, Vec d, Vec normal, const Ramp& ramp, double bias = 0) {
    auto p = [&](double u, double v) { return (1 - v) * ((1 - u) * a + u * b) + v * ((1 - u) * d + u * c); };
    surface(p, [&](double, double) { return normal; }, ramp, 500, 200, bias);
    surface(p, [&](double, double) { return -1.0 * normal; }, ramp, 500, 200, bias);
  }

  Canvas finish() {
    datagen::outline(image_, pages::BLACK, false);
    image_.replace(datagen::CLEAR, WINDOW);
    return image_;
  }

 private:
  void splat(Vec p, Vec n, const Ramp& ramp, double bias) {
    // Turn about the upright axis, then tip the far side up by 24 degrees.
    const double cy = std::cos(yaw_), sy = std::sin(yaw_), ct = std::cos(TILT), st = std::sin(TILT);
    auto view = [&](Vec q) {
      const Vec r{q.x * cy - q.z * sy, q.y, q.x * sy + q.z * cy};
      return Vec{r.x, r.y * ct - r.z * st, r.y * st + r.z * ct};
    };
    const Vec q = view(p), m = view(n);
    const double len = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    if (len <= 0 || m.z / len < -0.05) return;  // turned away from the viewer
    const int x = static_cast<int>(std::floor(SHIP_W / 2.0 + q.x * SCALE));
    const int y = static_cast<int>(std::floor(SHIP_H / 2.0 + 6 - q.y * SCALE));
    if (x < 2 || y < 1 || x >= SHIP_W - 2 || y >= SHIP_H - 1) return;
    double& d = depth_[y * SHIP_W + x];
    if (q.z <= d) return;
    d = q.z;
    const Vec light{-0.5, 0.55, 0.67};
    const double lambert = std::max(0.0, (m.x * light.x + m.y * light.y + m.z * light.z) / len);
    const double level = std::clamp(0.12 + 0.85 * lambert + bias, 0.0, 1.0);
    image_.set(x, y, datagen::ramp_pick(ramp, level, x, y));
  }

  static constexpr double TILT = 24 * M_PI / 180, SCALE = 92;
  double yaw_;
  Canvas image_;
  std::vector<double> depth_;
};

// The Kestrel: a long hull with a glass canopy, swept wings, two engine pods and a tail fin.
Canvas ship_image(int n) {
  ShipRenderer r(-M_PI / 2 + (n - 1) * M_PI / 6);  // image 1 shows her from astern, image 7 nose on
  r.ellipsoid({0, 0, 0}, {1.2, 0.2, 0.28}, pages::steel());
  r.ellipsoid({0.5, 0.14, 0}, {0.34, 0.11, 0.13}, pages::cyan(), 0.05);
  r.ellipsoid({-0.1, 0.02, 0}, {0.5, 0.12, 0.33}, pages::ember(), -0.15);  // the crimson cargo spine
  for (double side : {-1.0, 1.0}) {
    r.plate({0.25, -0.04, 0.2 * side}, {-0.55, -0.04, 0.2 * side}, {-0.85, -0.06, 1.05 * side},
            {-0.5, -0.06, 1.05 * side}, {0, 1, 0}, pages::steel(), -0.08);
    r.pod(-1.05, -0.25, -0.05, 0.48 * side, 0.1, pages::steel());
    r.ellipsoid({-0.68, -0.06, 1.05 * side}, {0.2, 0.04, 0.05}, pages::gold());  // wing-tip lamps
  }
  r.plate({-0.55, 0.12, 0}, {-1.05, 0.12, 0}, {-1.15, 0.55, 0}, {-0.9, 0.55, 0}, {0, 0, 1}, pages::steel(), 0.15);
  return r.finish();
}

// The border: steel plates round two windows of dark glass.
Canvas border() {
  Canvas c(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double grain = 0.03 * std::sin(x * 0.7 + y * 0.13) + 0.02 * std::sin(y * 1.9);
      c.set(x, y, datagen::ramp_pick(pages::steel(), 0.32 + 0.25 * (1 - y / 200.0) + grain, x, y));
    }
  // Rivets along the plates' seams.
  for (int x = 6; x < 320; x += 14) {
    c.set(x, 4, pages::steel()[13]);
    c.set(x, 195, pages::steel()[13]);
  }
  auto window = [&](int x, int y, int w, int h) {
    datagen::bevel_frame(c, x - 4, y - 4, w + 8, h + 8, pages::steel()[12], pages::steel()[2], 2);
    datagen::bevel_frame(c, x - 2, y - 2, w + 4, h + 4, pages::steel()[1], pages::steel()[9], 2);
    c.fill_rect(x, y, w, h, WINDOW);
  };
  window(SHIP_X, SHIP_Y, SHIP_W, SHIP_H);
  window(PANEL_X, PANEL_Y, PANEL_W, PANEL_H);
  pages::big_text_centred(c, 160, 6, "SHIP'S LOG", 2, pages::gold());
  // Status lamps on the right-hand plate.
  for (int i = 0; i < 5; ++i) datagen::radial_glow(c, 301, 40 + i * 24, 4, i == 4 ? pages::ember() : pages::cyan(), 1.0, 0.4);
  for (int i = 0; i < 5; ++i) datagen::radial_glow(c, 19, 40 + i * 24, 4, pages::amber(), 0.9, 0.4);
  return c;
}

Canvas panel_text(std::initializer_list<std::string_view> lines) {
  Canvas c(PANEL_W, PANEL_H, WINDOW);
  int y = 0;
  bool first = true;
  for (std::string_view line : lines) {
    datagen::draw_text(c, 4, y + 1, line, first ? pages::gold()[13] : pages::WHITE);
    first = false;
    y += 9;
  }
  return c;
}

// The closing picture: the Kestrel leaves over the planet, her engines lit.
Canvas closing() {
  Canvas c(320, 200);
  pages::space_backdrop(c, 0x5113, 1.0);
  pages::planet(c, 80, 250, 120, pages::sea(), 0.4);
  Canvas ship = ship_image(2);
  ship.replace(WINDOW, datagen::CLEAR);
  c.draw(ship, 80, 20);
  pages::big_text_centred(c, 160, 160, "THE KESTREL", 2, pages::gold());
  datagen::draw_text_centred(c, 160, 184, "bound for the first world", pages::cyan()[12], pages::BLACK);
  return c;
}

std::vector<datagen::NamedPicture> ship1r() {
  const datagen::Palette p = pages::palette();
  std::vector<datagen::NamedPicture> out;
  out.push_back(datagen::picture("shpbrdr.pcx", border(), p));
  for (int n = 1; n <= 12; ++n) out.push_back(datagen::picture("shp" + std::to_string(n) + ".pcx", ship_image(n), p));
  out.push_back(datagen::picture("shp13.pcx", closing(), p));
  out.push_back(datagen::picture("sstxt1.pcx", panel_text({"THE KESTREL", "Long-range seed carrier out of", "Tarlux. Crew: one pilot."}), p));
  out.push_back(datagen::picture("sstxt2.pcx", panel_text({"HER CARGO", "Twelve pods: the seed and soil", "of a new home for her people."}), p));
  out.push_back(datagen::picture("sstxt3.pcx", panel_text({"THE RAID", "Raiders struck at the edge of", "the Oru reach and scattered the", "pods over eight worlds."}), p));
  out.push_back(datagen::picture("sstxt4.pcx", panel_text({"STILL FLYING", "The bridge answers, the jump", "drive holds, the beam works."}), p));
  out.push_back(datagen::picture("sstxt5.pcx", panel_text({"ORDERS", "Beam down, find every pod and", "bring it home."}), p));
  return out;
}

KVD_LIBRARY("ship1r.kvd", ship1r);

}  // namespace
