// The screen-transition add-on: shows an image buffer by one of ten transitions (fx_effects.h)
// with a chosen step and a delay after every step. Settings belong to the program: effect 0,
// step 8, delay 0 at its start.
//
// A delay unit is, uncalibrated, FX_UNCALIBRATED_UNIT_NS of machine time (the time of the
// add-on's 500-turn empty loop); fx_calibrate_delay() counts such loops over 18 BIOS clock
// ticks and makes 100 units last those 18 ticks.
#pragma once

#include <cstdint>

#include "platform/kit/fx_effects.h"
#include "platform/kit/kit.h"

namespace kit {

constexpr int16_t FX_BAD_EFFECT = -1000;
constexpr int16_t FX_BAD_STEP = -1001;
constexpr int16_t FX_BAD_DELAY = -1002;

constexpr int16_t FX_STEP_MIN = 1, FX_STEP_MAX = 64, FX_STEP_DEFAULT = 8;  // pixels
constexpr int16_t FX_DELAY_MAX = 500;                                      // units
constexpr uint64_t FX_UNCALIBRATED_UNIT_NS = 100000;  // one run of the 500-turn empty loop
constexpr uint32_t FX_CALIBRATION_TICKS = 18;         // BIOS ticks the calibration counts over
constexpr uint32_t FX_UNITS_PER_CALIBRATION = 100;    // units in those 18 ticks

// 0..9; 9 also seeds the add-on's random generator from the BIOS tick count.
int16_t fx_set_effect(int16_t effect);
int16_t fx_set_step(int16_t step);
int16_t fx_set_delay(int16_t delay);
// Takes 18 BIOS ticks (and waits while a sample holds the clock still).
int16_t fx_calibrate_delay();
// Header, a buffer of its size (8 bits per pixel: the VGA display type), the picture loaded.
int16_t fx_load_library_image(int16_t kind, uint8_t** out, const char* library, const char* image);
// The whole picture with its top-left corner at screen (x, y) by the chosen effect; `mode`
// selects the effect's variant. Returns when the picture is complete; the screen then shows
// what pcx_show_library_image of the picture at (x, y) shows. Reads no key, keeps the palette.
int16_t fx_show_buffer(const uint8_t* buffer, int16_t x, int16_t y, int16_t mode);
int16_t fx_free_buffer(uint8_t* buffer);

}  // namespace kit
