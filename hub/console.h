// The bridge console below the view: two moving lights, five flickering light columns, the fuel,
// shield and energy gauges, the energy rule when the shield is emptied, and the destination's
// text panels. Everything here goes straight onto the screen: small pictures, or in the
// 16-colour edition blocks of plain colour.
#pragma once

#include <cstdint>

namespace hub {

// Gauge columns and the bar they share (screen pixels).
constexpr int16_t FUEL_GAUGE_X = 266, SHIELD_GAUGE_X = 270, ENERGY_GAUGE_X = 274;
constexpr int16_t GAUGE_TOP = 133, GAUGE_BOTTOM = 154;
enum ConsoleLight : int { LIGHT_RED = 1, LIGHT_GREEN, LIGHT_BLUE, LIGHT_YELLOW, LIGHT_LIGHT_BLUE, LIGHT_ORANGE };

// Loads the six lights, the black bar and the two laser bolts; the lights, fuel, shield and
// laser fire take their start values.
void load_console_images();
void free_console_images();
void animate_console_lights();
void draw_fuel_gauge();
void draw_energy_gauge();
void tick_fuel();
// The energy rule for a shield below 0, then the shield gauge.
void update_shield_gauge();
// What an emptied shield costs: 5 energy; energy used up is restored to its maximum and ends
// the flight (the launcher then starts the same hub stage again). In the 16-colour edition it
// costs 1, and the energy is never restored and never ends the flight (it may fall below 0).
void take_energy_for_emptied_shield();
int16_t energy_per_emptied_shield();
void clear_screen_rect(int16_t left, int16_t top, int16_t right, int16_t bottom);
void clear_text_panels();
// The panel picture (panel 0) and the texts "txt1.pcx" .. "txt4.pcx" (panels 1..4) of the
// library at their places, after the text panels are cleared (in the 16-colour edition after
// the whole bridge picture is shown again).
void show_destination_panels(const char* library, const char* panel_image);
// A panel's top-left corner on the screen: the picture at x 59 (64 in the 16-colour edition),
// the texts at x 127, 69, 189, 129 (128, 72, 192, 129).
int16_t panel_x(int panel);
int16_t panel_y(int panel);

}  // namespace hub
