/*
 * Lays out the palette that the level pictures share and builds the colours for it. The ramp
 * functions return lists of indices, which drawing code picks from, and the palette functions put
 * colours at those same indices. common_palette sets the part that does not change with the world;
 * world_palette starts from it and fills the twelve ranges that do. Ramps and colours must
 * therefore agree on first index and size.
 */
#include "data/palettes/level/level.h"

#include <array>
#include <stdexcept>

namespace level {

using datagen::Palette;
using datagen::ramp_of;

// Index 6 is left out of the run, so grey()[5] is palette index 7. common_palette repeats this
// list, and the two must stay equal.
const Ramp& grey() {
  static const Ramp r{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
  return r;
}
// The first indices and sizes from here to violet() are repeated in common_palette's ramp calls.
// They run without a gap from 16 to 95, so lengthening one runs into its neighbour.
const Ramp& steel() { static const Ramp r = ramp_of(16, 12); return r; }
const Ramp& skin() { static const Ramp r = ramp_of(28, 8); return r; }
const Ramp& suit() { static const Ramp r = ramp_of(36, 12); return r; }
const Ramp& gold() { static const Ramp r = ramp_of(48, 8); return r; }
const Ramp& visor() { static const Ramp r = ramp_of(56, 8); return r; }
const Ramp& fire() { static const Ramp r = ramp_of(64, 16); return r; }
const Ramp& green() { static const Ramp r = ramp_of(80, 8); return r; }
const Ramp& violet() { static const Ramp r = ramp_of(88, 8); return r; }

Palette common_palette() {
  Palette p;
  p.set(TRACK, {0, 0, 0});
  const int greys[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
  const uint8_t grey_levels[] = {14, 30, 48, 68, 90, 114, 140, 166, 192, 214, 234, 250};
  for (int i = 0; i < 12; ++i) {
    const uint8_t v = grey_levels[i];
    // Blue is raised a little for a cool grey. The top level gets 5 instead of 10, since 250 + 10
    // would wrap to 4 in eight bits, while 250 + 5 just reaches 255.
    p.set(greys[i], {v, v, static_cast<uint8_t>(v + (v < 240 ? 10 : 5))});
  }
  p.set(ENERGY_BAR, {40, 224, 84});
  p.set(SHOT_DASH, {255, 250, 110});
  p.set(TEXT, {250, 250, 242});

  p.ramp(16, 12, {{14, 18, 30}, {44, 54, 76}, {96, 112, 138}, {164, 180, 200}, {232, 240, 250}});
  p.ramp(28, 8, {{62, 30, 24}, {146, 84, 62}, {222, 162, 130}, {252, 220, 196}});
  p.ramp(36, 12, {{34, 6, 16}, {90, 12, 30}, {158, 24, 40}, {212, 56, 52}, {248, 136, 108}});
  p.ramp(48, 8, {{54, 32, 6}, {144, 98, 22}, {224, 174, 52}, {255, 242, 158}});
  p.ramp(56, 8, {{6, 22, 44}, {20, 84, 126}, {64, 176, 214}, {206, 250, 255}});
  p.ramp(64, 16, {{24, 4, 4}, {112, 18, 8}, {204, 54, 10}, {246, 124, 22}, {255, 204, 64}, {255, 252, 210}});
  p.ramp(80, 8, {{6, 32, 12}, {22, 104, 34}, {66, 194, 66}, {206, 255, 176}});
  p.ramp(88, 8, {{26, 8, 44}, {84, 32, 126}, {164, 84, 224}, {238, 206, 255}});

  p.set(DOOR_DOT, {196, 112, 255});
  p.set(SALT_BAR, {150, 220, 255});
  p.set(GOAL_DOT, {200, 255, 60});
  p.set(PLAYER_DOT, {255, 64, 48});
  p.set(BOMB_BAR, {255, 176, 24});
  return p;
}

namespace {

struct Range {
  int first, size;
};
// The rows must stand in the order of WorldRange: world_ramp uses the enum's value as the row
// number, and world_palette pairs row i with list i of its stops.
constexpr Range WORLD_RANGES[WORLD_RANGE_COUNT] = {
    {WORLD_A, WORLD_A_SIZE}, {WORLD_B, WORLD_B_SIZE}, {WORLD_C, WORLD_C_SIZE}, {WORLD_D, WORLD_D_SIZE},
    {WORLD_E, WORLD_E_SIZE}, {WORLD_F, WORLD_F_SIZE}, {WORLD_G, WORLD_G_SIZE}, {WORLD_H, WORLD_H_SIZE},
    {WORLD_I, WORLD_I_SIZE}, {WORLD_J, WORLD_J_SIZE}, {WORLD_K, WORLD_K_SIZE}, {WORLD_L, WORLD_L_SIZE}};

}  // namespace

const Ramp& world_ramp(WorldRange range) {
  static const std::array<Ramp, WORLD_RANGE_COUNT> ramps = [] {
    std::array<Ramp, WORLD_RANGE_COUNT> r;
    for (int i = 0; i < WORLD_RANGE_COUNT; ++i) r[i] = ramp_of(WORLD_RANGES[i].first, WORLD_RANGES[i].size);
    return r;
  }();
  return ramps[static_cast<int>(range)];
}

Palette world_palette(std::initializer_list<Stops> ranges) {
  // Fewer lists would leave ranges without their colours, and more would read past the end of
  // WORLD_RANGES.
  if (ranges.size() != WORLD_RANGE_COUNT) throw std::logic_error("a world palette fills all twelve ranges");
  Palette p = common_palette();
  int i = 0;
  for (const Stops& stops : ranges) {
    p.ramp(WORLD_RANGES[i].first, WORLD_RANGES[i].size, stops);
    ++i;
  }
  return p;
}

namespace base {
// These are other names for the shared ranges: foliage() and world1::moss() are the same indices,
// and the palette in use decides the colour. E and L have no name here.
const Ramp& sky() { return world_ramp(WorldRange::A); }
const Ramp& cloud() { return world_ramp(WorldRange::B); }
const Ramp& foliage() { return world_ramp(WorldRange::C); }
const Ramp& bark() { return world_ramp(WorldRange::D); }
const Ramp& earth() { return world_ramp(WorldRange::F); }
const Ramp& stone() { return world_ramp(WorldRange::G); }
const Ramp& water() { return world_ramp(WorldRange::H); }
const Ramp& sand() { return world_ramp(WorldRange::I); }
const Ramp& rust() { return world_ramp(WorldRange::J); }
const Ramp& dusk() { return world_ramp(WorldRange::K); }
}  // namespace base

// E and L are given colours as well, because world_palette accepts nothing but a full set of
// twelve.
Palette base_palette() {
  return world_palette({
      {{18, 36, 88}, {64, 116, 196}, {172, 212, 250}},                      // A sky
      {{92, 100, 124}, {180, 188, 206}, {250, 252, 255}},                   // B cloud
      {{6, 26, 10}, {28, 84, 30}, {82, 156, 52}, {194, 232, 120}},          // C foliage
      {{30, 16, 8}, {96, 58, 28}, {170, 120, 70}},                          // D bark
      {{40, 0, 40}, {120, 40, 90}, {220, 120, 170}},                        // E
      {{24, 14, 8}, {88, 56, 32}, {160, 112, 70}, {226, 190, 140}},         // F earth
      {{20, 18, 26}, {70, 66, 82}, {136, 130, 148}, {214, 210, 222}},       // G stone
      {{4, 20, 30}, {12, 70, 96}, {40, 150, 170}, {170, 236, 240}},         // H water
      {{60, 40, 10}, {160, 120, 50}, {226, 200, 120}, {255, 246, 200}},     // I sand
      {{40, 8, 4}, {120, 34, 14}, {196, 90, 40}, {246, 170, 110}},          // J rust
      {{8, 4, 20}, {40, 20, 70}, {110, 60, 130}, {220, 150, 200}},          // K dusk
      {{60, 60, 60}, {120, 120, 120}, {200, 200, 200}},                     // L
  });
}

}  // namespace level
