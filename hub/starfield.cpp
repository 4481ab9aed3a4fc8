#include "hub/starfield.h"

#include <algorithm>

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/edition.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "hub/hub_state.h"

namespace hub {
namespace {

constexpr int16_t CENTRE_X = 160, CENTRE_Y = 85;  // the dots drift away from here
constexpr int16_t X_DRIFT_DIVISOR = 35, Y_DRIFT_DIVISOR = 15;
constexpr int16_t AIM_START_X = 165, AIM_START_Y = 85;
constexpr int16_t DOT_SCATTER_TOP = 53;  // a scattered dot's y is 53 + 0..65

// The stage table's dot colours are colours of the flight palette (the bridge picture's 256);
// the 16-colour edition draws each as the nearest of the bridge's 16 colours.
struct EgaDotColour {
  int16_t vga_colour;
  uint8_t ega_entry;
};
constexpr EgaDotColour EGA_DOT_COLOURS[] = {
    {198, 15}, {209, 7},  {19, 15},  {43, 15},  {4, 7},
    {3, 15},   {255, 15}, {254, 15}, {100, 15}, {50, 7},
};
// Any other number (the colour the hyperspace hole picks at random) as the card takes it.
constexpr uint8_t EGA_ENTRY_BITS = 0x0F;

}  // namespace

// A respawned dot's y is this + 0..66; a dot below the other bound is respawned.
int16_t dot_respawn_top() { return game::by_edition<int16_t>(53, 52); }
int16_t dot_respawn_below() { return game::by_edition<int16_t>(116, 115); }

uint8_t ega_dot_colour(int16_t colour) {
  for (const EgaDotColour& c : EGA_DOT_COLOURS) {
    if (c.vga_colour == colour) return c.ega_entry;
  }
  return static_cast<uint8_t>(colour & EGA_ENTRY_BITS);
}

namespace {

// Steps a coordinate away from the centre by its distance over the divisor, at least 1, so dots
// speed up towards the edges. With centre 160 and divisor 35, 230 becomes 232, while 170 has a
// quotient of 0 and becomes 171. A value on the centre itself moves down by 1, so no dot sticks
// there.
int16_t drift(int16_t v, int16_t centre, int16_t divisor) {
  if (v > centre) {
    const int16_t step = static_cast<int16_t>((v - centre) / divisor);
    return static_cast<int16_t>(v + (step == 0 ? 1 : step));
  }
  const int16_t step = static_cast<int16_t>((centre - v) / divisor);
  return static_cast<int16_t>(v - (step == 0 ? 1 : step));
}

void respawn_dot(int i) {
  HubState& h = hub();
  h.dot_x[i] = game::random_upto(319);
  h.dot_y[i] = static_cast<int16_t>(dot_respawn_top() + game::random_upto(66));
}

// A dot goes into the view picture after its clear: one 16-bit store, its pixel the colour and
// the pixel to its right colour 0; in the 16-colour edition a single pixel.
void plot_dot(int i, int16_t colour) {
  HubState& h = hub();
  const int offset = blit::IMAGE_HEADER_BYTES + h.dot_y[i] * blit::WORK_WIDTH + h.dot_x[i];
  if (game::ega()) {
    svc::put_pixel(h.work_buffer, static_cast<uint16_t>(offset), ega_dot_colour(colour));
    return;
  }
  svc::fill_words(h.work_buffer, static_cast<uint16_t>(offset), static_cast<uint16_t>(colour & 0xFF), 1);
}

}  // namespace

void load_star_images() {
  HubState& h = hub();
  char name[NAME_BUFFER];
  for (int n = 1; n <= STAR_IMAGES; ++n) {
    image_name(name, "stars", n, "v.pcx");
    load_hub_image(h.star_images[n], BRIDGE_LIBRARY, name);
  }
  for (int i = 1; i <= STAR_DOTS; ++i) {
    h.dot_x[i] = game::random_upto(319);
    h.dot_y[i] = static_cast<int16_t>(DOT_SCATTER_TOP + game::random_upto(65));
  }
  for (int s = 1; s <= PASSING_STAR_SLOTS; ++s)
    h.star_x[s] = h.star_y[s] = h.star_dx[s] = h.star_dy[s] = h.star_size[s] = 0;
  h.turn_x = h.turn_y = 0;
  h.star_speed = 3;
  h.aim_x = AIM_START_X;
  h.aim_y = AIM_START_Y;
  h.passing_star_count = 0;
}

void free_star_images() {
  for (int n = 1; n <= STAR_IMAGES; ++n) free_hub_image(hub().star_images[n]);
}

void move_and_draw_star_dots() {
  HubState& h = hub();
  for (int i = 1; i <= DOTS_PER_LAYER; ++i) {
    const int j = DOTS_PER_LAYER + i;  // layer 2's dot i
    if (h.turn_x != 0 || h.turn_y != 0) {
      for (int d : {i, j}) {
        h.dot_x[d] += h.turn_x;
        h.dot_y[d] += 2 * h.turn_y;
      }
    }
    for (int d : {i, j}) {
      h.dot_x[d] = drift(h.dot_x[d], CENTRE_X, X_DRIFT_DIVISOR);
      h.dot_y[d] = drift(h.dot_y[d], CENTRE_Y, Y_DRIFT_DIVISOR);
    }
    // Layer 1 may come up to row 46, layer 2 only to row 53.
    const int16_t below = dot_respawn_below();
    if (h.dot_x[i] > 319 || h.dot_x[i] < 1 || h.dot_y[i] < 46 || h.dot_y[i] > below) respawn_dot(i);
    if (h.dot_x[j] > 319 || h.dot_x[j] < 1 || h.dot_y[j] < 53 || h.dot_y[j] > below) respawn_dot(j);
  }
  svc::fill_words(h.work_buffer,
                  static_cast<uint16_t>(blit::IMAGE_HEADER_BYTES + VIEW_TOP * blit::WORK_WIDTH), 0,
                  static_cast<uint16_t>((VIEW_BOTTOM - VIEW_TOP + 1) * blit::WORK_WIDTH / 2));
  for (int d = DOTS_PER_LAYER + 1; d <= STAR_DOTS; ++d) plot_dot(d, h.dot_colour_2);
  for (int d = 1; d <= DOTS_PER_LAYER; ++d) plot_dot(d, h.dot_colour_1);
}

void spawn_passing_star(int s) {
  HubState& h = hub();
  // Both steps must be non-zero, so every star leaves the aim diagonally. At speed 3, dy is -1..2
  // and dx is -3..3. A speed that allows only zero steps would never end this loop.
  do {
    h.star_dy[s] = static_cast<int16_t>(game::random_upto(h.star_speed) - h.star_speed / 2);
    h.star_dx[s] = static_cast<int16_t>(game::random_upto(static_cast<int16_t>(2 * h.star_speed)) - h.star_speed);
  } while (h.star_dx[s] == 0 || h.star_dy[s] == 0);
  // The offset is a multiple of the step, so a star starts on the side it flies towards: aim 165,
  // dx 2 and a draw of 10 give 185.
  h.star_x[s] = static_cast<int16_t>(h.aim_x + game::random_upto(40) * h.star_dx[s]);
  h.star_y[s] = static_cast<int16_t>(h.aim_y + game::random_upto(2) * h.star_dy[s]);
  h.star_size[s] = 1;
}

void update_starfield() {
  HubState& h = hub();
  move_and_draw_star_dots();
  // The stars come in one a frame until the stage's maximum is reached.
  if (h.passing_star_count < h.passing_star_max && h.passing_star_count < PASSING_STAR_SLOTS) {
    ++h.passing_star_count;
    spawn_passing_star(h.passing_star_count);
  }
  for (int s = 1; s <= h.passing_star_count; ++s) {
    h.star_x[s] += h.star_dx[s];
    h.star_y[s] += h.star_dy[s];
    const bool outer = h.star_x[s] < h.aim_x - 100 || h.star_x[s] > h.aim_x + 100 ||
                       h.star_y[s] < h.aim_y - 25 || h.star_y[s] > h.aim_y + 25;
    const bool middle = h.star_x[s] < h.aim_x - 50 || h.star_x[s] > h.aim_x + 50 ||
                        h.star_y[s] < h.aim_y - 12 || h.star_y[s] > h.aim_y + 12;
    if (outer) {
      if (h.star_size[s] < 3) {
        h.star_dx[s] *= 4;
        h.star_dy[s] *= 2;
      }
      h.star_size[s] = 3;
    } else if (middle) {
      if (h.star_size[s] < 2) {
        h.star_dx[s] *= 2;
        h.star_dy[s] *= 2;
      }
      h.star_size[s] = 2;  // a size-3 star back in the middle zone shrinks, its step kept
    }
    if (h.star_x[s] > 319 || h.star_x[s] < 1 || h.star_y[s] < 46 || h.star_y[s] > 114)
      spawn_passing_star(s);
    const HubImage& img = h.star_images[h.star_size[s]];
    if (!img.buffer) continue;
    draw::sprite_unclipped(img.buffer, img.width, img.height, h.star_x[s], h.star_y[s], img.width,
                           0, 1);
  }
}

// Up turns the field down: the dots climb and the sights sink.
void steer_up() {
  HubState& h = hub();
  // The turn and the aim have separate limits: from rest the turn reaches -6 after six calls,
  // while the aim goes from 85 to 99 in seven and is cut to 100 on the eighth.
  h.turn_y = std::max<int16_t>(static_cast<int16_t>(h.turn_y - 1), -6);
  h.aim_y = std::min<int16_t>(static_cast<int16_t>(h.aim_y + 2), 100);
}
void steer_down() {
  HubState& h = hub();
  h.turn_y = std::min<int16_t>(static_cast<int16_t>(h.turn_y + 1), 6);
  h.aim_y = std::max<int16_t>(static_cast<int16_t>(h.aim_y - 2), 70);
}
void steer_right() {
  HubState& h = hub();
  // The field slides against the steering, so turn_x falls while aim_x rises; aim_x stays within
  // 135..195, 30 either side of its start.
  h.turn_x = std::max<int16_t>(static_cast<int16_t>(h.turn_x - 2), -12);
  h.aim_x = std::min<int16_t>(static_cast<int16_t>(h.aim_x + 4), 195);
}
void steer_left() {
  HubState& h = hub();
  h.turn_x = std::min<int16_t>(static_cast<int16_t>(h.turn_x + 2), 12);
  h.aim_x = std::max<int16_t>(static_cast<int16_t>(h.aim_x - 4), 135);
}

}  // namespace hub
