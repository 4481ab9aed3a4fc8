/*
 * Names the ice world's ranges and builds the palette that colours them, working directly from the
 * level family's start and size constants. An accessor and the matching p.ramp call in palette()
 * use the same pair of constants, which is what makes a shade drawn through the accessor land on
 * the colours written here.
 */
#include "data/palettes/quesdale/world3.h"

namespace world3 {

using datagen::ramp_of;
using namespace level;

// The static local is built on the first call and lives until the program ends, so callers may
// keep the reference. It is made from a start and a size alone, with no colours, so the accessors
// can be called before or without palette().
const Ramp& ice() { static const Ramp r = ramp_of(WORLD_A, WORLD_A_SIZE); return r; }
const Ramp& aurora() { static const Ramp r = ramp_of(WORLD_B, WORLD_B_SIZE); return r; }
const Ramp& night() { static const Ramp r = ramp_of(WORLD_C, WORLD_C_SIZE); return r; }
const Ramp& veil() { static const Ramp r = ramp_of(WORLD_D, WORLD_D_SIZE); return r; }
const Ramp& tint() { static const Ramp r = ramp_of(WORLD_E, WORLD_E_SIZE); return r; }
const Ramp& fur() { static const Ramp r = ramp_of(WORLD_F, WORLD_F_SIZE); return r; }
const Ramp& shell() { static const Ramp r = ramp_of(WORLD_G, WORLD_G_SIZE); return r; }
const Ramp& cat() { static const Ramp r = ramp_of(WORLD_H, WORLD_H_SIZE); return r; }
const Ramp& crystal() { static const Ramp r = ramp_of(WORLD_I, WORLD_I_SIZE); return r; }
const Ramp& rock() { static const Ramp r = ramp_of(WORLD_J, WORLD_J_SIZE); return r; }
const Ramp& deep() { static const Ramp r = ramp_of(WORLD_K, WORLD_K_SIZE); return r; }

datagen::Palette palette() {
  // The common part has to come first, since the calls below write their ranges into this one
  // object. It is a local returned by value, so a caller may change its copy without touching
  // later ones.
  datagen::Palette p = common_palette();
  p.ramp(WORLD_A, WORLD_A_SIZE, {{10, 24, 56}, {30, 70, 120}, {80, 150, 200}, {176, 226, 246}, {248, 253, 255}});
  p.ramp(WORLD_B, WORLD_B_SIZE, {{8, 40, 44}, {20, 110, 90}, {80, 210, 150}, {200, 255, 210}});
  p.ramp(WORLD_C, WORLD_C_SIZE, {{4, 6, 20}, {10, 18, 44}, {22, 40, 78}, {44, 72, 112}});
  p.ramp(WORLD_D, WORLD_D_SIZE, {{22, 10, 50}, {80, 40, 130}, {190, 120, 230}});
  p.ramp(WORLD_E, WORLD_E_SIZE, {{110, 20, 50}, {220, 70, 110}, {255, 170, 190}});
  p.ramp(WORLD_F, WORLD_F_SIZE, {{40, 30, 30}, {110, 92, 84}, {186, 174, 164}, {240, 236, 228}});
  p.ramp(WORLD_G, WORLD_G_SIZE, {{50, 10, 8}, {140, 40, 20}, {226, 100, 50}, {255, 200, 150}});
  p.ramp(WORLD_H, WORLD_H_SIZE, {{36, 24, 56}, {100, 80, 140}, {180, 164, 214}, {246, 240, 255}});
  p.ramp(WORLD_I, WORLD_I_SIZE, {{16, 20, 70}, {50, 70, 160}, {110, 150, 230}, {200, 230, 255}});
  p.ramp(WORLD_J, WORLD_J_SIZE, {{8, 10, 18}, {30, 36, 54}, {70, 80, 104}, {140, 150, 170}});
  p.ramp(WORLD_K, WORLD_K_SIZE, {{2, 8, 16}, {6, 26, 44}, {14, 56, 80}, {40, 110, 130}});
  // The three stops are equal, so this range has no shading: any step of it is full white.
  p.ramp(WORLD_L, WORLD_L_SIZE, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}});
  return p;
}

}  // namespace world3
