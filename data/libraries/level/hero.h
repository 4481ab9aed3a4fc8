// The hero, drawn from a skeleton: helmet with visor, crimson suit, steel gauntlets, boots and
// back pack, gold belt, a gun in the front hand. Every pose faces right as stored (the engine
// mirrors him when he faces left). Shared by the pose library and the beam frames.
#pragma once

#include <string>

#include "data/gen/canvas.h"
#include "data/gen/sprite.h"

namespace hero {

constexpr int POSES = 18;
constexpr int WIDTH = 32;           // every upright pose: no jump when the pose changes
constexpr int STAND_HEIGHT = 45;    // the jets flame hangs at y + 45, under the boots
constexpr int CROUCH_5_HEIGHT = 38; // the crouch moves y by +7 ...
constexpr int CROUCH_11_HEIGHT = 30;  // ... and +8 more, so the feet stay put

// Pose numbers as the engine uses them.
constexpr int POSE_CROUCH = 5, POSE_AIR = 6, POSE_AIR_FIRE = 7, POSE_FIRE_1 = 8, POSE_FIRE_2 = 9,
              POSE_STAND = 10, POSE_CROUCHED = 11, POSE_CROUCHED_FIRE = 12, POSE_HIT_1 = 13,
              POSE_HIT_2 = 14, POSE_DEAD = 15, POSE_TUMBLE = 16, POSE_SINK = 17, POSE_SUNK = 18;

// "dorin1.pcx" .. "dorin18.pcx".
inline std::string pose_name(int pose) { return datagen::numbered_name("dorin", pose); }

// Pose 1..18, finished (outlined and checked).
datagen::Canvas draw_pose(int pose);

}  // namespace hero
