#include "data/palettes/level/level.h"

namespace level {

using datagen::Palette;
using datagen::ramp_of;

const Ramp& grey() {
  static const Ramp r{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
  return r;
}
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

namespace base {
const Ramp& sky() { static const Ramp r = ramp_of(WORLD_A, WORLD_A_SIZE); return r; }
const Ramp& cloud() { static const Ramp r = ramp_of(WORLD_B, WORLD_B_SIZE); return r; }
const Ramp& foliage() { static const Ramp r = ramp_of(WORLD_C, WORLD_C_SIZE); return r; }
const Ramp& bark() { static const Ramp r = ramp_of(WORLD_D, WORLD_D_SIZE); return r; }
const Ramp& earth() { static const Ramp r = ramp_of(WORLD_F, WORLD_F_SIZE); return r; }
const Ramp& stone() { static const Ramp r = ramp_of(WORLD_G, WORLD_G_SIZE); return r; }
const Ramp& water() { static const Ramp r = ramp_of(WORLD_H, WORLD_H_SIZE); return r; }
const Ramp& sand() { static const Ramp r = ramp_of(WORLD_I, WORLD_I_SIZE); return r; }
const Ramp& rust() { static const Ramp r = ramp_of(WORLD_J, WORLD_J_SIZE); return r; }
const Ramp& dusk() { static const Ramp r = ramp_of(WORLD_K, WORLD_K_SIZE); return r; }
}  // namespace base

Palette base_palette() {
  Palette p = common_palette();
  p.ramp(WORLD_A, WORLD_A_SIZE, {{18, 36, 88}, {64, 116, 196}, {172, 212, 250}});
  p.ramp(WORLD_B, WORLD_B_SIZE, {{92, 100, 124}, {180, 188, 206}, {250, 252, 255}});
  p.ramp(WORLD_C, WORLD_C_SIZE, {{6, 26, 10}, {28, 84, 30}, {82, 156, 52}, {194, 232, 120}});
  p.ramp(WORLD_D, WORLD_D_SIZE, {{30, 16, 8}, {96, 58, 28}, {170, 120, 70}});
  p.ramp(WORLD_E, WORLD_E_SIZE, {{40, 0, 40}, {120, 40, 90}, {220, 120, 170}});
  p.ramp(WORLD_F, WORLD_F_SIZE, {{24, 14, 8}, {88, 56, 32}, {160, 112, 70}, {226, 190, 140}});
  p.ramp(WORLD_G, WORLD_G_SIZE, {{20, 18, 26}, {70, 66, 82}, {136, 130, 148}, {214, 210, 222}});
  p.ramp(WORLD_H, WORLD_H_SIZE, {{4, 20, 30}, {12, 70, 96}, {40, 150, 170}, {170, 236, 240}});
  p.ramp(WORLD_I, WORLD_I_SIZE, {{60, 40, 10}, {160, 120, 50}, {226, 200, 120}, {255, 246, 200}});
  p.ramp(WORLD_J, WORLD_J_SIZE, {{40, 8, 4}, {120, 34, 14}, {196, 90, 40}, {246, 170, 110}});
  p.ramp(WORLD_K, WORLD_K_SIZE, {{8, 4, 20}, {40, 20, 70}, {110, 60, 130}, {220, 150, 200}});
  p.ramp(WORLD_L, WORLD_L_SIZE, {{60, 60, 60}, {120, 120, 120}, {200, 200, 200}});
  p.set(96, {0, 0, 0});
  return p;
}

}  // namespace level
