// The hazards of the flights, each a sequence from far to near under the flight palette:
// "elecp.kvd" (electric discharges, 5), "astroids.kvd" (two kinds of rock, 10 each),
// "pods.kvd" (two kinds of pod, 5 each) and "regn.kvd" (a swooping thing: 6 coming, 1 climbing
// away after its pass).
#include <cmath>

#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/rng.h"
#include "data/libraries/hub/hub_art.h"
#include "data/palettes/hub/hub_palette.h"

namespace {

using datagen::Canvas;
using datagen::NamedPicture;
using datagen::Point;
namespace hp = hubpal;

// A canvas for a body of about w x h with the margins every sprite keeps.
Canvas sprite_canvas(int w, int h) {
  int cw = w + 6;
  cw += cw & 1;
  return Canvas(cw, h + 4);
}

Canvas discharge(int n) {
  const int d = 6 + 8 * n;  // 14 .. 46
  Canvas c = sprite_canvas(d, d);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  datagen::Rng rng(0xE1EC + n);
  // Arcs crackle out of a glowing core.
  for (int arc = 0; arc < 4 + n; ++arc) {
    double a = rng.uniform(0, 2 * M_PI), x = cx, y = cy;
    for (int step = 0; step < d / 3; ++step) {
      a += rng.uniform(-0.7, 0.7);
      const double nx = x + 1.6 * std::cos(a), ny = y + 1.6 * std::sin(a);
      c.line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx), static_cast<int>(ny),
             hp::electric()[static_cast<size_t>(std::max(3, 11 - step / 2))]);
      x = nx;
      y = ny;
    }
  }
  datagen::radial_glow(c, cx, cy, d / 4.0 + 1, hp::electric(), 1.0, 0.5);
  hubart::finish(c, "elec");
  return c;
}

Canvas rock(int kind, int n) {
  const double scale = std::pow(1.33, n - 1);
  const int w = static_cast<int>(std::lround((kind == 1 ? 7 : 9) * scale));
  const int h = static_cast<int>(std::lround((kind == 1 ? 6 : 5) * scale));
  Canvas c = sprite_canvas(w, h);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  datagen::Rng rng(0xA57 + kind * 31);
  std::vector<Point> outline;
  for (int k = 0; k < 11; ++k) {
    const double a = k * 2 * M_PI / 11, wob = 0.78 + 0.22 * rng.uniform();
    outline.push_back({cx + std::cos(a) * w / 2.0 * wob, cy + std::sin(a) * h / 2.0 * wob});
  }
  datagen::shaded_polygon(c, outline, hp::rock(), std::max(1.0, w / 8.0));
  // Craters.
  for (int k = 0; k < 2 + n / 3; ++k) {
    const double r = std::max(0.8, w / 10.0);
    c.fill_ellipse(cx + rng.uniform(-w / 4.0, w / 4.0), cy + rng.uniform(-h / 4.0, h / 4.0), r, r * 0.7,
                   hp::rock()[2]);
  }
  hubart::finish(c, "ast");
  return c;
}

Canvas pod(int kind, int n) {
  const double scale = std::pow(1.45, n - 1);
  const int w = static_cast<int>(std::lround(10 * scale)), h = static_cast<int>(std::lround((kind == 1 ? 6 : 8) * scale));
  Canvas c = sprite_canvas(w, h);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  datagen::shaded_ellipse(c, cx, cy, w / 2.0, h / 2.0, hp::pod());
  // A band of lights round the hull; the second kind has fins.
  for (int x = static_cast<int>(cx - w / 3.0); x <= static_cast<int>(cx + w / 3.0); x += std::max(2, w / 6))
    c.set(x, static_cast<int>(cy), kind == 1 ? hp::LIGHT_ORANGE : hp::LIGHT_LIGHT_BLUE);
  if (kind == 2) {
    c.fill_polygon({{cx - w / 2.0, cy - h / 2.0 - 1}, {cx - w / 4.0, cy}, {cx - w / 2.0 + 1, cy}}, hp::pod()[4]);
    c.fill_polygon({{cx + w / 2.0, cy - h / 2.0 - 1}, {cx + w / 4.0, cy}, {cx + w / 2.0 - 1, cy}}, hp::pod()[4]);
  }
  hubart::finish(c, "pod");
  return c;
}

// The swooping thing faces left as stored (the hub mirrors it right of the middle).
Canvas swooper(int n) {
  const double scale = n == 7 ? 3.2 : std::pow(1.32, n - 1);
  const int w = static_cast<int>(std::lround(14 * scale)), h = static_cast<int>(std::lround(8 * scale));
  Canvas c = sprite_canvas(w, h);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // Wings up while it comes, swept back as it climbs away.
  const double lift = n == 7 ? -0.45 : 0.35;
  datagen::shaded_polygon(c, {{cx, cy}, {cx - w / 2.0, cy - h * lift}, {cx - w / 4.0, cy + h / 4.0}}, hp::swoop(), 1.0);
  datagen::shaded_polygon(c, {{cx, cy}, {cx + w / 2.0, cy - h * lift}, {cx + w / 4.0, cy + h / 4.0}}, hp::swoop(), 1.0);
  datagen::shaded_ellipse(c, cx, cy, w / 7.0, h / 3.0, hp::swoop());
  c.set(static_cast<int>(cx - w / 14.0), static_cast<int>(cy - h / 8.0), hp::LIGHT_YELLOW);
  hubart::finish(c, "reg");
  return c;
}

std::vector<NamedPicture> set(const char* prefix, const std::vector<Canvas>& frames) {
  std::vector<NamedPicture> out;
  for (size_t i = 0; i < frames.size(); ++i)
    out.push_back(datagen::picture(prefix + std::to_string(i + 1) + ".pcx", frames[i], hp::flight()));
  return out;
}

std::vector<NamedPicture> elecp() {
  std::vector<Canvas> f;
  for (int n = 1; n <= 5; ++n) f.push_back(discharge(n));
  return set("elec", f);
}
std::vector<NamedPicture> astroids() {
  std::vector<Canvas> f;
  for (int kind = 1; kind <= 2; ++kind)
    for (int n = 1; n <= 10; ++n) f.push_back(rock(kind, n));
  return set("ast", f);
}
std::vector<NamedPicture> pods() {
  std::vector<Canvas> f;
  for (int kind = 1; kind <= 2; ++kind)
    for (int n = 1; n <= 5; ++n) f.push_back(pod(kind, n));
  return set("pod", f);
}
std::vector<NamedPicture> regn() {
  std::vector<Canvas> f;
  for (int n = 1; n <= 7; ++n) f.push_back(swooper(n));
  return set("reg", f);
}

KVD_LIBRARY("elecp.kvd", elecp);
KVD_LIBRARY("astroids.kvd", astroids);
KVD_LIBRARY("pods.kvd", pods);
KVD_LIBRARY("regn.kvd", regn);

}  // namespace
