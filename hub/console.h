// The bridge console below the view: two moving lights, five flickering light columns, the fuel,
// shield and energy gauges, the energy rule when the shield is emptied, and the destination's
// text panels. Everything here goes straight onto the screen.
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
// the flight (the launcher then starts the same hub stage again).
void take_energy_for_emptied_shield();
void clear_screen_rect(int16_t left, int16_t top, int16_t right, int16_t bottom);
void clear_text_panels();
void show_destination_panels(const char* library, const char* panel_image);

}  // namespace hub
