// Steps the scenes share (intro, title and game-end pages, credits, ship story, world-6 end):
// the display type their pictures are shown in, a library picture shown through a screen
// transition, and a loaded sample heard to its end.
#pragma once

#include <cstdint>

namespace scenes {

// The transitions the page scenes use (the add-on's effect numbers) and their direction mode.
constexpr int16_t FX_SPLIT = 1, FX_CRUSH = 2, FX_RANDOM = 9;
constexpr int16_t FX_MODE_PLAIN = 0, FX_MODE_SIDES = 2;

// The scenes' display type: 320 x 200 x 256 (kit 3.56's type 8), in the 16-colour edition
// 320 x 200 x 16 (kit 4.00's type 2).
int16_t scene_display_type();

// Select the effect and the step, load the picture into a new buffer, show it with its top-left
// corner at screen (x, y) and free the buffer: kit 3.56's transition add-on, which only the
// 256-colour edition has (the 16-colour scenes show their pictures without transitions). The
// delay stays as it was set. Nothing is tested: a missing picture shows nothing.
void show_image_with_effect(const char* library, const char* image, int16_t x, int16_t y,
                            int16_t step, int16_t effect, int16_t mode);

// Start the sample when the driver is idle and wait until it has ended.
void play_sample_to_end(const uint8_t* sample);

}  // namespace scenes
