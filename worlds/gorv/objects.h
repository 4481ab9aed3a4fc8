// Gorv's creatures, boss and escape craft (objects.cpp implements engine::update_world_objects):
// the kinds its stage rows use, one slot's behaviour and removal without the contact step, and
// the game's closing (closing.cpp).
#pragma once

#include <cstdint>

namespace gorv {

enum Kind : int16_t {
  WALKER = 1,
  HEART = 2,
  CRAFT = 3,
  ROBOT = 5,
  MISSILE = 6,
  SHOT = 7,
};

// The walker's images: walking 1..4, the attack 5..8, the regeneration 9..14; the heart's
// 15..16, the shot 17.
constexpr int16_t WALK_FIRST = 1, WALK_LAST = 4;
constexpr int16_t HEART_FIRST = 15, HEART_LAST = 16;
constexpr int16_t SHOT_FRAME = 17;
// A walker's shot flies in the slot four after its own.
constexpr int16_t SHOT_SLOT_OFFSET = 4;
// The robot's slot is marked so once it has gone (the craft's signal).
constexpr int16_t ROBOT_GONE = 99;
// The boss stage's scenery set holds the closing's pictures: 1..3 keyed frames at the left, 4
// and 5 opaque pieces of the hall.
constexpr const char* CLOSING_PREFIX = "belmar";
constexpr int16_t CLOSING_FRAMES = 3, HATCH_PICTURE = 4, ROOF_PICTURE = 5;
// The 16-colour edition's hall backgrounds in the boss library, which hold those pieces: the
// hall with its roof open once the robot has gone, and the hall of the closing.
constexpr const char* OPEN_HALL_BACKGROUND = "clnbkg1.pcx";
constexpr const char* CLOSING_BACKGROUND = "clnbkg2.pcx";

// The kind's behaviour for the slot, then its removal when it has left the screen.
void update_object(int16_t slot);

// The stage background replaced by a picture of the stage's library (the boss library in the
// hall).
void replace_background(const char* picture);
// The open roof (scenery picture 5) into the work buffer at its place (106, 8), opaque; in the
// 16-colour edition nothing: the roof is in the hall's background.
void draw_open_roof();
// The hall made ready for the closing: in the 16-colour edition its background becomes
// "clnbkg2.pcx" and the closing's three keyed frames are loaded (into the scenery set, freed
// with it); in the 256-colour edition the stage loaded them all and nothing changes.
void prepare_closing_hall();
// The game's closing: the hero by the craft's landing place, the three frames of the scene,
// his walk and his rest; then the game-end code written and text mode. Never returns.
[[noreturn]] void run_closing_sequence();

}  // namespace gorv
