#include "hub/console.h"

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "hub/hub_state.h"
#include "platform/machine/video.h"

namespace hub {
namespace {

// Each light as the 256-colour edition draws it (a picture of "./insts.kvd") and as the
// 16-colour one does (a block of plain colour). Row 0 is the black bar that blanks a gauge or a
// moving light.
struct LightLook {
  const char* picture;
  uint8_t colour;
};
constexpr LightLook LIGHTS[CONSOLE_LIGHTS + 1] = {
    {"bbar.pcx", 0},  {"lgt1r.pcx", 4},  {"lgt1g.pcx", 2},  {"lgt1b.pcx", 1},
    {"lgt1y.pcx", 14}, {"lgt1lb.pcx", 9}, {"lgt1o.pcx", 6}};
constexpr int BLACK_BAR = 0;
constexpr int16_t LIGHT_1_START = 125, LIGHT_1_END = 68;  // moves left 7 a frame
constexpr int16_t LIGHT_2_START = 190, LIGHT_2_END = 248; // moves right 7 a frame
constexpr int16_t MOVING_LIGHT_Y = 158;
constexpr int16_t FUEL_START = 250, FUEL_FRAMES = 100, SHIELD_FULL = 10;

// Light `light` (or the black bar) over the screen rectangle x1..x2, y1..y2: the picture's
// top-left part copied there, or in the 16-colour edition the rectangle in its colour.
void show_light(int light, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (game::ega()) {
    svc::fill_rect(x1, y1, x2, y2, LIGHTS[light].colour);
    return;
  }
  HubState& h = hub();
  const uint8_t* buffer = light == BLACK_BAR ? h.black_bar : h.console_light[light];
  if (buffer) draw::show_buffer(buffer, 0, 0, x1, y1, x2, y2);
}

// The bar blanked, then segments 1..n lit from the bottom up.
void draw_gauge(int16_t x, int n, int light) {
  show_light(BLACK_BAR, x, GAUGE_TOP, static_cast<int16_t>(x + 2), GAUGE_BOTTOM);
  for (int i = 1; i <= n; ++i)
    show_light(light, x, static_cast<int16_t>(154 - 2 * i), static_cast<int16_t>(x + 2),
               static_cast<int16_t>(155 - 2 * i));
}

// Where a destination's panel pictures go, by edition.
struct PanelPlace {
  int16_t vga_x, ega_x, y;
};
constexpr PanelPlace PANEL_PICTURE = {59, 64, 12};
constexpr const char* TEXT_PANELS[4] = {"txt1.pcx", "txt2.pcx", "txt3.pcx", "txt4.pcx"};
constexpr PanelPlace TEXT_PANEL_PLACES[4] = {{127, 128, 9}, {69, 72, 135}, {189, 192, 135},
                                             {129, 129, 170}};

}  // namespace

void load_console_images() {
  HubState& h = hub();
  // The 16-colour console has no light pictures.
  if (!game::ega()) {
    for (int n = 1; n <= CONSOLE_LIGHTS; ++n)
      h.console_light[n] = load_fixed_image("./insts.kvd", LIGHTS[n].picture, 3, 2);
    h.black_bar = load_fixed_image("./insts.kvd", LIGHTS[BLACK_BAR].picture, 3, 24);
  }
  h.bolt_left = load_fixed_image(BRIDGE_LIBRARY, "left.pcx", 17, 7, true);
  h.bolt_right = load_fixed_image(BRIDGE_LIBRARY, "right.pcx", 17, 7, true);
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
    show_light(BLACK_BAR, h.moving_light_x[m], h.moving_light_y[m],
         static_cast<int16_t>(h.moving_light_x[m] + 2), static_cast<int16_t>(h.moving_light_y[m] + 1));
  h.moving_light_x[1] -= 7;
  if (h.moving_light_x[1] < LIGHT_1_END) h.moving_light_x[1] = LIGHT_1_START;
  h.moving_light_x[2] += 7;
  if (h.moving_light_x[2] > LIGHT_2_END) h.moving_light_x[2] = LIGHT_2_START;
  for (int m = 1; m <= 2; ++m)
    show_light(LIGHT_YELLOW, h.moving_light_x[m], h.moving_light_y[m],
               static_cast<int16_t>(h.moving_light_x[m] + 2),
               static_cast<int16_t>(h.moving_light_y[m] + 1));
  // The columns are never blanked: the low segments are repainted every frame, the high ones
  // keep older colours, so they flicker most at the bottom.
  for (int j = 1; j <= 5; ++j) {
    const int16_t x = static_cast<int16_t>(40 + 2 * j);
    for (int k = 1;; ++k) {
      if (game::random_upto(10) < k) break;
      const int light = 1 + game::random_upto(5);
      show_light(light, x, static_cast<int16_t>(154 - 2 * k), static_cast<int16_t>(x + 1),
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

int16_t energy_per_emptied_shield() { return game::by_edition<int16_t>(5, 1); }

void take_energy_for_emptied_shield() {
  HubState& h = hub();
  h.record.energy -= energy_per_emptied_shield();
  // The 16-colour edition never restores the energy nor ends the flight for it: it may fall
  // below 0.
  if (h.record.energy <= 0 && !game::ega()) {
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
  // The fill counts words, so right itself is not cleared: 125 to 263 gives 69 words, columns 125
  // to 262. The bottom row is included.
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

int16_t panel_x(int panel) {
  const PanelPlace& p = panel == 0 ? PANEL_PICTURE : TEXT_PANEL_PLACES[panel - 1];
  return game::by_edition(p.vga_x, p.ega_x);
}

int16_t panel_y(int panel) {
  return panel == 0 ? PANEL_PICTURE.y : TEXT_PANEL_PLACES[panel - 1].y;
}

void show_destination_panels(const char* library, const char* panel_image) {
  // The 16-colour edition shows the whole bridge again instead of clearing the text panels.
  if (game::ega())
    draw::show_picture(BRIDGE_LIBRARY, BRIDGE_PICTURE, 0, 0);
  else
    clear_text_panels();
  draw::show_picture(library, panel_image, panel_x(0), panel_y(0));
  for (int t = 1; t <= 4; ++t)
    draw::show_picture(library, TEXT_PANELS[t - 1], panel_x(t), panel_y(t));
}

}  // namespace hub
