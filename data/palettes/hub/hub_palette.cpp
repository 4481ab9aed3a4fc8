/*
 * Shares out the 256 indices of the hub's two palettes and gives them colours. An allocator walks
 * upwards past the fixed indices and deals out the ramps once, on first use. The accessors return
 * those ramps and the palette builders colour the same ones, which keeps drawing and colouring in
 * step. Flight and profile are dealt separately, so an index from a flight ramp can mean another
 * colour under the profile palette.
 */
#include "data/palettes/hub/hub_palette.h"

#include <algorithm>
#include <map>

namespace hubpal {
namespace {

using datagen::Palette;
using datagen::Rgb;

// Indices the flight ramps must leave alone. The range test relies on LIGHT_RED being the lowest
// light and LIGHT_ORANGE the highest, 240 to 245. A new fixed colour has to be added here, or a
// ramp may take its index too.
bool reserved_flight(int i) {
  if (i <= 1 || i == 15 || (i >= LIGHT_RED && i <= LIGHT_ORANGE)) return true;
  return std::find(std::begin(STAR_DOTS), std::end(STAR_DOTS), i) != std::end(STAR_DOTS);
}

// Ramps handed out in order over the indices nobody else holds.
struct Allocator {
  bool (*reserved)(int);
  // Carried over from one take to the next, so ramps of one allocator don't overlap.
  int next = 2;
  // Steps over reserved indices, so a ramp can have gaps: flight's grey gets 2, 5 to 14 and 16. If
  // the walk reaches 256 first, the ramp comes back shorter than count, without an error.
  Ramp take(int count) {
    Ramp r;
    while (static_cast<int>(r.size()) < count && next < 256) {
      if (!reserved(next)) r.push_back(static_cast<uint8_t>(next));
      ++next;
    }
    return r;
  }
};

struct FlightRamps {
  Ramp grey, steel, glass, fire, electric, rock, pod, swoop, hole, amber;
  std::map<int, Ramp> planets;
};

const FlightRamps& flight_ramps() {
  static const FlightRamps r = [] {
    FlightRamps f;
    Allocator a{reserved_flight};
    // The order and sizes of the takes decide the indices, so changing one shifts the ramps after
    // it. Together they use 202 of the 237 free indices.
    f.grey = a.take(12);
    f.steel = a.take(14);
    f.glass = a.take(8);
    f.fire = a.take(14);
    f.electric = a.take(12);
    f.rock = a.take(12);
    f.pod = a.take(12);
    f.swoop = a.take(12);
    f.hole = a.take(14);
    f.amber = a.take(8);
    for (int w : {1, 3, 4, 6, 7, 8}) f.planets[w] = a.take(14);
    return f;
  }();
  return r;
}

// Blends the stops in a scratch palette from index 0, then copies entry i to index r[i], because
// Palette::ramp fills a plain run and r may have gaps.
void fill(Palette& p, const Ramp& r, std::initializer_list<Rgb> stops) {
  Palette tmp;
  tmp.ramp(0, static_cast<int>(r.size()), stops);
  for (size_t i = 0; i < r.size(); ++i) p.set(r[i], tmp.get(static_cast<int>(i)));
}

void planet_colours(Palette& p, const Ramp& r, int world) {
  switch (world) {
    case 1: fill(p, r, {{6, 14, 8}, {24, 70, 30}, {70, 140, 60}, {170, 210, 120}, {240, 250, 220}}); break;
    case 3: fill(p, r, {{6, 10, 30}, {30, 70, 140}, {110, 170, 220}, {230, 245, 255}}); break;
    case 4: fill(p, r, {{4, 20, 24}, {20, 90, 100}, {60, 190, 180}, {200, 255, 240}}); break;
    case 6: fill(p, r, {{30, 10, 4}, {120, 50, 16}, {220, 130, 50}, {255, 230, 160}}); break;
    case 7: fill(p, r, {{16, 20, 30}, {90, 110, 130}, {190, 210, 225}, {255, 255, 255}}); break;
    // Serves world 8, which has a ramp but no case of its own.
    default: fill(p, r, {{20, 6, 30}, {80, 30, 110}, {170, 90, 200}, {245, 210, 255}}); break;
  }
}

bool reserved_profile(int i) { return i <= 1 || i == 15; }

struct ProfileRamps {
  Ramp grey, night, gold;
  std::map<int, Ramp> planets;
};

const ProfileRamps& profile_ramps() {
  static const ProfileRamps r = [] {
    ProfileRamps f;
    Allocator a{reserved_profile};
    f.grey = a.take(12);
    f.night = a.take(16);
    f.gold = a.take(10);
    for (int w : {0, 1, 3, 4, 6, 7, 8}) f.planets[w] = a.take(16);
    return f;
  }();
  return r;
}

}  // namespace

const Ramp& grey() { return flight_ramps().grey; }
const Ramp& steel() { return flight_ramps().steel; }
const Ramp& glass() { return flight_ramps().glass; }
const Ramp& fire() { return flight_ramps().fire; }
const Ramp& electric() { return flight_ramps().electric; }
const Ramp& rock() { return flight_ramps().rock; }
const Ramp& pod() { return flight_ramps().pod; }
const Ramp& swoop() { return flight_ramps().swoop; }
const Ramp& hole() { return flight_ramps().hole; }
const Ramp& amber() { return flight_ramps().amber; }
// at() throws std::out_of_range for a world without a ramp, such as 2 or 5.
const Ramp& planet(int world) { return flight_ramps().planets.at(world); }

Palette flight() {
  const FlightRamps& r = flight_ramps();
  Palette p;
  p.set(0, {0, 0, 0});
  p.set(OUTLINE, {10, 10, 14});
  p.set(TEXT, {240, 244, 250});
  fill(p, r.grey, {{24, 24, 28}, {220, 222, 228}});
  fill(p, r.steel, {{10, 14, 24}, {50, 64, 90}, {120, 140, 170}, {210, 222, 240}});
  fill(p, r.glass, {{4, 8, 12}, {16, 34, 40}, {40, 80, 84}});
  fill(p, r.fire, {{60, 6, 2}, {190, 40, 8}, {250, 150, 30}, {255, 240, 160}, {255, 255, 255}});
  fill(p, r.electric, {{40, 10, 80}, {120, 60, 230}, {90, 200, 255}, {230, 255, 255}});
  fill(p, r.rock, {{20, 14, 10}, {80, 60, 44}, {150, 120, 90}, {220, 200, 170}});
  fill(p, r.pod, {{8, 20, 10}, {40, 90, 50}, {120, 180, 110}, {220, 250, 200}});
  fill(p, r.swoop, {{30, 4, 10}, {130, 20, 40}, {220, 70, 90}, {255, 190, 200}});
  fill(p, r.hole, {{6, 2, 24}, {50, 20, 120}, {120, 90, 230}, {200, 190, 255}, {255, 255, 255}});
  fill(p, r.amber, {{60, 30, 4}, {200, 120, 20}, {255, 220, 120}});
  for (const auto& [w, ramp] : r.planets) planet_colours(p, ramp, w);
  // The star dots: white, pale blue and pale gold, all bright on black.
  const Rgb star_colours[] = {{255, 255, 255}, {190, 215, 255}, {255, 240, 190}};
  for (size_t i = 0; i < std::size(STAR_DOTS); ++i) p.set(STAR_DOTS[i], star_colours[i % 3]);
  p.set(LIGHT_RED, {255, 40, 30});
  p.set(LIGHT_GREEN, {40, 240, 60});
  p.set(LIGHT_BLUE, {50, 90, 255});
  p.set(LIGHT_YELLOW, {255, 230, 40});
  p.set(LIGHT_LIGHT_BLUE, {120, 210, 255});
  p.set(LIGHT_ORANGE, {255, 140, 20});
  return p;
}

Palette flash() {
  Palette p = flight();
  for (int i = 1; i < 256; ++i) {
    if (i == TEXT) continue;  // the console's text stays light in every palette
    // Red is squeezed into 128 to 255 while green and blue drop to a third, so light and dark
    // still differ: LIGHT_GREEN {40, 240, 60} becomes {148, 80, 20}.
    const Rgb c = p.get(i);
    p.set(i, {static_cast<uint8_t>(std::min(255, c.r / 2 + 128)), static_cast<uint8_t>(c.g / 3),
              static_cast<uint8_t>(c.b / 3)});
  }
  p.set(0, {110, 0, 0});  // space itself flashes
  return p;
}

const Ramp& profile_grey() { return profile_ramps().grey; }
const Ramp& profile_night() { return profile_ramps().night; }
const Ramp& profile_gold() { return profile_ramps().gold; }
const Ramp& profile_planet(int world) { return profile_ramps().planets.at(world); }

Palette profile() {
  const ProfileRamps& r = profile_ramps();
  Palette p;
  p.set(0, {0, 0, 0});
  p.set(OUTLINE, {8, 8, 12});
  p.set(TEXT, {240, 244, 250});
  fill(p, r.grey, {{24, 24, 30}, {215, 218, 226}});
  fill(p, r.night, {{2, 3, 10}, {10, 16, 40}, {30, 44, 90}});
  fill(p, r.gold, {{70, 40, 6}, {210, 150, 40}, {255, 230, 140}});
  // World 0 has its own ramp but borrows world 4's colours; passed on as 0 it would get the
  // default violet.
  for (const auto& [w, ramp] : r.planets) planet_colours(p, ramp, w == 0 ? 4 : w);
  return p;
}

}  // namespace hubpal
