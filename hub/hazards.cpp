#include "hub/hazards.h"

#include <algorithm>

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/edition.h"
#include "common/library_names.h"
#include "common/picture_files.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "hub/hub_main.h"
#include "hub/hub_state.h"

namespace hub {
namespace {

constexpr int16_t SIGHTS_HALF_WIDTH = 22, SIGHTS_HALF_HEIGHT = 13;  // the box a shot hits in
constexpr int16_t BOLT_LAST_FRAME = 11;
constexpr int16_t BOLT_HITS_AFTER = 8;  // bolt frames 9..11 reach the sights
constexpr int16_t BOLT_WIDTH = 17, BOLT_HEIGHT = 7, BOLT_STRIDE = 18;  // each bolt's picture
constexpr int16_t SWOOP_CLIMB = 20;

void draw_centred(const HubImage& img, int16_t x, int16_t y, int16_t direction) {
  if (!img.buffer) return;
  draw::sprite(img.buffer, centred_span(img.width), centred_span(img.height), x - img.width / 2,
               y - img.height / 2, img.width, 1, direction);
}

// The shot, the picture or the explosion of one slot.
void finish_hazard_step(int i) {
  // The shot is tested before drawing, so a hit shows its first explosion picture in the same
  // step. While bolt frames 9 to 11 last, a hazard still in the box is set back to that picture.
  // The slot stays active, and so keeps flying, until the counter has passed the last picture.
  HubState& h = hub();
  if (h.bolt_frame > BOLT_HITS_AFTER && h.hazard_active[i] == 1 &&
      h.aim_x - SIGHTS_HALF_WIDTH < h.hazard_x[i] && h.hazard_x[i] < h.aim_x + SIGHTS_HALF_WIDTH &&
      h.aim_y - SIGHTS_HALF_HEIGHT < h.hazard_y[i] && h.hazard_y[i] < h.aim_y + SIGHTS_HALF_HEIGHT)
    h.hazard_explosion[i] = 1;
  if (h.hazard_active[i] == 1 && h.hazard_explosion[i] == 0 && h.hazard_image[i] >= 1 &&
      h.hazard_image[i] <= HAZARD_IMAGES)
    draw_centred(h.hazard_images[h.hazard_image[i]], h.hazard_x[i], h.hazard_y[i],
                 h.hazard_direction[i]);
  if (h.hazard_explosion[i] >= 1) {
    if (h.hazard_explosion[i] > EXPLOSION_IMAGES) {
      h.hazard_active[i] = 0;
      h.hazard_explosion[i] = 0;
    } else {
      draw_centred(h.explosion_images[h.hazard_explosion[i]], h.hazard_x[i], h.hazard_y[i], 1);
      ++h.hazard_explosion[i];
    }
  }
}

// The hazard's pictures a stage loads: its count, in the 16-colour edition with their left
// twins after them (the kit draws no mirror, so a hazard right of the middle is drawn from its
// twin as the 256-colour edition mirrors it).
int hazard_pictures() {
  const int count = std::min<int>(hub().hazard_image_count, HAZARD_IMAGES);
  return game::ega() ? 2 * count : count;
}

}  // namespace

void load_hazard_images() {
  HubState& h = hub();
  char name[NAME_BUFFER];
  const int pictures = hazard_pictures();
  for (int n = 1; n <= pictures; ++n) {
    image_name(name, h.hazard_prefix, n, ".pcx");
    load_hub_image(h.hazard_images[n], h.hazard_library, name);
  }
  for (int n = 1; game::ega() && n <= pictures / 2; ++n)
    draw::set_twin(h.hazard_images[n].buffer, h.hazard_images[n + pictures / 2].buffer);
  for (int n = 1; n <= EXPLOSION_IMAGES; ++n) {
    image_name(name, "spexp", n, ".pcx");
    load_hub_image(h.explosion_images[n], BRIDGE_LIBRARY, name);
  }
  for (int i = 1; i <= EXPLOSION_COUNTERS; ++i) h.hazard_explosion[i] = 0;
}

void free_hazard_images() {
  HubState& h = hub();
  for (int n = 1; n <= hazard_pictures(); ++n) free_hub_image(h.hazard_images[n]);
  for (int n = 1; n <= EXPLOSION_IMAGES; ++n) free_hub_image(h.explosion_images[n]);
}

void start_hazard(int i) {
  HubState& h = hub();
  h.hazard_active[i] = 1;
  h.hazard_image[i] = 1;
  // The pictures form sets of hazard_group, one of which is picked at random: 12 pictures in
  // groups of 4 start at picture 1, 5 or 9. Group 0 starts at picture 1.
  if (h.hazard_group != 0) {
    const int16_t groups = static_cast<int16_t>(h.hazard_image_count / h.hazard_group);
    int16_t k = game::random_upto(groups);
    if (k == groups) --k;  // rand() = 32767 counts as the last group
    h.hazard_image[i] = static_cast<int16_t>(1 + h.hazard_group * k);
  }
  switch (h.hazard_behaviour[i]) {
    case HAZARD_APPROACH:
      h.hazard_x[i] = static_cast<int16_t>(85 + game::random_upto(150));
      h.hazard_y[i] = static_cast<int16_t>(75 + game::random_upto(20));
      h.hazard_timer[i] = static_cast<int16_t>(15 - h.hazard_group);
      break;
    case HAZARD_BURST:
      h.hazard_x[i] = static_cast<int16_t>(155 + game::random_upto(10));
      h.hazard_y[i] = static_cast<int16_t>(80 + game::random_upto(10));
      h.hazard_timer[i] = 30;
      break;
    default:  // HAZARD_SWOOP
      h.hazard_x[i] = static_cast<int16_t>(135 + game::random_upto(150));
      h.hazard_y[i] = static_cast<int16_t>(70 + game::random_upto(30));
      h.hazard_timer[i] = 10;
      break;
  }
  h.hazard_stage[i] = 1;
  h.hazard_ticks[i] = 0;
  h.hazard_direction[i] = 2;
  // Outward or standing.
  h.hazard_dx[i] = h.hazard_x[i] > 160 ? game::random_upto(2)
                                       : static_cast<int16_t>(game::random_upto(2) - 2);
  // random_upto reaches its argument only at the top rand() value, so random_upto(1) is nearly
  // always 0. Hazards other than swoops thus mostly keep their height below row 85 and rise by 1 a
  // frame elsewhere.
  if (h.hazard_behaviour[i] == HAZARD_SWOOP)
    h.hazard_dy[i] = h.hazard_y[i] > 84 ? game::random_upto(2)
                                        : static_cast<int16_t>(game::random_upto(2) - 2);
  else
    h.hazard_dy[i] = h.hazard_y[i] > 85 ? game::random_upto(1)
                                        : static_cast<int16_t>(game::random_upto(1) - 1);
}

void set_hub_palette(const uint8_t* palette) { draw::set_palette(palette); }

void read_hit_palette() {
  draw::read_palette(game::MISC_LIBRARY, HIT_PALETTE_PICTURE, hub().hit_palette);
}

void hazard_hits_ship(int i, int16_t damage_factor) {
  (void)i;
  HubState& h = hub();
  // The flash lasts as long as the playing sample (usually the hum) still needs to end.
  set_hub_palette(h.hit_palette);
  flush_keyboard();
  svc::wait_sample_end();
  svc::play_sample_if_idle(h.samples[SAMPLE_HIT]);
  flush_keyboard();
  set_hub_palette(svc::palette_buffer);
  h.shield -= damage_factor * h.record.difficulty;
}

void fly_hazard(int i) {
  HubState& h = hub();
  // Steering pushes the hazards by half the turn rates.
  h.hazard_x[i] += h.hazard_dx[i] + h.turn_x / 2;
  h.hazard_y[i] += h.hazard_dy[i] + h.turn_y / 2;
  // Out of the view it is freed, but it still finishes this step (and may still hit).
  if (h.hazard_x[i] > 315 || h.hazard_x[i] < 0 || h.hazard_y[i] < 0 || h.hazard_y[i] > 199)
    h.hazard_active[i] = 0;
  ++h.hazard_ticks[i];
  h.hazard_direction[i] = h.hazard_x[i] > 160 ? -2 : 2;
  if (h.hazard_ticks[i] <= h.hazard_timer[i]) return;
  ++h.hazard_stage[i];
  ++h.hazard_image[i];
  h.hazard_ticks[i] = 0;
  h.hazard_timer[i] -= h.hazard_behaviour[i] == HAZARD_APPROACH ? 1 : 3;
  switch (h.hazard_behaviour[i]) {
    case HAZARD_APPROACH:
      if (h.hazard_group != 0 && h.hazard_stage[i] > h.hazard_group) {
        hazard_hits_ship(i, 1);
        h.hazard_active[i] = 0;
      }
      break;
    case HAZARD_BURST:
      if (h.hazard_stage[i] > 5) {
        hazard_hits_ship(i, 1);
        h.hazard_active[i] = 0;
      }
      break;
    case HAZARD_SWOOP:
      if (h.hazard_stage[i] == 6) {
        h.hazard_y[i] -= SWOOP_CLIMB;
      } else if (h.hazard_stage[i] == 7) {
        hazard_hits_ship(i, 2);  // it stays and climbs away
      } else if (h.hazard_stage[i] > 7) {
        h.hazard_y[i] -= SWOOP_CLIMB;
        h.hazard_image[i] = 7;
      }
      break;
    default:
      break;
  }
}

void update_hazards() {
  HubState& h = hub();
  for (int i = 1; i <= h.hazard_slot_count && i <= HAZARD_SLOTS; ++i) {
    // A slot that starts this frame only shows itself; it flies from the next.
    if (h.hazard_active[i] == 0) {
      // About a 4 in 100 chance per frame for each empty slot.
      if (game::random_upto(100) > 95) start_hazard(i);
    } else {
      fly_hazard(i);
    }
    finish_hazard_step(i);
  }
}

void animate_laser_bolts() {
  HubState& h = hub();
  if (h.bolt_frame == 0) {
    h.left_bolt_x = 0;
    h.left_bolt_y = 112;
    h.right_bolt_x = 309;
    h.right_bolt_y = 112;
    h.bolt_frame = 1;
  } else {
    // The steps follow the aim point as it moves.
    h.left_bolt_x += h.aim_x / 10;
    h.right_bolt_x -= (319 - h.aim_x) / 10;
    const int16_t rise = static_cast<int16_t>((117 - h.aim_y) / 10);
    h.left_bolt_y -= rise;
    h.right_bolt_y -= rise;
    if (++h.bolt_frame > BOLT_LAST_FRAME) {
      h.fire_flag = 0;
      h.bolt_frame = 0;
    }
  }
  if (!h.fire_flag) return;
  if (h.bolt_left)
    draw::sprite(h.bolt_left, BOLT_WIDTH, BOLT_HEIGHT, h.left_bolt_x, h.left_bolt_y, BOLT_STRIDE, 1,
                 1);
  if (h.bolt_right)
    draw::sprite(h.bolt_right, BOLT_WIDTH, BOLT_HEIGHT, h.right_bolt_x, h.right_bolt_y, BOLT_STRIDE,
                 1, 1);
}

}  // namespace hub
