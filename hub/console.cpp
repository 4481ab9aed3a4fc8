#include "hub/console.h"

#include "common/random_numbers.h"
#include "common/services.h"
#include "hub/hub_state.h"
#include "platform/kit/kit.h"
#include "platform/machine/video.h"

namespace hub {
namespace {

constexpr const char* LIGHT_NAMES[CONSOLE_LIGHTS + 1] = {
    nullptr, "lgt1r.pcx", "lgt1g.pcx", "lgt1b.pcx", "lgt1y.pcx", "lgt1lb.pcx", "lgt1o.pcx"};
constexpr int16_t LIGHT_1_START = 125, LIGHT_1_END = 68;  // moves left 7 a frame
constexpr int16_t LIGHT_2_START = 190, LIGHT_2_END = 248; // moves right 7 a frame
constexpr int16_t MOVING_LIGHT_Y = 158;
constexpr int16_t FUEL_START = 250, FUEL_FRAMES = 100, SHIELD_FULL = 10;
constexpr int16_t ENERGY_PER_EMPTIED_SHIELD = 5;

void show(const uint8_t* buffer, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (buffer) svc::kit_result = kit::pcx_show_buffer_rect(buffer, 0, 0, x1, y1, x2, y2, 0);
}

// The bar blanked, then segments 1..n lit from the bottom up.
void draw_gauge(int16_t x, int n, int light) {
  HubState& h = hub();
  show(h.black_bar, x, GAUGE_TOP, static_cast<int16_t>(x + 2), GAUGE_BOTTOM);
  for (int i = 1; i <= n; ++i)
    show(h.console_light[light], x, static_cast<int16_t>(154 - 2 * i), static_cast<int16_t>(x + 2),
         static_cast<int16_t>(155 - 2 * i));
}

}  // namespace

void load_console_images() {
  HubState& h = hub();
  for (int n = 1; n <= CONSOLE_LIGHTS; ++n)
    h.console_light[n] = load_fixed_image("./insts.kvd", LIGHT_NAMES[n], 3, 2);
  h.black_bar = load_fixed_image("./insts.kvd", "bbar.pcx", 3, 24);
  h.bolt_left = load_fixed_image("./bridge.kvd", "left.pcx", 17, 7);
  h.bolt_right = load_fixed_image("./bridge.kvd", "right.pcx", 17, 7);
  h.moving_light_x[1] = LIGHT_1_START;
  h.moving_light_x[2] = LIGHT_2_START;
  h.moving_light_y[1] = h.moving_light_y[2] = MOVING_LIGHT_Y;
  h.fuel_ticks = 0;
  h.fuel = FUEL_START;
  h.shield = SHIELD_FULL;
  h.fire_flag = 0;
  h.bolt_frame = 0;
}

// The bolt pictures stay until the program ends.
void free_console_images() {
  HubState& h = hub();
  for (int n = 1; n <= CONSOLE_LIGHTS; ++n) free_fixed_image(h.console_light[n]);
  free_fixed_image(h.black_bar);
}

void animate_console_lights() {
  HubState& h = hub();
  for (int m = 1; m <= 2; ++m)
    show(h.black_bar, h.moving_light_x[m], h.moving_light_y[m],
         static_cast<int16_t>(h.moving_light_x[m] + 2), static_cast<int16_t>(h.moving_light_y[m] + 1));
  h.moving_light_x[1] -= 7;
  if (h.moving_light_x[1] < LIGHT_1_END) h.moving_light_x[1] = LIGHT_1_START;
  h.moving_light_x[2] += 7;
  if (h.moving_light_x[2] > LIGHT_2_END) h.moving_light_x[2] = LIGHT_2_START;
  for (int m = 1; m <= 2; ++m)
    show(h.console_light[LIGHT_YELLOW], h.moving_light_x[m], h.moving_light_y[m],
         static_cast<int16_t>(h.moving_light_x[m] + 2), static_cast<int16_t>(h.moving_light_y[m] + 1));
  // The columns are never blanked: the low segments are repainted every frame, the high ones
  // keep older colours, so they flicker most at the bottom.
  for (int j = 1; j <= 5; ++j) {
    const int16_t x = static_cast<int16_t>(40 + 2 * j);
    for (int k = 1;; ++k) {
      if (game::random_upto(10) < k) break;
      const int light = 1 + game::random_upto(5);
      show(h.console_light[light], x, static_cast<int16_t>(154 - 2 * k), static_cast<int16_t>(x + 1),
           static_cast<int16_t>(155 - 2 * k));
    }
  }
}

void draw_fuel_gauge() { draw_gauge(FUEL_GAUGE_X, hub().fuel / 25, LIGHT_BLUE); }
void draw_energy_gauge() { draw_gauge(ENERGY_GAUGE_X, hub().record.energy / 25, LIGHT_RED); }

void tick_fuel() {
  HubState& h = hub();
  if (++h.fuel_ticks > FUEL_FRAMES) {
    --h.fuel;
    h.fuel_ticks = 0;
    if (h.fuel < 1) h.fuel = 1;
    draw_fuel_gauge();
  }
}

void take_energy_for_emptied_shield() {
  HubState& h = hub();
  h.record.energy -= ENERGY_PER_EMPTIED_SHIELD;
  if (h.record.energy <= 0) {
    h.record.energy = h.record.energy_max;
    h.hub_done = 1;
  } else {
    h.shield = SHIELD_FULL;
  }
}

void update_shield_gauge() {
  HubState& h = hub();
  if (h.shield < 0) take_energy_for_emptied_shield();
  draw_gauge(SHIELD_GAUGE_X, h.shield, LIGHT_YELLOW);  // a shield still below 0 shows nothing
}

void clear_screen_rect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  for (int row = top; row <= bottom; ++row)
    svc::fill_words(pc::vga_memory(), static_cast<uint16_t>(row * 320 + left), 0,
                    static_cast<uint16_t>((right - left) / 2));
}

void clear_text_panels() {
  clear_screen_rect(125, 9, 263, 33);
  clear_screen_rect(67, 133, 130, 154);
  clear_screen_rect(187, 133, 249, 154);
  clear_screen_rect(127, 168, 189, 190);
}

void show_destination_panels(const char* library, const char* panel_image) {
  clear_text_panels();
  svc::kit_result = kit::pcx_show_library_image(library, panel_image, 59, 12, 0);
  svc::kit_result = kit::pcx_show_library_image(library, "txt1.pcx", 127, 9, 0);
  svc::kit_result = kit::pcx_show_library_image(library, "txt2.pcx", 69, 135, 0);
  svc::kit_result = kit::pcx_show_library_image(library, "txt3.pcx", 189, 135, 0);
  svc::kit_result = kit::pcx_show_library_image(library, "txt4.pcx", 129, 170, 0);
}

}  // namespace hub
