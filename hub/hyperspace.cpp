/*
 * Plays the passage through the hole. load_hole_images puts the numbered frames and the closing
 * picture into the shared HubState; enter_hyperspace_hole steps hyperspace_frame through them over
 * the moving starfield, then frees them and sets the state for the flight to world 1. The images
 * must therefore be loaded before each run.
 */
#include "hub/hyperspace.h"

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/edition.h"
#include "common/picture_files.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "hub/hub_state.h"
#include "hub/starfield.h"

namespace hub {
namespace {

constexpr const char* HOLE_LIBRARY = "./hyphole.kvd";
constexpr int16_t HYPERSPACE_WIDTH = 320, HYPERSPACE_HEIGHT = 74;
constexpr int FIRST_OPENING_PRESENTS = 25;  // the small opening holds for a moment
constexpr int16_t WORLD1_PLANET_IMAGES = 9;

// The hole's frames are drawn unkeyed (their colour 0 left out); in the 16-colour edition
// through their masks.
uint8_t hole_keyed() { return game::by_edition<uint8_t>(0, 1); }

}  // namespace

void load_hole_images() {
  HubState& h = hub();
  char name[NAME_BUFFER];
  for (int n = 1; n <= HOLE_IMAGES; ++n) {
    image_name(name, "hyp", n, ".pcx");
    load_hub_image(h.hole_images[n], HOLE_LIBRARY, name);
  }
  h.hyperspace_picture = load_fixed_image(HOLE_LIBRARY, "hyp8.pcx", HYPERSPACE_WIDTH, HYPERSPACE_HEIGHT);
}

void free_hole_images() {
  HubState& h = hub();
  for (int n = 1; n <= HOLE_IMAGES; ++n) free_hub_image(h.hole_images[n]);
  free_fixed_image(h.hyperspace_picture);
}

// hyperspace_frame indexes hole_images unchecked, so it must be 1..HOLE_IMAGES here; after the
// loop in enter_hyperspace_hole it stands one past that.
void draw_hole_frame() {
  HubState& h = hub();
  const HubImage& img = h.hole_images[h.hyperspace_frame];
  if (img.buffer)
    draw::sprite(img.buffer, centred_span(img.width) - 2, centred_span(img.height) - 1,
                 h.aim_x - img.width / 2, h.aim_y - img.height / 2, img.width, hole_keyed(), 1);
  present_view();
}

void enter_hyperspace_hole() {
  HubState& h = hub();
  for (h.hyperspace_frame = 1; h.hyperspace_frame <= HOLE_IMAGES; ++h.hyperspace_frame) {
    // The stars move once per hole frame, so they stand still during the 25 presents of the first.
    update_starfield();
    const int presents = h.hyperspace_frame == 1 ? FIRST_OPENING_PRESENTS : 1;
    for (int k = 0; k < presents; ++k) draw_hole_frame();
  }
  // One view of the stars without the hole; it stays up through the wait below if there is no
  // picture.
  update_starfield();
  present_view();
  if (h.hyperspace_picture)
    draw::show_buffer(h.hyperspace_picture, 0, 0, 0, VIEW_TOP, 319, VIEW_BOTTOM);
  svc::wait_sample_end();  // the picture stays until the hole's sound has ended
  free_hole_images();
  // On to world 1.
  h.hyperspace_done = 1;
  // Used for the layer 2 dots; the 16-colour edition keeps the low four bits of a number outside
  // its table, so 200 is drawn as 8.
  h.dot_colour_2 = game::random_upto(255);  // any colour, also 0
  h.frame_counter = 0;
  h.arrival_active = 1;
  h.planet_image_count = WORLD1_PLANET_IMAGES;
  h.destination_library = "./halvn.kvd";
  h.planet_prefix = "hlv";
  h.panel_image = "hlvprof.pcx";
  h.spin_library = "./halvn.kvd";
  h.spin_prefix = nullptr;
  h.spin_image_count = 0;
  h.profile_image = "w1-prof.pcx";
}

}  // namespace hub
