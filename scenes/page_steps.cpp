/*
 * Short steps over the drawing layer, the kit and the sample services, keeping no state but the
 * shared svc::kit_result.
 */
#include "scenes/page_steps.h"

#include "common/picture_files.h"
#include "common/services.h"
#include "platform/kit/fx.h"
#include "platform/kit/kit.h"

namespace scenes {

int16_t scene_display_type() {
  return draw::display_type();
}

void show_image_with_effect(const char* library, const char* image, int16_t x, int16_t y,
                            int16_t step, int16_t effect, int16_t mode) {
  // Null beforehand, so that a load that sets no buffer is caught by the test below.
  uint8_t* buffer = nullptr;
  svc::kit_result = kit::fx_set_effect(effect);
  svc::kit_result = kit::fx_set_step(step);
  svc::kit_result = kit::fx_load_library_image(kit::BUFFER_KIND_CONVENTIONAL, &buffer, library, image);
  // A picture that could not be loaded leaves no buffer: then nothing is shown.
  if (buffer == nullptr) return;
  svc::kit_result = kit::fx_show_buffer(buffer, x, y, mode);
  // Overwrites the show's result: afterwards svc::kit_result tells only of the free.
  svc::kit_result = kit::fx_free_buffer(buffer);
}

void play_sample_to_end(const uint8_t* sample) {
  // With another sample still playing this one is skipped, and the wait covers the earlier sound.
  svc::play_sample_if_idle(sample);
  svc::wait_sample_end();
}

}  // namespace scenes
