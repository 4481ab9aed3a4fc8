// "misc.kvd", the pictures every level shares, in three parts of their own recipe files: the
// head-up display (misc_hud.cpp: the border and what is shown straight onto it), the pick-ups
// and shots (misc_items.cpp) and the explosions and flames (misc_effects.cpp). A world whose
// pictures belong there adds a part from its own folder.
#pragma once

#include <vector>

#include "data/gen/canvas.h"
#include "data/gen/recipes.h"

namespace misc {

// Where the engine draws onto the border (screen pixels, inclusive).
constexpr int WINDOW_LEFT = 30, WINDOW_TOP = 30, WINDOW_RIGHT = 291, WINDOW_BOTTOM = 169;
constexpr int ENERGY_X = 35, ENERGY_LAST_X = 288, ENERGY_Y = 4, BAR_ROWS = 4;
constexpr int AMMO_Y = 14;
constexpr int BOMBS_X = 35, SALT_X = 123, MISSILES_X = 210, AMMO_TRACK_PIXELS = 76;
constexpr int MAP_X = 42, MAP_Y = 176, MAP_WIDTH = 41, MAP_HEIGHT = 21;
constexpr int POD_LEFT_X = 6, POD_RIGHT_X = 302, POD_FIRST_Y = 35, POD_STEP_Y = 23;
constexpr int POD_WIDTH = 16, POD_HEIGHT = 20;
constexpr int ICON_WIDTH = 20, ICON_HEIGHT = 11;
constexpr int ICON_X[2] = {89, 111}, ICON_Y[2] = {175, 187};
constexpr int PANEL_X = 137, PANEL_Y = 175, PANEL_WIDTH = 160, PANEL_HEIGHT = 25;

// The whole border, "brdr1.pcx".
datagen::Canvas border();
// The steel strip with the bar tracks and their marks, rows 0 .. height - 1 of a 320-wide
// picture (the border's top, and the top of the boss stages' pictures).
void draw_status_strip(datagen::Canvas& c, int height);
// The empty info panel as the border holds it ("bltxt.pcx"); the descriptions are set on it.
datagen::Canvas info_panel();

}  // namespace misc
