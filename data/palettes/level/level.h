// The level family's palette: every picture a level program draws shares one layout, because
// the shared sprites (hero, beam, pick-ups, border, descriptions) are shown under whatever
// stage palette is in force.
//
//   0          black: the sprites' transparent key, the bar tracks, the map's ground
//   1..13      greys (1 is the visible black of outlines), 6 excepted
//   6, 14, 15  energy bar, shot dash, console text (light in every palette)
//   16..95     the common ramps below (hero, metal, fire, pick-ups)
//   97, 125, 151, 155, 252   door dot, salt bar, goal dot, player dot and missile bar, bomb bar
//   96, 98..250 minus those  the world's own ranges (WORLD_A .. WORLD_L); brdr1.pcx carries a
//              general set there, because worlds 4 to 8 take their landscape palette from it
#pragma once

#include <cstdint>
#include <initializer_list>

#include "data/gen/palette.h"

namespace level {

using datagen::Ramp;

// Indices the engine draws with; the same colour in every level palette.
constexpr uint8_t TRACK = 0;
constexpr uint8_t OUTLINE = 1;
constexpr uint8_t ENERGY_BAR = 0x06;
constexpr uint8_t SHOT_DASH = 0x0E;
constexpr uint8_t TEXT = 15;
constexpr uint8_t DOOR_DOT = 97;
constexpr uint8_t SALT_BAR = 0x7D;
constexpr uint8_t GOAL_DOT = 151;
constexpr uint8_t PLAYER_DOT = 155;
constexpr uint8_t MISSILE_BAR = 0x9B;  // the same index as the player's dot
constexpr uint8_t BOMB_BAR = 0xFC;

// Common ramps, dark to light.
const Ramp& grey();    // 1..5, 7..13
const Ramp& steel();   // 16..27 bluish metal
const Ramp& skin();    // 28..35
const Ramp& suit();    // 36..47 the hero's crimson
const Ramp& gold();    // 48..55
const Ramp& visor();   // 56..63 cyan glass, beam light
const Ramp& fire();    // 64..79 black-red to white
const Ramp& green();   // 80..87 energy
const Ramp& violet();  // 88..95 crystal, screen clear

// The world's own ranges.
constexpr int WORLD_A = 98, WORLD_A_SIZE = 16;
constexpr int WORLD_B = 114, WORLD_B_SIZE = 11;
constexpr int WORLD_C = 126, WORLD_C_SIZE = 16;
constexpr int WORLD_D = 142, WORLD_D_SIZE = 9;
constexpr int WORLD_E = 152, WORLD_E_SIZE = 3;
constexpr int WORLD_F = 156, WORLD_F_SIZE = 16;
constexpr int WORLD_G = 172, WORLD_G_SIZE = 16;
constexpr int WORLD_H = 188, WORLD_H_SIZE = 16;
constexpr int WORLD_I = 204, WORLD_I_SIZE = 16;
constexpr int WORLD_J = 220, WORLD_J_SIZE = 16;
constexpr int WORLD_K = 236, WORLD_K_SIZE = 16;
constexpr int WORLD_L = 253, WORLD_L_SIZE = 3;  // and 96

// The world ranges by letter, and the ramp each one is as a whole (a world's palette header
// names them: `const Ramp& ice() { return level::world_ramp(WorldRange::A); }`).
enum class WorldRange { A, B, C, D, E, F, G, H, I, J, K, L };
constexpr int WORLD_RANGE_COUNT = 12;
const Ramp& world_ramp(WorldRange range);

// The common part and the engine's indices; the world ranges left black.
datagen::Palette common_palette();
// The common part with the world ranges A .. L (all twelve, in order) run through their stops.
using Stops = std::initializer_list<datagen::Rgb>;
datagen::Palette world_palette(std::initializer_list<Stops> ranges);
// brdr1.pcx's palette: the common part with a general set of ramps in the world ranges
// (the shared pictures all carry it).
datagen::Palette base_palette();

// The general world ranges of base_palette().
namespace base {
const Ramp& sky();      // WORLD_A
const Ramp& cloud();    // WORLD_B
const Ramp& foliage();  // WORLD_C
const Ramp& bark();     // WORLD_D
const Ramp& earth();    // WORLD_F
const Ramp& stone();    // WORLD_G
const Ramp& water();    // WORLD_H
const Ramp& sand();     // WORLD_I
const Ramp& rust();     // WORLD_J
const Ramp& dusk();     // WORLD_K
}  // namespace base

}  // namespace level
