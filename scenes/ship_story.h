// The ship story: the ship turns on the screen, one image per playing of its short ship sound,
// stops on a chosen image, the spoken story line plays and a text panel appears under the
// ship; four passes, then a closing picture through a transition from both sides. A waiting
// key shortens the story but is never read.
#pragma once

#include <cstdint>

namespace scenes {

constexpr const char* SHIP_LIBRARY = "./ship1r.kvd";
constexpr int SHIP_IMAGES = 12;
constexpr int16_t SHIP_X = 39, SHIP_Y = 27;
constexpr int16_t PANEL_X = 35, PANEL_Y = 162;
constexpr int SHIP_PASSES = 4;
constexpr int SHIP_PASS_STEPS = 24;   // steps a pass takes before it turns on to its stop image
constexpr unsigned SHIP_PAUSE_S = 5;
constexpr int16_t SHIP_CLOSING_DELAY = 2;  // add-on delay units between the closing steps

struct ShipPass {
  int16_t stop;       // the index after the image the ship stops on
  const char* panel;  // the text shown under it
};
extern const ShipPass SHIP_PASS_TABLE[SHIP_PASSES];

struct ShipStoryState {
  uint8_t* story_sample = nullptr;  // "sss", the spoken line
  uint8_t* ship_sample = nullptr;   // "ssss", one step of the ship
  uint8_t* images[SHIP_IMAGES + 1] = {};  // slots 1..12
  int16_t widths[SHIP_IMAGES + 1] = {};
  int16_t heights[SHIP_IMAGES + 1] = {};
  int16_t index = 1;  // the ship image shown next, 1..12
  char name[16] = {};
};
ShipStoryState& ship_story_state();

void load_ship_images();
void free_ship_images();
void animate_ship_steps(int16_t count);
void animate_ship_until(int16_t stop);
void play_story_sample();
void play_ship_story();
int ship_story_main();

}  // namespace scenes
